#pragma once
#include <string>
#include <string_view>

namespace eng {

// The encrypted preferences store (texts by key), kept in "secure.dat" in the data folder and
// sealed with XSalsa20-Poly1305. The key comes from the setting TD_SECURE_KEY_FILE (a file of
// 32 bytes) or, by default, from a random per-install key file "secure.key" made on first use.
// A file that cannot be read, opened or that fails its check is kept aside and reported, never
// silently replaced; so is a key file that is there but unusable, together with the store it sealed,
// before a new key is made. Entries that are not texts are dropped with a report and a copy of the
// file. Writes are atomic.
class SecurePrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static bool Save();
  static void SaveIfDirty();
  static void Reload();
  // The name the damaged store was kept under at the last load, or empty.
  static const std::string& lastKeptAside();
};

}  // namespace eng
