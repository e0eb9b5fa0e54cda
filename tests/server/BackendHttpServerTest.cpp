// The HTTP front of td-server against what attackers tried: slow and idle clients, many connections from one
// address, a second server on the port, and bodies built to hurt (deep, compressed, form-encoded, odd names).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server/backend/BackendHttpServer.h"
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

using Clock = std::chrono::steady_clock;

// Runs a BackendHttpServer inside the test process and talks to it over loopback TCP. The fixture
// builds a Backend on a fresh SQLite file, and Serve starts the server on it; Url and Raw
// dereference that server, so Serve has to come first. Misbehaving clients are made by hand from
// Connect, SendAll and ReadUntilClosed, while well-formed calls go through HttpRoad, often beside
// them to show that the server still answers. Sockets are plain descriptors that each test closes
// itself.
int Connect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// send() may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed peer into an error return instead of a SIGPIPE that would end the test
// process. On an error the rest is dropped without a report; the test judges by the reply.
void SendAll(int fd, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

// What the server sends until it closes or `wait` passes.
std::string ReadUntilClosed(int fd, std::chrono::milliseconds wait) {
  std::string out;
  const auto end = Clock::now() + wait;
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 50 ms lets the loop look at the deadline again, so a silent peer holds
    // it at most about one slice past `wait`.
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    // Zero is an orderly close and a negative value an error such as a reset. Both end the read,
    // and the bytes received so far are still returned.
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// The JSON body of the first reply in `raw`.
json BodyOf(const std::string& raw) {
  // The body starts after the first blank line, 4 bytes further on. Everything to the end of `raw`
  // is parsed, so this suits a connection that carried a single reply.
  auto at = raw.find("\r\n\r\n");
  if (at == std::string::npos) return json();
  // With exceptions turned off, bad JSON gives a discarded value. That and the null above both
  // fail is_object(), which callers can test.
  return json::parse(raw.substr(at + 4), nullptr, false);
}

class BackendHttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id go into the path, so tests running in parallel processes
    // do not share a database.
    dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    backend_ =
        std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>((dir_ / "backend.db").string()),
                                           std::make_shared<backend::SystemClock>(), TestConfig());
  }
  void TearDown() override {
    // The server was built on *backend_, so it goes while the backend still exists. The directory
    // is removed last, after the backend using the database in it has been released.
    server_.reset();
    backend_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Serve(backend::BackendHttpServer::Options options = {}) {
    server_ = std::make_unique<backend::BackendHttpServer>(*backend_, options);
    ASSERT_TRUE(server_->Start()) << server_->error();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
  // A raw request on a connection of its own, and the whole answer.
  std::string Raw(const std::string& request) {
    int fd = Connect(server_->port());
    SendAll(fd, request);
    // The request should carry "Connection: close"; if the server keeps the connection open, this
    // waits the full 3 seconds.
    std::string out = ReadUntilClosed(fd, std::chrono::milliseconds(3000));
    close(fd);
    return out;
  }

  std::filesystem::path dir_;
  std::shared_ptr<backend::Backend> backend_;
  std::unique_ptr<backend::BackendHttpServer> server_;
};

TEST_F(BackendHttpServerTest, SlowAndIdleClientsNeverHoldTheWorkers) {
  backend::BackendHttpServer::Options options;
  options.threads = 4;
  // Both limits are longer than the 1000 ms allowed for the answer below, so a pass cannot come
  // from slow clients being timed out first.
  options.requestTimeout = std::chrono::milliseconds(1500);
  options.idleTimeout = std::chrono::milliseconds(1500);
  Serve(options);
  // Ten times as many slow and idle clients as there are workers: half trickle a request head, half say nothing.
  std::vector<int> slow;
  for (int i = 0; i < 40; ++i) {
    int fd = Connect(server_->port());
    ASSERT_GE(fd, 0);
    // The head lacks its closing blank line, so the request never becomes complete. Even indexes
    // trickle and odd ones stay silent, 20 of each.
    if (i % 2 == 0) SendAll(fd, "POST /api/ServerTime HTTP/1.1\r\nHost: x\r\n");
    slow.push_back(fd);
  }
  // Each trickling client sends one more byte; the server must still answer everyone else at once.
  for (size_t i = 0; i < slow.size(); i += 2) SendAll(slow[i], "X");
  HttpRoad http(Url(), "");
  const auto t0 = Clock::now();
  Session s = NewSession(http, "beside-slow");
  Response wallet = http.Call(Request{backend::api::kReadBalances, s.ticket, "", json::object()});
  EXPECT_TRUE(wallet.ok()) << wallet.body.dump();
  // The second covers two calls, the sign-in and the balance read.
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(1000)) << "answered while 40 slow clients were connected";
  EXPECT_GE(server_->connections(), 40);

  // Past their time the slow ones are closed; a trickling client is told why.
  std::string told = ReadUntilClosed(slow[0], std::chrono::milliseconds(4000));
  EXPECT_NE(told.find(" 408 "), std::string::npos) << told;
  // A client that never sent a byte has no request to answer, so its connection closes without a
  // reply.
  EXPECT_EQ(ReadUntilClosed(slow[1], std::chrono::milliseconds(4000)), "");
  for (int fd : slow) close(fd);
  // The server notices the closed sockets in its own time, so the count is polled for up to 5
  // seconds. One connection may remain, because `http` is still in scope.
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (server_->connections() > 1 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(server_->connections(), 1);
}

TEST_F(BackendHttpServerTest, OneAddressHoldsOnlyItsShareOfConnections) {
  backend::BackendHttpServer::Options options;
  options.maxConnectionsPerAddress = 8;
  Serve(options);
  std::vector<int> held;
  for (int i = 0; i < 8; ++i) held.push_back(Connect(server_->port()));
  // connect() can return before the server has accepted and counted the connection. Waiting for
  // all 8 makes the next one clearly the ninth.
  const auto end = Clock::now() + std::chrono::seconds(3);
  while (server_->connections() < 8 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int extra = Connect(server_->port());
  // Nothing is sent on this socket: the refusal answers the connection itself, not a request.
  std::string refused = ReadUntilClosed(extra, std::chrono::milliseconds(2000));
  EXPECT_NE(refused.find(" 503 "), std::string::npos) << refused;
  EXPECT_EQ(BodyOf(refused)["message"], "too many connections from this address");
  close(extra);
  for (int fd : held) close(fd);
}

TEST_F(BackendHttpServerTest, ASecondServerCannotTakeAPortInUse) {
  Serve();
  backend::BackendHttpServer::Options options;
  options.port = server_->port();
  backend::BackendHttpServer second(*backend_, options);
  EXPECT_FALSE(second.Start());
  EXPECT_NE(second.error().find("the port is taken"), std::string::npos) << second.error();
}

TEST_F(BackendHttpServerTest, HostileBodiesGetAClearErrorAndTheServerGoesOn) {
  Serve();
  HttpRoad http(Url(), "");
  Session s = NewSession(http, "hostile");
  // `headers` is pasted right before the blank line, so each extra header must bring its own \r\n.
  // The valid ticket keeps a missing sign-in from being the reason for a refusal.
  auto post = [&](const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Ticket: " + s.ticket +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
  };
  // The brackets balance, so this is valid JSON of about 132 KB, and the expected 400 is for its
  // depth, not its syntax or size.
  const std::string deep =
      R"({"name": "Deep", "body": {"a": )" + std::string(66000, '[') + std::string(66000, ']') + "}}";
  const std::string gzipped(1024, '\x1f');  // what is inside never matters: it is not inflated
  const std::string form = "a=" + std::string(20000, 'b');
  // A function name whose 64-byte cut lands inside a three-byte character.
  const std::string name = std::string(63, 'x') + "\xea\xb0\x80";
  // `says` is a fragment the error message must contain. The name above is 63 + 3 = 66 bytes, so a
  // cut at 64 keeps one byte of the last character; that is invalid UTF-8, on which json's dump()
  // throws by default.
  struct Case {
    const char* what;
    std::string request;
    int status;
    ErrorCode code;
    const char* says;
  } cases[] = {
      {"an event nested 66,000 levels", post("/api/RecordEvent", "", deep), 400, ErrorCode::kMalformedJson,
       "nested deeper"},
      {"a compressed body", post("/api/ServerTime", "Content-Encoding: gzip\r\n", gzipped), 415,
       ErrorCode::kInvalidRequest, "compressed"},
      {"a 20 KB form-encoded body",
       post("/api/ServerTime", "Content-Type: application/x-www-form-urlencoded\r\n", form), 415,
       ErrorCode::kInvalidRequest, "form-encoded"},
      {"a chunked body", post("/api/ServerTime", "Transfer-Encoding: chunked\r\n", ""), 411, ErrorCode::kInvalidRequest,
       "chunked"},
      {"a function name cut inside a character", post("/api/CallFunction", "", json{{"function", name}}.dump()), 404,
       ErrorCode::kFunctionNotFound, "no function is named"},
      {"an unknown path", post("/nowhere", "", "{}"), 404, ErrorCode::kUnknownCall, "no such path"},
      {"a call with no name", post("/api/", "", "{}"), 404, ErrorCode::kUnknownCall, "no such path"},
      {"a call name with a dash", post("/api/Server-Time", "", "{}"), 404, ErrorCode::kUnknownCall, "no such path"},
      {"a call name of 65 letters", post("/api/" + std::string(65, 'a'), "", "{}"), 404, ErrorCode::kUnknownCall,
       "no such path"},
      {"a path below a call", post("/api/ServerTime/more", "", "{}"), 404, ErrorCode::kUnknownCall, "no such path"},
      {"a reward page under an escaped folder", post("/a%2f/GameReward.aspx", "", "{}"), 404, ErrorCode::kUnknownCall,
       "no such path"},
      {"a reward page under 129 characters", post("/" + std::string(129, 'r') + "/GameReward.aspx", "", "{}"), 404,
       ErrorCode::kUnknownCall, "no such path"},
  };
  for (const auto& c : cases) {
    std::string raw = Raw(c.request);
    // rfind from position 0 can only match at the very start, so this checks the status line and
    // not text further in.
    EXPECT_EQ(raw.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << c.what << ": " << raw.substr(0, 80);
    json body = BodyOf(raw);
    // The lookups below need an object, so a reply without a readable JSON body stops the test
    // here with the raw answer shown.
    ASSERT_TRUE(body.is_object()) << c.what << ": " << raw;
    EXPECT_EQ(body["code"], static_cast<int>(c.code)) << c.what;
    EXPECT_NE(body["message"].get<std::string>().find(c.says), std::string::npos) << c.what << ": " << body;
  }
  // A body over the cap is refused by its length and drained, so the client reads the refusal.
  Response oversized = http.client().CallRaw(backend::api::kServerTime, s.ticket, std::string(2 * 1024 * 1024, ' '));
  EXPECT_EQ(oversized.status, 413);
  EXPECT_TRUE(http.Call(Request{backend::api::kServerTime, s.ticket, "", json::object()}).ok());
}

}  // namespace
}  // namespace backend_test
