// td-server: the game backend as a network service.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/HeapSettings.h"
#include "engine/core/JsonText.h"
#include "engine/platform/StoreReceipt.h"
#include "server/backend/Backend.h"
#include "server/backend/BackendHttpServer.h"
#include "server/backend/SqliteStorage.h"

namespace {

// Turns the command line and environment into a BackendConfig, then takes one of three paths in
// main: ban or unban an account, replace the title data, or serve. The first two open the
// database, do their one job and exit, so they come before the checks on the listen address and
// store key that only serving needs. Serving blocks the stop signals, opens the store, builds the
// backend and the HTTP server on top of it, and then waits for a signal. A refused option or
// failed step that main detects goes through Fail, which gives exit status 2.
const char* const kUsage =
    "td-server: the game backend (accounts, rubies, leaderboards, mail, cloud functions)\n"
    "\n"
    "  td-server --listen HOST:PORT --db FILE [--title-data DIR] [--cert FILE --key FILE] [settings]\n"
    "  td-server --import-title-data FILE --db FILE   replace the title data with a JSON object of keys\n"
    "  td-server --ban PLAYER_ID --db FILE            ban an account (its sessions end at once); --unban lifts it\n"
    "  td-server --help\n"
    "\n"
    "  --listen HOST:PORT     address to serve on (127.0.0.1:8080)\n"
    "  --db FILE              SQLite database (made when missing)\n"
    "  --title-data DIR       title data and server tables seeded at first start\n"
    "                         (default: the build's resources/TitleData)\n"
    "  --cert FILE --key FILE serve HTTPS with this certificate and private key (PEM)\n"
    "  --deletion-grace-days N  days between a deletion request and the erasure (7)\n"
    "  --pvp-closed           answer that PvP is closed\n"
    "  --maintenance          refuse the sign-in's data load\n"
    "  --min-version V        oldest client version the watchdog lets play\n"
    "\n"
    "  --store-key-file FILE  the key the store signs its receipts with (or TD_BACKEND_STORE_KEY); required\n"
    "\n"
    "Environment: TD_BACKEND_ADMIN_KEY enables the operator call (SendMail) for that key; TD_BACKEND_STORE_KEY\n"
    "is the store's receipt key (at least 32 characters) when no --store-key-file is given.\n";

// Returns the exit status so that main can report and leave in one statement. The text goes to
// stderr, which keeps stdout for results.
int Fail(const std::string& text) {
  std::cerr << "td-server: " << text << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  std::string listen, db, importFile, cert, key, storeKeyFile, banId;
  bool ban = true;
  backend::BackendConfig config;
  // Set before the options are read, so that --title-data replaces it.
  config.dataDir = std::filesystem::path(TD_DEFAULT_RESOURCES) / "TitleData";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current option and moves i past it, so the loop does not read
    // the value as an option of its own. When nothing follows, it returns false and leaves out
    // unchanged.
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
      if (!value(listen)) return Fail("--listen needs HOST:PORT");
    } else if (a == "--db") {
      if (!value(db)) return Fail("--db needs a file");
    } else if (a == "--title-data") {
      if (!value(v)) return Fail("--title-data needs a folder");
      config.dataDir = v;
    } else if (a == "--import-title-data") {
      if (!value(importFile)) return Fail("--import-title-data needs a file");
    } else if (a == "--store-key-file") {
      if (!value(storeKeyFile)) return Fail("--store-key-file needs a file");
    } else if (a == "--ban" || a == "--unban") {
      if (!value(banId)) return Fail(a + " needs a player id");
      // Both options share banId, so when several are given the last one decides both the account
      // and the direction.
      ban = a == "--ban";
    } else if (a == "--cert") {
      if (!value(cert)) return Fail("--cert needs a file");
    } else if (a == "--key") {
      if (!value(key)) return Fail("--key needs a file");
    } else if (a == "--deletion-grace-days") {
      if (!value(v)) return Fail("--deletion-grace-days needs a number");
      char* end = nullptr;
      long days = std::strtol(v.c_str(), &end, 10);
      // end stops at the first character that is not part of the number: "7d" leaves it on the d
      // and is refused. A number too large for long comes back as LONG_MAX and fails the upper
      // limit.
      if (*end || days < 0 || days > 3650) return Fail("--deletion-grace-days needs a number of days");
      config.deletionGraceSeconds = days * backend::kSecondsPerDay;
    } else if (a == "--pvp-closed") {
      config.pvpOpen = false;
    } else if (a == "--maintenance") {
      config.maintenance = true;
    } else if (a == "--min-version") {
      if (!value(config.minClientVersion)) return Fail("--min-version needs a version");
    } else {
      std::cerr << kUsage;
      return Fail("unknown option " + a);
    }
  }
  if (db.empty()) return Fail("--db is required (see --help)");
  if (const char* k = std::getenv("TD_BACKEND_ADMIN_KEY")) config.adminKey = k;
  if (const char* k = std::getenv("TD_BACKEND_STORE_KEY")) config.storeKey = k;
  // Applied after the environment, so the file's key wins when both are given. A file that yields
  // no key ends the run even if the environment supplied one.
  if (!storeKeyFile.empty()) {
    std::string error;
    auto k = eng::StoreReceipt::LoadOrCreateKey(storeKeyFile, &error);
    if (!k) return Fail(error);
    config.storeKey = *k;
  }

  if (!banId.empty()) {
    std::shared_ptr<backend::SqliteStorage> storage;
    try {
      storage = std::make_shared<backend::SqliteStorage>(db);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    bool found = false;
    // SetBanned wants the storage key, so the public id is looked up first, in the same
    // transaction. Transact returns only after the commit, so found is settled when it is read
    // below.
    storage->Transact([&](backend::StorageTx& tx) {
      if (auto player = tx.FindPlayerByPlayerId(banId)) {
        tx.SetBanned(player->id, ban);
        found = true;
      }
    });
    if (!found) return Fail("no player has the id " + banId);
    std::cout << "td-server: " << banId << (ban ? " banned\n" : " no longer banned\n");
    return 0;
  }

  if (!importFile.empty()) {
    std::shared_ptr<backend::SqliteStorage> storage;
    try {
      storage = std::make_shared<backend::SqliteStorage>(db);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    std::ifstream in(importFile, std::ios::binary);
    if (!in) return Fail("cannot read " + importFile);
    std::stringstream ss;
    ss << in.rdbuf();
    // Bad JSON comes back as a discarded value, which the next line turns into an error before the
    // stored title data is touched.
    auto data = eng::ParseJsonOrDiscarded(ss.str());
    if (data.is_discarded()) return Fail(importFile + " is not valid JSON");
    std::string error;
    if (!backend::Backend::ImportTitleData(*storage, data, &error)) return Fail(error);
    std::cout << "td-server: title data replaced (" << data.size() << " keys)\n";
    return 0;
  }

  if (listen.empty()) return Fail("--listen is required (see --help)");
  // Checks the key finally chosen, whichever source it came from.
  if (config.storeKey.size() < eng::StoreReceipt::kMinKeyBytes) {
    return Fail("a store key is required: --store-key-file FILE, or TD_BACKEND_STORE_KEY of at least 32 characters");
  }
  // Splits at the last colon because an IPv6 host contains colons itself: "::1:8080" gives host
  // "::1" and port 8080.
  auto colon = listen.rfind(':');
  if (colon == std::string::npos) return Fail("--listen needs HOST:PORT");
  backend::BackendHttpServer::Options options;
  options.host = listen.substr(0, colon);
  char* end = nullptr;
  long port = std::strtol(listen.c_str() + colon + 1, &end, 10);
  if (*end || port < 0 || port > 65535) return Fail("--listen has a bad port");
  options.port = static_cast<int>(port);
  options.certFile = cert;
  options.keyFile = key;

  // The signals are taken by this thread alone (sigwait below); every thread made after this (the store's
  // checkpointer, the server's workers) inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocking comes first because sigwait needs it: otherwise either signal would by default kill
  // the process without reaching Stop. One that arrives during startup stays pending until sigwait
  // takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::shared_ptr<backend::SqliteStorage> storage;
  try {
    storage = std::make_shared<backend::SqliteStorage>(db);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  if (cert.empty() && options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1") {
    std::cerr << "td-server: warning: serving plain HTTP beyond this machine; give --cert and --key for HTTPS\n";
  }

  backend::Backend service(storage, std::make_shared<backend::SystemClock>(), config);
  // Declared after the service it uses, so on return the server is destroyed first.
  backend::BackendHttpServer server(service, options);
  if (!server.Start()) return Fail(server.error());
  // Prints the server's own port rather than the requested one, and std::endl flushes it at once
  // for whoever reads the output through a pipe.
  std::cout << "td-server: serving " << (cert.empty() ? "http" : "https") << "://" << options.host << ":"
            << server.port() << std::endl;
  int sig = 0;
  // Holds the main thread here while the server's threads work. Which signal came does not matter,
  // as both lead to the same stop.
  sigwait(&signals, &sig);
  server.Stop();
  std::cout << "td-server: stopped" << std::endl;
  return 0;
}
