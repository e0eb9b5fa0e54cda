#pragma once
#include <string>
#include <string_view>

namespace eng {

// The plain preferences store: small values by key, kept in "prefs.json" in the data folder.
// Changes are written at Save() and at the end of any frame that changed something.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetInt(std::string_view key, int v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  static void SaveIfDirty();
  // Forgets what is in memory; the next access reads the file again (tests, --data changes).
  static void Reload();
};

}  // namespace eng
