// td-relay: the PvP relay as a network service.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/HeapSettings.h"
#include "server/backend/Backend.h"
#include "server/backend/SqliteStorage.h"
#include "server/relay/RelayServer.h"

namespace {

const char* const kUsage =
    "td-relay: the PvP relay (rooms of two players, events between them)\n"
    "\n"
    "  td-relay (--backend URL | --backend-db FILE) [--listen HOST:PORT] [--region CODE]\n"
    "           [--peer CODE=HOST:PORT ...] [--keep-alive SECONDS]\n"
    "\n"
    "  --listen HOST:PORT    address to serve on (127.0.0.1:5055)\n"
    "  --backend URL         check the players' session tickets with td-server at URL\n"
    "  --backend-db FILE     check them in this process against the backend's SQLite database\n"
    "                        (the file td-server or a game's own backend uses)\n"
    "  --region CODE         the region this relay is the master of (local)\n"
    "  --peer CODE=HOST:PORT another region's relay, named in the region list the players ping\n"
    "  --keep-alive SECONDS  close connections that stay silent this long (10)\n";

int Fail(const std::string& text) {
  std::cerr << "td-relay: " << text << "\n";
  return 2;
}

bool SplitHostPort(const std::string& s, std::string& host, uint16_t& port) {
  auto colon = s.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  long p = std::strtol(s.c_str() + colon + 1, &end, 10);
  // For "host:" strtol reads nothing and leaves end on the terminator, so *end alone would let it
  // pass as port 0; the size test refuses it.
  if (*end || colon + 1 == s.size() || p < 0 || p > 65535) return false;
  host = s.substr(0, colon);
  port = static_cast<uint16_t>(p);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  relay::RelayConfig config;
  config.port = 5055;
  std::string backendUrl, backendDb;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. With no argument left it returns false and out stays as it was.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--listen") {
      if (!value(v) || !SplitHostPort(v, config.host, config.port)) return Fail("--listen needs HOST:PORT");
    } else if (a == "--backend") {
      if (!value(backendUrl)) return Fail("--backend needs a URL");
    } else if (a == "--backend-db") {
      if (!value(backendDb)) return Fail("--backend-db needs a file");
    } else if (a == "--region") {
      if (!value(config.region) || config.region.empty()) return Fail("--region needs a code");
    } else if (a == "--peer") {
      relay::Region r;
      auto eq = value(v) ? v.find('=') : std::string::npos;
      if (eq == std::string::npos || eq == 0 || !SplitHostPort(v.substr(eq + 1), r.host, r.port))
        return Fail("--peer needs CODE=HOST:PORT");
      r.code = v.substr(0, eq);
      config.peers.push_back(r);
    } else if (a == "--keep-alive") {
      char* end = nullptr;
      long s = value(v) ? std::strtol(v.c_str(), &end, 10) : 0;
      // A missing value leaves end null, which is tested before *end is read. "30" passes, "30s"
      // stops at the "s" and is refused, and the range is 1 to 3600 seconds.
      if (!end || *end || s < 1 || s > 3600) return Fail("--keep-alive needs a number of seconds");
      config.keepAlive = std::chrono::seconds(s);
    } else {
      std::cerr << kUsage;
      return Fail("unknown option " + a);
    }
  }
  // Never an open relay: who may take a seat is the backend's word.
  if (backendUrl.empty() == backendDb.empty()) return Fail("give one of --backend URL or --backend-db FILE");

  // The two stop signals are blocked before Start creates the server's thread, because a new
  // thread inherits the mask. Otherwise a signal could reach a thread that has it unblocked and
  // end the process before sigwait sees it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a socket whose peer has gone then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  std::shared_ptr<relay::TicketChecker> checker;
  if (!backendUrl.empty()) {
    checker = relay::TicketChecker::OverHttp(backendUrl);
  } else {
    try {
      auto storage = std::make_shared<backend::SqliteStorage>(backendDb);
      backend::BackendConfig bc;
      bc.dataDir = std::filesystem::path(TD_DEFAULT_RESOURCES) / "TitleData";
      checker = relay::TicketChecker::InProcess(
          std::make_shared<backend::Backend>(storage, std::make_shared<backend::SystemClock>(), bc));
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  relay::RelayServer server(config, checker);
  std::string error;
  if (!server.Start(&error)) return Fail(error);
  // The port is asked of the server, not read from config, because with port 0 the real one is
  // known only after Start.
  std::cout << "td-relay: serving region " << config.region << " on tcp://" << config.host << ":" << server.port()
            << std::endl;
  int sig = 0;
  // The main thread sleeps here while the server's own thread does the work; SIGINT or SIGTERM
  // wakes it for an orderly Stop.
  sigwait(&signals, &sig);
  server.Stop();
  std::cout << "td-relay: stopped" << std::endl;
  return 0;
}
