#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The player's data folder: --data DIR, else $XDG_DATA_HOME/td, else ~/.local/share/td.
class DataDir {
 public:
  // Switching to another folder first writes what the preference stores hold unsaved into the old one,
  // then lets them read the new folder's files.
  static void Set(std::string dir);
  static const std::string& Get();  // created on first use
  static std::string File(std::string_view name) { return Get() + "/" + std::string(name); }
};

// Whole-file writes that a crash cannot leave half done: a temporary file, fsync, rename.
namespace AtomicFile {
bool Write(const std::string& path, std::string_view bytes, bool privateFile = false);
bool Read(const std::string& path, std::string& out);
enum class Found { kRead, kMissing, kUnreadable };
// As Read, telling a file that is not there from one that is there but cannot be read (the reason in `why`).
Found Load(const std::string& path, std::string& out, std::string* why = nullptr);
// Copies a file aside ("<path>.broken-<n>"), leaving it in place, and returns the copy's name (empty on failure).
std::string CopyAside(const std::string& path);
// Moves a damaged file aside ("<path>.broken-<n>") and returns the new name.
std::string KeepAside(const std::string& path);
}  // namespace AtomicFile

}  // namespace eng
