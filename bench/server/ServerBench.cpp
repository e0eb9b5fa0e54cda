// Calls per second against td-server on loopback with concurrent clients, and the latency percentiles. Each
// client is one game: its own account, connection and session. Each call of the mix is also given on its own
// (mean, p50, p99), which shows whether the writes or the reads hold the clients up.
//   --mix lobby   (default) the functions the lobby calls most: a wallet spend, the sign-in load, a leaderboard
//                 and the PvP check (one write in four)
//   --mix writes  writes only: the progress record, a player event and the device check; with --seconds 600 this
//                 is the soak run, and the largest size the write-ahead log reached is printed
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeapSettings.h"
#include "engine/platform/StoreReceipt.h"
#include "server/backend/BackendHttpClient.h"
#include "tests/server/ServerProcess.h"

using backend::Request;
using backend::Response;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

Request Cloud(const std::string& ticket, const std::string& fn, const json& param) {
  json body = {{"function", fn}, {"logEvent", true}};
  if (!param.is_null()) body["argument"] = param;
  return Request{backend::api::kCallFunction, ticket, "", body};
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  int seconds = 5;
  int clients = 16;
  std::string mixName = "lobby";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--mix") mixName = argv[i + 1];
  }
  if (mixName != "lobby" && mixName != "writes") {
    std::fprintf(stderr, "bench_server: --mix is lobby or writes\n");
    return 2;
  }
  auto dir = std::filesystem::temp_directory_path() / ("td-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ServerProcess server;
  if (!server.Start(TD_SERVER_PATH, {"--db", (dir / "bench.db").string(), "--title-data", TD_TITLE_DATA_DIR})) {
    std::fprintf(stderr, "bench_server: td-server did not start\n");
    return 1;
  }

  struct Worker {
    std::unique_ptr<backend::BackendHttpClient> client;
    std::string ticket;
    std::vector<double> latencies;  // milliseconds
    std::vector<size_t> kinds;      // the mix entry of each latency
    long failures = 0;
  };
  std::vector<Worker> workers(static_cast<size_t>(clients));
  for (int i = 0; i < clients; ++i) {
    Worker& w = workers[static_cast<size_t>(i)];
    w.client = std::make_unique<backend::BackendHttpClient>(server.url());
    std::string id = "bench-player-" + std::to_string(i);
    Response login = w.client->Call(
        Request{backend::api::kSignIn, "", "", json{{"account", id}, {"secret", id + "-secret-0123456789"}}});
    if (!login.ok()) {
      std::fprintf(stderr, "bench_server: login failed: %s\n", login.body.dump().c_str());
      return 1;
    }
    w.ticket = login.body["ticket"].get<std::string>();
    w.client->Call(
        Request{backend::api::kGrantPurchase, w.ticket, "",
                json{{"receipt", *eng::StoreReceipt::Sign({"bench-" + id, "pqm_ruby_100000", 0}, kTestStoreKey)}}});
  }

  // Each entry builds the next request of a client from its ticket and its call count.
  using Make = std::function<Request(const std::string& ticket, size_t n)>;
  std::vector<Make> mix;
  std::vector<std::string> kindNames;
  if (mixName == "lobby") {
    kindNames = {"Use_Ruby", "StartLoadData", "LoadLeaderBoard", "GetMultiPlayCheck"};
    mix = {
        [](const std::string& t, size_t) {
          return Cloud(t, "Use_Ruby", json::array({"1", "BattleBox"}));
        },
        [](const std::string& t, size_t) { return Cloud(t, "StartLoadData", json()); },
        [](const std::string& t, size_t) {
          return Cloud(t, "LoadLeaderBoard", json{{"arg1", "TotalRank"}, {"arg2", "30"}});
        },
        [](const std::string& t, size_t) { return Cloud(t, "GetMultiPlayCheck", json()); },
    };
  } else {
    const std::string filler(1500, 'x');
    kindNames = {"SaveToUserInternal", "RecordEvent", "ConnectChecker"};
    mix = {
        [filler](const std::string& t, size_t n) {
          json record = {{"TotalMilliseconds", static_cast<double>(n + 1)}, {"Gold", n}, {"Note", filler}};
          return Cloud(t, "SaveToUserInternal", json{{"arg1", record.dump()}});
        },
        [](const std::string& t, size_t n) {
          return Request{backend::api::kRecordEvent, t, "",
                         json{{"name", "SoakEvent"}, {"body", {{"n", n}, {"text", std::string(200, 'e')}}}}};
        },
        [](const std::string& t, size_t) {
          return Cloud(t, "ConnectChecker", json{{"arg1", "soak-device"}, {"arg2", "AOS"}, {"arg3", "1.0"}});
        },
    };
  }
  // The log's size, looked at every 50 ms while the clients run.
  const std::filesystem::path wal = dir / "bench.db-wal";
  std::atomic<int64_t> largestWal{0};
  std::atomic<bool> measuring{false}, stop{false};
  std::vector<std::thread> threads;
  for (auto& w : workers) {
    threads.emplace_back([&, wp = &w] {
      size_t k = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        const size_t n = k++;
        Request request = mix[n % mix.size()](wp->ticket, n / mix.size());
        auto t0 = Clock::now();
        Response r = wp->client->Call(request);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!measuring.load(std::memory_order_relaxed)) continue;
        const bool done = r.ok() && (!r.body.contains("result") || r.body["result"]["error"] == false);
        if (done) {
          wp->latencies.push_back(ms);
          wp->kinds.push_back(n % mix.size());
        } else if (wp->failures++ == 0) {
          std::fprintf(stderr, "bench_server: a call failed (%d): %s\n", r.status,
                       r.body.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 300).c_str());
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up: connections, caches, statements
  measuring = true;
  auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    std::error_code ec;
    auto size = std::filesystem::file_size(wal, ec);
    if (!ec) largestWal = std::max<int64_t>(largestWal.load(), static_cast<int64_t>(size));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  measuring = false;
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  for (auto& t : threads) t.join();
  for (auto& w : workers) w.client.reset();  // closed connections let the server stop at once
  server.Stop();
  std::filesystem::remove_all(dir);

  std::vector<double> all;
  std::vector<std::vector<double>> byKind(mix.size());
  long failures = 0;
  for (auto& w : workers) {
    all.insert(all.end(), w.latencies.begin(), w.latencies.end());
    for (size_t i = 0; i < w.latencies.size(); ++i) byKind[w.kinds[i]].push_back(w.latencies[i]);
    failures += w.failures;
  }
  auto pct = [](std::vector<double>& v, double p) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(p * v.size()))];
  };
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / v.size();
  };
  std::sort(all.begin(), all.end());
  std::printf("clients %d, %.1f s: %zu calls, %ld failed\n", clients, elapsed, all.size(), failures);
  std::printf("mix %s, calls/s %.0f   p50 %.3f ms   p99 %.3f ms   max %.3f ms   largest log %.1f MB\n", mixName.c_str(),
              all.size() / elapsed, pct(all, 0.50), pct(all, 0.99), all.empty() ? 0.0 : all.back(),
              largestWal.load() / (1024.0 * 1024.0));
  // Which call of the mix the time goes to.
  for (size_t k = 0; k < byKind.size(); ++k) {
    auto& v = byKind[k];
    std::sort(v.begin(), v.end());
    std::printf("  %-20s mean %.3f ms   p50 %.3f ms   p99 %.3f ms\n", kindNames[k].c_str(), mean(v), pct(v, 0.50),
                pct(v, 0.99));
  }
  return failures == 0 ? 0 : 1;
}
