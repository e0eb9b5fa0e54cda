#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Loads shipped content by its resource path ("XmlJsonDatas/TurretInfo", "StageMap/1"): a path
// relative to the resource root, without the file's extension. A path can never reach outside
// the root: absolute paths, "..", backslashes and control characters are refused.
class Resources {
 public:
  static void SetRoot(std::string dir);
  static const std::string& root();

  // Whether the path is a safe resource path (the check every loader applies).
  static bool IsSafePath(std::string_view path);
  // The file behind a resource path, trying the known extensions; empty when missing or unsafe.
  static std::string ResolveFile(std::string_view path);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path);
  // Parsed JSON; nullopt (with an error naming the file) when missing or malformed.
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // Resource paths of the files directly in a folder, sorted, without extensions.
  static std::vector<std::string> ListFolder(std::string_view folder);
  static bool Exists(std::string_view path) { return !ResolveFile(path).empty(); }
};

}  // namespace eng
