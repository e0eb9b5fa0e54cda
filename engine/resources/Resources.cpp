/*
 * Maps resource paths to files under one root directory and reads them as text, bytes or JSON. The
 * loaders funnel through ResolveFile, which checks the path's spelling first, then tries the
 * extensions in turn and confirms that the real file lies below the root. LoadBytes and LoadJson
 * build on LoadText, and a failure comes back as an empty result, not an exception from parsing.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string& Root() {
  // The environment is consulted once, on the first call; after that only SetRoot changes the
  // value.
  static std::string r = [] {
    if (const char* env = std::getenv("TD_RESOURCES"); env && *env) return std::string(env);
#ifdef TD_DEFAULT_RESOURCES
    return std::string(TD_DEFAULT_RESOURCES);
#else
    return std::string("resources");
#endif
  }();
  return r;
}

// Order decides which file wins: with both 1.txt and 1.json present, "StageMap/1" resolves to
// 1.txt. The empty entry comes first so that a path already carrying its extension matches as
// written.
const char* kExtensions[] = {"", ".txt", ".json", ".bytes", ".csv", ".png", ".wav", ".ogg", ".ttf", ".otf"};

// Canonical paths have symbolic links resolved, so a link leading out of the root is caught. The
// separator check after the prefix keeps "/data/res2/a" from passing for root "/data/res".
bool InsideRoot(const fs::path& file) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(Root(), ec);
  fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto r = root.native(), f = real.native();
  return f.size() > r.size() && f.compare(0, r.size(), r) == 0 && f[r.size()] == '/';
}
}  // namespace

void Resources::SetRoot(std::string dir) { Root() = std::move(dir); }
const std::string& Resources::root() { return Root(); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.size() > 512) return false;
  if (path.front() == '/' || path.front() == '~') return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == '\\' || c == 0x7f || c == ':') return false;
  size_t start = 0;
  // With a trailing slash, start ends up equal to the size; substr accepts that and yields an
  // empty part, which passes.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == ".") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::ResolveFile(std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Warning("Refused resource path \"{0}\"", path);
    return {};
  }
  for (const char* ext : kExtensions) {
    fs::path p = fs::path(Root()) / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec) && InsideRoot(p)) return p.string();
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = ResolveFile(path);
  if (file.empty()) return std::nullopt;
  // Binary mode avoids newline translation, which LoadBytes depends on.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<unsigned char>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) {
    Log::Error("Resource \"{0}\" not found", path);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const std::exception& e) {
    Log::Error("Resource \"{0}\" is not valid JSON: {1}", path, e.what());
    return std::nullopt;
  }
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
  std::vector<std::string> out;
  if (!IsSafePath(folder)) return out;
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  fs::path dir = fs::path(Root()) / f;
  std::error_code ec;
  // InsideRoot accepts only paths strictly below the root, so a child name is tested; it need not
  // exist.
  if (!fs::is_directory(dir, ec) || !InsideRoot(dir / "x")) return out;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    out.push_back(f + "/" + e.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  // Dropping extensions turns a.png and a.json into the same entry; sorting has put such twins
  // side by side, as unique requires.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace eng
