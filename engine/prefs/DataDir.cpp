/*
 * Works out the folder the player's data lives in and supplies the file operations the preference
 * stores build on: replacing a file whole, reading it with a reason for failure, and setting a
 * damaged one aside. The folder is one process-wide string, empty until Set gives it or Get
 * derives it from the environment. Load tells missing from unreadable, so a caller can start fresh
 * on the first and preserve what is there on the second.
 */
#include "engine/prefs/DataDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string& Dir() {
  static std::string d;
  return d;
}
}  // namespace

void DataDir::Set(std::string dir) {
  // The comparison is of the text alone, so "a" and "a/" count as two folders and cause a save and
  // a reload.
  if (dir == Dir()) return;
  // The stores held in memory belong to the folder they were read from: what is not yet written goes
  // there, and the new folder's own stores are read at their next use.
  PlayerPrefs::SaveIfDirty();
  SecurePrefs::SaveIfDirty();
  Dir() = std::move(dir);
  PlayerPrefs::Reload();
  SecurePrefs::Reload();
}

const std::string& DataDir::Get() {
  std::string& d = Dir();
  if (d.empty()) {
    // A variable that is set but empty counts as unset. The result is kept, so later changes to
    // the environment have no effect.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
      d = std::string(x) + "/td";
    else if (const char* h = std::getenv("HOME"); h && *h)
      d = std::string(h) + "/.local/share/td";
    else
      d = "./td-data";
  }
  // Runs at each call, so a folder removed meanwhile is made again; a failure is not reported
  // here.
  std::error_code ec;
  fs::create_directories(d, ec);
  return d;
}

namespace AtomicFile {

bool Write(const std::string& path, std::string_view bytes, bool privateFile) {
  // The temporary file sits beside its target so that the rename stays within one file system.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, privateFile ? 0600 : 0644);
  if (fd < 0) {
    Log::Error("Cannot write {0}: {1}", tmp, std::strerror(errno));
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than offered: of 10 bytes with 4 taken, the next round offers the
    // remaining 6.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write {0}: {1}", tmp, std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Error("Cannot flush {0}: {1}", tmp, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename swaps old for new in one step. The contents were flushed first, so the name cannot
  // reach the disk ahead of them.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace {0}: {1}", path, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  // A bare name such as "prefs.json" has no parent part; its folder is the current one.
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Read(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

Found Load(const std::string& path, std::string& out, std::string* why) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  // Tested before ec, because status may set ec for a missing file too.
  if (st.type() == fs::file_type::not_found) return Found::kMissing;
  if (ec || st.type() != fs::file_type::regular) {
    if (why) *why = ec ? ec.message() : "not a regular file";
    return Found::kUnreadable;
  }
  // Cleared so that an older error is not given as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = errno ? std::strerror(errno) : "cannot be opened";
    return Found::kUnreadable;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (why) *why = "a read failed";
    return Found::kUnreadable;
  }
  out = ss.str();
  return Found::kRead;
}

// Takes the first free number: with ".broken-1" present the copy becomes ".broken-2".
std::string CopyAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    fs::copy_file(path, aside, ec);
    if (ec) {
      Log::Error("Cannot keep a copy of {0}: {1}", path, ec.message());
      return {};
    }
    return aside;
  }
  return {};
}

std::string KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    fs::rename(path, aside, ec);
    if (ec) {
      Log::Error("Cannot keep {0} aside: {1}", path, ec.message());
      return {};
    }
    return aside;
  }
  return {};
}

}  // namespace AtomicFile
}  // namespace eng
