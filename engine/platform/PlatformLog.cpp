/*
 * Formats the UTC time and appends lines to files, opening and closing the file on each call so no
 * descriptor is kept.
 */
#include "engine/platform/PlatformLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace eng::platform {

std::string UtcNowText() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

bool AppendLine(const std::string& path, std::string_view line) {
  // O_APPEND moves to the end of the file as part of each write, whatever other writers have added
  // meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Warning("Cannot open {0}: {1}", path, std::strerror(errno));
    return false;
  }
  std::string text(line);
  text.push_back('\n');
  // One write per line, so lines of concurrent writers do not interleave.
  ssize_t n = ::write(fd, text.data(), text.size());
  // A short write counts as a failure too; the rest is not retried.
  bool ok = n == static_cast<ssize_t>(text.size());
  if (!ok) Log::Warning("Cannot append to {0}: {1}", path, std::strerror(errno));
  ::close(fd);
  return ok;
}

}  // namespace eng::platform
