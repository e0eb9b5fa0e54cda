/*
 * Formats Unix seconds as UTC text: 0 gives 1970-01-01T00:00:00Z.
 */
#include "server/backend/Clock.h"

#include <ctime>

namespace backend {

std::string IsoUtc(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // Fills the local tm; gmtime's shared buffer could be overwritten by another thread.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace backend
