// td-more-server: serves the cross-promotion catalogue on 127.0.0.1 for `td --more-server URL`.
//   td-more-server [--dir DIR] [--port N] [--minutes M]
// It stops by itself after M minutes (default 60) or 10,000 requests.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/HeapSettings.h"
#include "tools/more-server/CatalogueServer.h"

namespace {

// Accepts text only if strtol consumes all of it, so "80x" and "" fail. An overflowing number
// comes back as the largest or smallest long, which the callers' ranges refuse. `out` is written
// even when the result is false.
bool Number(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text && end && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  moreserver::CatalogueServer::Options options;
  options.dir = TD_MORE_CATALOGUE;
  options.port = 8642;
  long minutes = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    long v = 0;
    if (a == "--dir" && i + 1 < argc) {
      options.dir = argv[++i];
    } else if (a == "--port" && i + 1 < argc && Number(argv[i + 1], 0, 65535, v)) {
      options.port = static_cast<int>(v);
      ++i;
    } else if (a == "--minutes" && i + 1 < argc && Number(argv[i + 1], 1, 24 * 60, v)) {
      minutes = v;
      ++i;
    } else {
      std::fprintf(stderr,
                   "usage: td-more-server [--dir DIR] [--port N (0: any)] [--minutes M (1 to 1440)]\n"
                   "  serves DIR (default: the build's catalogue) on 127.0.0.1\n");
      return 2;
    }
  }
  moreserver::CatalogueServer server;
  std::string error;
  if (!server.Start(options, error)) {
    std::fprintf(stderr, "td-more-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("td-more-server: serving %s at %s for %ld minutes\n  td --more-server %s\n", options.dir.c_str(),
              server.base().c_str(), minutes, server.base().c_str());
  // Output to a pipe is buffered, so without the flush a reader would not see the address while
  // the server runs.
  std::fflush(stdout);
  // The steady clock keeps the run length unaffected by changes to the system time.
  auto end = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
  // running() turns false when the listener ends by itself at the request limit, which this loop
  // notices within about 200 ms.
  while (server.running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server.Stop();
  std::printf("td-more-server: stopped after %zu requests\n", server.totalRequests());
  return 0;
}
