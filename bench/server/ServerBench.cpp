// Cloud-function calls per second against td-server on loopback with concurrent clients, and the latency
// percentiles. Each client is one game: its own account, connection and session, calling a mix of the functions
// the lobby calls most (a wallet spend, the sign-in load, a leaderboard and the PvP check).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
  int seconds = 5;
  int clients = 16;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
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
    w.client->Call(Request{backend::api::kGrantPurchase, w.ticket, "",
                           json{{"transaction", "bench-" + id}, {"product", "pqm_ruby_100000"}}});
  }

  const std::vector<std::pair<std::string, json>> mix = {
      {"Use_Ruby", json::array({"1", "BattleBox"})},
      {"StartLoadData", json()},
      {"LoadLeaderBoard", json{{"arg1", "TotalRank"}, {"arg2", "30"}}},
      {"GetMultiPlayCheck", json()},
  };
  std::atomic<bool> measuring{false}, stop{false};
  std::vector<std::thread> threads;
  for (auto& w : workers) {
    threads.emplace_back([&, wp = &w] {
      size_t k = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        const auto& [fn, param] = mix[k++ % mix.size()];
        auto t0 = Clock::now();
        Response r = wp->client->Call(Cloud(wp->ticket, fn, param));
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!measuring.load(std::memory_order_relaxed)) continue;
        if (r.ok() && r.body["result"]["error"] == false) {
          wp->latencies.push_back(ms);
        } else {
          ++wp->failures;
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up: connections, caches, statements
  measuring = true;
  auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  measuring = false;
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  for (auto& t : threads) t.join();
  for (auto& w : workers) w.client.reset();  // closed connections let the server stop at once
  server.Stop();
  std::filesystem::remove_all(dir);

  std::vector<double> all;
  long failures = 0;
  for (auto& w : workers) {
    all.insert(all.end(), w.latencies.begin(), w.latencies.end());
    failures += w.failures;
  }
  std::sort(all.begin(), all.end());
  auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(p * all.size()))]; };
  std::printf("clients %d, %.1f s: %zu calls, %ld failed\n", clients, elapsed, all.size(), failures);
  std::printf("calls/s %.0f   p50 %.3f ms   p99 %.3f ms   max %.3f ms\n", all.size() / elapsed, pct(0.50), pct(0.99),
              all.empty() ? 0.0 : all.back());
  return failures == 0 ? 0 : 1;
}
