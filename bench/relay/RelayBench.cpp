// bench_relay: many rooms of two players on a td-relay child on 127.0.0.1, each room exchanging
// 20 messages a second (one player pings, the other answers at once), for a while. It prints the round
// trip through the relay next to a bare loopback round trip measured in the same run, the relay's CPU
// share and its memory per room. The bare pairs are two sockets connected to each other directly and
// driven by the same threads as the players, the answering end answering as a player does: the two
// round trips differ by the relay's two forwarding hops only.
//
//   build/bin/bench_relay [--rooms N] [--seconds S]
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeapSettings.h"
#include "engine/net/RelayWire.h"
#include "server/backend/Backend.h"
#include "server/backend/SqliteStorage.h"
#include "tests/server/ServerProcess.h"

namespace {

using eng::relay::Op;
using eng::relay::Reader;
using eng::relay::Writer;
using Clock = std::chrono::steady_clock;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

int Connect(uint16_t port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

void SendAll(int fd, const std::string& s) {
  size_t at = 0;
  while (at < s.size()) {
    ssize_t n = send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      return;
    }
    at += static_cast<size_t>(n);
  }
}

// Reads one whole frame, blocking (set-up only).
bool ReadFrame(int fd, std::string& body) {
  unsigned char head[4];
  size_t got = 0;
  while (got < 4) {
    ssize_t n = recv(fd, head + got, 4 - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  body.resize(eng::relay::FrameLength(head));
  got = 0;
  while (got < body.size()) {
    ssize_t n = recv(fd, body.data() + got, body.size() - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool Expect(int fd, Op op, std::string* body = nullptr) {
  std::string b;
  for (int i = 0; i < 8; ++i) {
    if (!ReadFrame(fd, b)) return false;
    if (static_cast<Op>(static_cast<unsigned char>(b[0])) == op) {
      if (body) *body = b;
      return true;
    }
  }
  return false;
}

struct Peer {
  int fd = -1;
  std::string in;
  bool pinger = false;
  Peer* other = nullptr;
  int64_t nextPing = 0;
  bool bare = false;  // a plain echo socket, no relay framing
};

long RssKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto close = s.rfind(')');
  std::istringstream rest(s.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The relay's threads' time on a CPU and time waiting for one (runnable, not running), in seconds.
struct SchedTimes {
  double run = 0, wait = 0;
};
SchedTimes Sched(pid_t pid) {
  SchedTimes t;
  std::error_code ec;
  for (auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream f(task.path() / "schedstat");
    double run = 0, wait = 0;
    if (f >> run >> wait) {
      t.run += run / 1e9;
      t.wait += wait / 1e9;
    }
  }
  return t;
}

std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string one;
  f >> one;
  return one;
}

double Percentile(std::vector<int64_t>& v, double p) {
  if (v.empty()) return 0;
  size_t k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return static_cast<double>(v[k]) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  int rooms = 1000;
  int seconds = 30;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--rooms") rooms = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
  }
  auto dir = std::filesystem::temp_directory_path() / ("td-bench-relay-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "backend.db").string();

  // The players' sessions, from the backend the relay checks with.
  std::vector<std::string> tickets(static_cast<size_t>(rooms) * 2);
  {
    backend::BackendConfig bc;
    bc.dataDir = std::filesystem::path(TD_TITLE_DATA_DIR);
    bc.log = [](const std::string&) {};
    auto b = std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>(db),
                                                std::make_shared<backend::SystemClock>(), bc);
    std::vector<std::thread> workers;
    const size_t n = tickets.size(), threads = 8;
    for (size_t w = 0; w < threads; ++w)
      workers.emplace_back([&, w] {
        for (size_t i = w; i < n; i += threads) {
          backend::Request r;
          r.api = backend::api::kSignIn;
          r.body = {{"account", "bench-" + std::to_string(i)},
                    {"secret", "bench-secret-" + std::to_string(i) + "-xx"},
                    {"create", true}};
          tickets[i] = b->Handle(r).body.value("ticket", "");
        }
      });
    for (auto& t : workers) t.join();
  }

  ServerProcess relay;
  if (!relay.Start(TD_RELAY_PATH, {"--backend-db", db, "--keep-alive", "60"})) {
    std::cerr << "bench_relay: td-relay did not start\n";
    return 1;
  }
  const uint16_t port = static_cast<uint16_t>(relay.port());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long rssBefore = RssKb(relay.pid());

  std::vector<std::unique_ptr<Peer>> peers;
  for (int r = 0; r < rooms; ++r) {
    Peer* pair[2];
    for (int k = 0; k < 2; ++k) {
      auto p = std::make_unique<Peer>();
      p->fd = Connect(port);
      SendAll(p->fd, Writer(Op::Hello).Text("bench-app").Text("1").Text("usr1").Text(tickets[r * 2 + k]).Done());
      if (!Expect(p->fd, Op::RegionList)) {
        std::cerr << "bench_relay: hello refused\n";
        return 1;
      }
      SendAll(p->fd, Writer(Op::ConnectMaster).Text("local").Done());
      Expect(p->fd, Op::ConnectedToMaster);
      pair[k] = p.get();
      peers.push_back(std::move(p));
    }
    // Each room on its own channel-free road: the first creates, the second joins it by name.
    std::string body;
    SendAll(pair[0]->fd, Writer(Op::CreateRoom).I32(1).U8(2).Done());
    Expect(pair[0]->fd, Op::Created, &body);
    Reader rd(body);
    rd.op();
    std::string name = rd.Text();
    Expect(pair[0]->fd, Op::Joined);
    SendAll(pair[1]->fd, Writer(Op::JoinByName).Text(name).Done());
    Expect(pair[1]->fd, Op::Joined);
    Expect(pair[0]->fd, Op::PlayerEntered);
    pair[0]->pinger = true;
    pair[0]->other = pair[1];
    pair[1]->other = pair[0];
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long rssRooms = RssKb(relay.pid());

  // The bare loopback: pairs of plain sockets over 127.0.0.1, one end pinging, the other answering.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in la{};
  la.sin_family = AF_INET;
  la.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&la), sizeof la);
  listen(listener, 64);
  socklen_t len = sizeof la;
  getsockname(listener, reinterpret_cast<sockaddr*>(&la), &len);
  // As many bare pairs as the driving threads take rooms of, at most 100: the answering ends share
  // their thread with the players.
  const int bare = std::min(100, rooms);
  for (int i = 0; i < bare; ++i) {
    auto a = std::make_unique<Peer>();
    auto b = std::make_unique<Peer>();
    a->fd = Connect(ntohs(la.sin_port));
    b->fd = accept(listener, nullptr, nullptr);
    int one = 1;
    setsockopt(b->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    a->bare = b->bare = true;
    a->pinger = true;
    a->other = b.get();
    b->other = a.get();
    peers.push_back(std::move(a));
    peers.push_back(std::move(b));
  }

  // 20 messages a second per room: a ping every 100 ms and its answer, spread over the interval. The
  // players are driven by a few threads, so the measuring side is not what holds the messages up.
  const int64_t start = NowUs();
  for (size_t i = 0; i < peers.size(); ++i)
    peers[i]->nextPing = start + static_cast<int64_t>(i * 100000 / peers.size());
  const int64_t warm = start + 2000000, end = warm + static_cast<int64_t>(seconds) * 1000000;
  constexpr size_t kThreads = 4;
  std::vector<std::vector<int64_t>> relayRtts(kThreads), bareRtts(kThreads);
  auto drive = [&](size_t t) {
    int ep = epoll_create1(0);
    std::vector<Peer*> mine;
    for (size_t i = t; i < peers.size(); i += kThreads) {
      Peer* p = peers[i].get();
      mine.push_back(p);
      fcntl(p->fd, F_SETFL, fcntl(p->fd, F_GETFL) | O_NONBLOCK);
      epoll_event ev{EPOLLIN, {.ptr = p}};
      epoll_ctl(ep, EPOLL_CTL_ADD, p->fd, &ev);
    }
    auto& relayRtt = relayRtts[t];
    auto& bareRtt = bareRtts[t];
    epoll_event evs[256];
    std::vector<char> buf(65536);
    for (int64_t now = NowUs(); now < end; now = NowUs()) {
      for (Peer* p : mine) {
        if (!p->pinger || now < p->nextPing) continue;
        p->nextPing += 100000;
        std::string stamp = std::to_string(now);
        if (p->bare) {
          uint32_t n = static_cast<uint32_t>(stamp.size());
          SendAll(p->fd, std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + stamp);
        } else {
          SendAll(p->fd, Writer(Op::RaiseEvent).U8(2).U8(1).Blob(stamp).Done());
        }
      }
      int n = epoll_wait(ep, evs, 256, 1);
      for (int i = 0; i < n; ++i) {
        Peer* p = static_cast<Peer*>(evs[i].data.ptr);
        for (;;) {
          ssize_t got = recv(p->fd, buf.data(), buf.size(), 0);
          if (got <= 0) break;
          p->in.append(buf.data(), static_cast<size_t>(got));
        }
        size_t at = 0;
        while (p->in.size() - at >= 4) {
          uint32_t flen = eng::relay::FrameLength(reinterpret_cast<const unsigned char*>(p->in.data() + at));
          if (p->in.size() - at - 4 < flen) break;
          std::string body = p->in.substr(at + 4, flen);
          at += 4 + flen;
          int64_t tnow = NowUs();
          if (p->bare) {
            if (!p->pinger) {
              uint32_t bn = static_cast<uint32_t>(body.size());
              SendAll(p->fd, std::string{char(bn >> 24), char(bn >> 16), char(bn >> 8), char(bn)} + body);
            } else if (tnow >= warm) {
              bareRtt.push_back(tnow - std::atoll(body.c_str()));
            }
            continue;
          }
          Reader r(body);
          if (r.op() != Op::Event) continue;
          r.U8();
          r.I32();
          std::string stamp = r.Blob();
          if (p->pinger) {
            if (tnow >= warm) relayRtt.push_back(tnow - std::atoll(stamp.c_str()));
          } else {
            SendAll(p->fd, Writer(Op::RaiseEvent).U8(2).U8(1).Blob(stamp).Done());
          }
        }
        p->in.erase(0, at);
      }
    }
    close(ep);
  };
  std::vector<std::thread> drivers;
  for (size_t t = 0; t < kThreads; ++t) drivers.emplace_back(drive, t);
  std::this_thread::sleep_until(Clock::time_point(std::chrono::microseconds(warm)));
  const int64_t cpuWallStart = NowUs();
  const double cpuAtWarm = CpuSeconds(relay.pid());
  const SchedTimes schedAtWarm = Sched(relay.pid());
  for (auto& d : drivers) d.join();
  std::vector<int64_t> relayRtt, bareRtt;
  for (auto& v : relayRtts) relayRtt.insert(relayRtt.end(), v.begin(), v.end());
  for (auto& v : bareRtts) bareRtt.insert(bareRtt.end(), v.begin(), v.end());
  const double cpu = CpuSeconds(relay.pid()) - cpuAtWarm;
  const SchedTimes schedEnd = Sched(relay.pid());
  const double ranFor = schedEnd.run - schedAtWarm.run, waitedFor = schedEnd.wait - schedAtWarm.wait;
  const double wall = static_cast<double>(NowUs() - cpuWallStart) / 1e6;

  const double r50 = Percentile(relayRtt, 0.5), r99 = Percentile(relayRtt, 0.99);
  const double b50 = Percentile(bareRtt, 0.5), b99 = Percentile(bareRtt, 0.99);
  std::printf("bench_relay: %d rooms, 20 messages a second each, %d s measured (after 2 s of warm-up)\n", rooms,
              seconds);
  std::printf("  round trips through the relay: %zu   bare loopback round trips: %zu\n", relayRtt.size(),
              bareRtt.size());
  std::printf("  relay round trip  p50 %.3f ms  p99 %.3f ms\n", r50, r99);
  std::printf("  bare loopback     p50 %.3f ms  p99 %.3f ms\n", b50, b99);
  std::printf("  added by the relay (two hops)  p50 %.3f ms  p99 %.3f ms\n", r50 - b50, r99 - b99);
  std::printf("  relay CPU: %.1f%% of one core\n", 100.0 * cpu / wall);
  // When the machine is busy, the relay's thread waits for a CPU with messages in its sockets: the
  // tail then shows the machine's load more than the relay's own work.
  std::printf("  relay threads waited %.0f ms for a CPU per second they ran (load average %s on %ld cores)\n",
              ranFor > 0 ? 1000.0 * waitedFor / ranFor : 0.0, LoadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("  relay memory: %.1f KiB per room (RSS %ld KiB idle, %ld KiB with the rooms)\n",
              static_cast<double>(rssRooms - rssBefore) / rooms, rssBefore, rssRooms);
  for (auto& p : peers) close(p->fd);
  close(listener);
  relay.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}
