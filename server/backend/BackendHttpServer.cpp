/*
 * Puts Backend::Handle and the reward claim behind HTTP/1.x, with TLS when a certificate is set.
 * Worker threads share one epoll set in which the listener and the connections are one-shot, so
 * one thread at a time handles each; a separate thread closes connections past their deadline.
 * Bytes go from ReadSome into a connection's input buffer, Answer cuts complete requests out of it
 * and queues the replies, and Flush sends them. A connection's own mutex is taken before
 * connsMutex_, never after it. Start binds the port and starts the threads; Stop joins them before
 * it closes what they use.
 */
#include "server/backend/BackendHttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/JsonText.h"

namespace backend {
namespace {

// Epoll events carry an id instead of a descriptor, so a late event cannot hit a new connection
// that got the same descriptor number. Connection ids come from nextId_, which must stay clear of
// these two.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
// The most of a refused body that is read and dropped; a client that announced more is cut off
// after this much.
constexpr size_t kMaxDiscardBytes = 64 * 1024 * 1024;

SSL_CTX* Tls(void* p) { return static_cast<SSL_CTX*>(p); }

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 431:
      return "Request Header Fields Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return status >= 500 ? "Internal Server Error" : "Error";
  }
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string Serialise(const Response& r, bool keepAlive) {
  // Replacing bad UTF-8 keeps a reply that echoes outside text from failing to serialise.
  std::string body = r.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                    (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
  out += body;
  return out;
}

// A status of 0 keeps the one Response::Error chose for the code; the callers pass another where
// HTTP has a more exact one.
std::string ErrorReply(ErrorCode code, const std::string& message, bool keepAlive, int status = 0) {
  Response r = Response::Error(code, message);
  if (status) r.status = status;
  return Serialise(r, keepAlive);
}

std::string TextReply(int status, const std::string& body, bool keepAlive) {
  return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + body;
}

// Whether the path is the reward claim's: ".../GameReward.aspx" under at most 128 characters of plain path. Matched by
// hand: a regular expression here cost more than the rest of the request's parsing.
bool IsRewardPath(std::string_view target) {
  constexpr std::string_view kPage = "/GameReward.aspx";
  if (target.size() < kPage.size() || target.substr(target.size() - kPage.size()) != kPage) return false;
  const std::string_view prefix = target.substr(0, target.size() - kPage.size());
  if (prefix.empty()) return true;
  // 129 is the leading slash plus the 128 characters allowed after it.
  if (prefix[0] != '/' || prefix.size() > 129) return false;
  return std::all_of(prefix.begin() + 1, prefix.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.' ||
           ch == '/' || ch == '-';
  });
}

// The call of "/api/<call>" (1 to 64 letters or underscores); empty for any other path.
std::string_view CallName(std::string_view target) {
  // The target is matched whole, query string included: "/api/Name?x=1" is no call because '?' is
  // not a letter or underscore.
  constexpr std::string_view kApi = "/api/";
  if (target.substr(0, kApi.size()) != kApi) return {};
  const std::string_view name = target.substr(kApi.size());
  if (name.empty() || name.size() > 64) return {};
  const bool plain = std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
  });
  return plain ? name : std::string_view();
}

// The fields of an URL-encoded form; nothing when the text is not one (a bad escape, a repeated field).
std::optional<std::map<std::string, std::string>> ParseForm(const std::string& body) {
  auto decode = [](const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c == '+') {
        out += ' ';
      } else if (c == '%') {
        // Both hex digits must be there: "%4" ends too early and is refused, while "%2B" becomes
        // '+', which is not turned into a space afterwards.
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
          return false;
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += c;
      }
    }
    return true;
  };
  std::map<std::string, std::string> fields;
  size_t start = 0;
  // An empty body gives an empty map. A trailing '&' gives one more round: for "a=1&" start is 4,
  // the size of the body, and a field with an empty name is added.
  while (start <= body.size() && !body.empty()) {
    size_t amp = body.find('&', start);
    std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    size_t eq = pair.find('=');
    std::string key, value;
    // A pair without '=' is a name with an empty value, since substr up to npos takes the whole
    // pair.
    if (!decode(pair.substr(0, eq), key) || !decode(eq == std::string::npos ? "" : pair.substr(eq + 1), value))
      return std::nullopt;
    if (!fields.emplace(key, value).second) return std::nullopt;
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return fields;
}

}  // namespace

// One client connection with its buffers. Workers and the sweeper hold it by shared_ptr, so it
// outlives its removal from conns_ while a thread still has it; everything but the id lookup goes
// through mu.
struct BackendHttpServer::Conn {
  uint64_t id = 0;
  int fd = -1;
  SSL* ssl = nullptr;
  std::string address;
  std::mutex mu;  // held by the one thread that works on the connection
  // Set by Close. A thread that got its pointer earlier must check this after locking mu, because
  // fd and ssl are gone by then.
  bool closed = false;
  // Bytes received but not yet used: possibly part of a request, or several pipelined ones.
  std::string in;
  // Replies waiting to be sent; outPos is how much of them the socket has taken. Flush resets both
  // once everything is out.
  std::string out;
  size_t outPos = 0;
  // Set when no further request will be answered; the connection goes once the queued reply is
  // sent.
  bool closeAfterWrite = false;
  bool continueSent = false;  // "100 Continue" already sent for the request in the buffer
  // Bytes of a refused oversized body still to be read and dropped, so the client can finish sending and read
  // the refusal instead of meeting a reset connection.
  size_t discard = 0;
  // The sweeper closes the connection after this time. It stands for the idle time between
  // requests and the request time while one is arriving or a reply is waiting to be taken.
  Clock::time_point deadline;
};

BackendHttpServer::BackendHttpServer(Backend& backend, Options options)
    : backend_(backend), options_(std::move(options)) {}

BackendHttpServer::~BackendHttpServer() {
  // Stop comes first because its threads and open connections still use the TLS context.
  Stop();
  if (tls_) SSL_CTX_free(Tls(tls_));
}

int BackendHttpServer::connections() const {
  std::lock_guard lock(connsMutex_);
  return static_cast<int>(conns_.size());
}

// Opens the listening socket and the epoll set. On failure it returns false with the reason in
// error_.
bool BackendHttpServer::Bind() {
  if (!options_.certFile.empty() || !options_.keyFile.empty()) {
    if (options_.certFile.empty() || options_.keyFile.empty()) {
      error_ = "HTTPS needs both a certificate and a key";
      return false;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // Partial writes let SSL_write report progress record by record, which Flush adds to outPos;
    // the moving-buffer mode lets a retry pass the same bytes from another address.
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(ctx, options_.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, options_.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
      SSL_CTX_free(ctx);
      error_ = "the certificate or key cannot be loaded";
      return false;
    }
    tls_ = ctx;
  }

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string where = options_.host + ":" + std::to_string(options_.port);
  if (getaddrinfo(options_.host.c_str(), std::to_string(options_.port).c_str(), &hints, &found) != 0 || !found) {
    error_ = "cannot listen on " + where + ": the host is not known";
    return false;
  }
  // Only the first address found is tried. The socket must be non-blocking, because Accept loops
  // until accept4 has nothing left to give.
  int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Address reuse lets a restart bind past the old sockets' TIME_WAIT; it never lets two processes listen on one
  // port (that would be SO_REUSEPORT, which is not set).
  int one = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (fd < 0 || bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, 1024) != 0) {
    // Saved before the clean-up calls below, which may overwrite errno.
    int err = errno;
    freeaddrinfo(found);
    if (fd >= 0) close(fd);
    error_ = "cannot listen on " + where + ": " +
             (err == EADDRINUSE ? std::string("the port is taken by another program") : std::strerror(err));
    return false;
  }
  freeaddrinfo(found);
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  // Read back from the socket, so that with port 0 this holds the port the system picked.
  port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  listenFd_ = fd;
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  // One-shot: a single worker takes the waiting connections, and the others hear nothing of the
  // listener until Accept arms it again.
  ev.events = EPOLLIN | EPOLLONESHOT;
  ev.data.u64 = kListenId;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  ev.events = EPOLLIN;  // level-triggered: wakes every worker at the stop
  ev.data.u64 = kWakeId;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
  return true;
}

bool BackendHttpServer::Start() {
  // TLS writes go through write(), which raises SIGPIPE on a connection the peer has dropped; a server must
  // take that as an error return, not die of it. Plain sockets use MSG_NOSIGNAL already.
  struct sigaction old {};
  // Only the default action is replaced; a handler the surrounding program has installed stays.
  if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
  if (!Bind()) return false;
  {
    // Set before the threads start: the sweeper's wait ends at once while running_ is false, so it
    // would spin.
    std::lock_guard lock(stopMutex_);
    running_ = true;
  }
  for (int i = 0; i < std::max(1, options_.threads); ++i) workers_.emplace_back([this] { Worker(); });
  sweeper_ = std::thread([this] { Sweeper(); });
  return true;
}

// Blocks until another thread calls Stop. It returns once running_ is cleared, which happens
// before Stop has joined the workers.
bool BackendHttpServer::Run() {
  if (!Start()) return false;
  std::unique_lock lock(stopMutex_);
  stopWake_.wait(lock, [&] { return !running_; });
  return true;
}

// The first call does the work and later ones return at once. It must not run on a worker or the
// sweeper, since it joins them. stopping_ stays set, so workers started afterwards would leave
// immediately.
void BackendHttpServer::Stop() {
  if (stopping_.exchange(true)) return;
  if (wakeFd_ >= 0) {
    uint64_t one = 1;
    [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
  }
  {
    // Changed under the mutex so that a thread between testing running_ and going to sleep cannot
    // miss the notification.
    std::lock_guard lock(stopMutex_);
    running_ = false;
  }
  stopWake_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
  if (sweeper_.joinable()) sweeper_.join();
  std::vector<std::shared_ptr<Conn>> left;
  {
    std::lock_guard lock(connsMutex_);
    // Copied out first: Close erases from conns_ and locks connsMutex_ itself, so calling it
    // inside this loop would deadlock.
    for (auto& [id, c] : conns_) left.push_back(c);
  }
  for (auto& c : left) {
    std::lock_guard lock(c->mu);
    Close(*c);
  }
  if (listenFd_ >= 0) close(listenFd_);
  if (epollFd_ >= 0) close(epollFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
  listenFd_ = epollFd_ = wakeFd_ = -1;
}

// Takes one event at a time, so a slow call holds up only its own connection while other workers
// take the rest.
void BackendHttpServer::Worker() {
  while (!stopping_) {
    epoll_event ev{};
    int n = epoll_wait(epollFd_, &ev, 1, -1);
    if (n <= 0 || stopping_) continue;
    // Nothing reads the eventfd, so it stays readable until each worker has woken and seen
    // stopping_.
    if (ev.data.u64 == kWakeId) continue;
    if (ev.data.u64 == kListenId) {
      Accept();
      continue;
    }
    // epoll_event is packed, so its id is copied out before a reference to it is taken.
    const std::uint64_t id = ev.data.u64;
    std::shared_ptr<Conn> c;
    {
      std::lock_guard lock(connsMutex_);
      auto it = conns_.find(id);
      // The id may be gone already if the sweeper closed the connection after the event was taken;
      // the event is then dropped.
      if (it != conns_.end()) c = it->second;
    }
    if (c) Serve(c);
  }
}

void BackendHttpServer::Sweeper() {
  while (!stopping_) {
    {
      std::unique_lock lock(stopMutex_);
      // Looks at the deadlines about every 100 ms; Stop ends the wait early.
      stopWake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return !running_; });
    }
    if (stopping_) return;
    const auto now = Clock::now();
    std::vector<std::shared_ptr<Conn>> all;
    {
      std::lock_guard lock(connsMutex_);
      all.reserve(conns_.size());
      // Works on a copy because Close takes connsMutex_ while the connection's mutex is held;
      // keeping connsMutex_ through the loop would reverse that order and could deadlock.
      for (auto& [id, c] : conns_) all.push_back(c);
    }
    for (auto& c : all) {
      std::unique_lock lock(c->mu, std::try_to_lock);
      // A connection being served is busy, not slow; its deadline is looked at again when it waits.
      if (!lock.owns_lock() || c->closed || now < c->deadline) continue;
      // Sent only when no reply is half out, since it would land in the middle of it, and only
      // when part of a request has come. A TLS client could not read plain text here.
      if (c->out.size() == c->outPos && !c->in.empty() && !c->ssl) {
        // Best effort: a client that is merely slow learns why the connection went.
        std::string reply = ErrorReply(ErrorCode::kInvalidRequest, "the request did not arrive in time", false, 408);
        [[maybe_unused]] auto n = send(c->fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      Close(*c);
    }
  }
}

// Takes the waiting connections until accept4 has no more, registers each one, then arms the
// listener again.
void BackendHttpServer::Accept() {
  while (!stopping_) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;  // EAGAIN: all taken; EMFILE and the like: try again at the next wake-up
    }
    char host[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, host, sizeof host);
    } else {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, host, sizeof host);
    }
    auto c = std::make_shared<Conn>();
    c->fd = fd;
    c->address = host;
    // Locked before anyone else can see it, so the sweeper never finds it half set up.
    std::unique_lock connLock(c->mu);
    c->deadline = Clock::now() + (tls_ ? options_.requestTimeout : options_.idleTimeout);
    bool refused = false;
    {
      std::lock_guard lock(connsMutex_);
      int& count = perAddress_[c->address];
      // Checked and counted under one lock with the insertion, so that both limits hold. Close
      // takes the count back.
      if (count >= options_.maxConnectionsPerAddress || static_cast<int>(conns_.size()) >= options_.maxConnections) {
        refused = true;
        // The lookup above has just made this entry; a refusal by the total limit must not leave
        // an empty one behind for each new address.
        if (count == 0) perAddress_.erase(c->address);
      } else {
        ++count;
        c->id = nextId_++;
        conns_[c->id] = c;
      }
    }
    if (refused) {
      // Before the handshake a TLS client could not read this reply, so it is just disconnected.
      if (!tls_) {
        std::string reply = ErrorReply(ErrorCode::kTransport, "too many connections from this address", false, 503);
        [[maybe_unused]] auto n = send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      close(fd);
      continue;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (tls_) {
      c->ssl = SSL_new(Tls(tls_));
      SSL_set_fd(c->ssl, fd);
      // No handshake is made here: it runs inside the first SSL_read calls, so a slow client does
      // not hold up accepting.
      SSL_set_accept_state(c->ssl);
    }
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = c->id;
    // An event can reach another worker from this call on; it then waits in Serve for the mutex
    // held here.
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev);
  }
  // Without this the one-shot listener would stay silent and no further client would get in.
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLONESHOT;
  ev.data.u64 = kListenId;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &ev);
}

// Lets epoll report the connection once more. Changing the registration checks readiness afresh,
// so bytes that arrived after the last read still wake a worker.
void BackendHttpServer::Arm(Conn& c, bool forWrite) {
  epoll_event ev{};
  ev.events = (forWrite ? EPOLLOUT : EPOLLIN) | EPOLLRDHUP | EPOLLONESHOT;
  ev.data.u64 = c.id;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev);
}

// The caller holds the connection's mutex and must not hold connsMutex_. A second call does
// nothing, so the descriptor is closed and the address counted down once.
void BackendHttpServer::Close(Conn& c) {
  if (c.closed) return;
  c.closed = true;
  if (epollFd_ >= 0) epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
  if (c.ssl) {
    SSL_free(c.ssl);
    c.ssl = nullptr;
  }
  close(c.fd);
  std::lock_guard lock(connsMutex_);
  conns_.erase(c.id);
  auto it = perAddress_.find(c.address);
  // The entry goes with the address's last connection, so perAddress_ holds only addresses that
  // are connected now.
  if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
}

// Moves what has arrived into c.in. False means the peer closed or the read failed; bytes read
// before that stay in c.in and can still be answered.
bool BackendHttpServer::ReadSome(Conn& c) {
  char buf[16384];
  // Never more than one request's worth beyond what is buffered: a client that floods is cut at the cap below.
  const size_t cap = options_.maxHeadBytes + options_.maxBodyBytes + sizeof buf;
  while (c.in.size() < cap) {
    if (c.ssl) {
      // SSL_get_error also looks at the thread's error queue, where a leftover from another
      // connection would make this one look failed.
      ERR_clear_error();
      int n = SSL_read(c.ssl, buf, sizeof buf);
      if (n > 0) {
        c.in.append(buf, static_cast<size_t>(n));
        // Reads on until OpenSSL wants more, because epoll does not report bytes that OpenSSL has
        // already taken off the socket and holds.
        continue;
      }
      int err = SSL_get_error(c.ssl, n);
      if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) return true;
      return false;
    }
    ssize_t n = recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      c.in.append(buf, static_cast<size_t>(n));
      // A short read took all that had arrived; asking again would only meet EAGAIN. Whatever comes later, the
      // peer's close included, is reported when the connection is armed again.
      if (static_cast<size_t>(n) < sizeof buf) return true;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;  // closed by the peer, or failed
  }
  return true;
}

// True when everything is out. False with failed unset means the socket is full and the connection
// must wait for writing; with failed set it can only be closed.
bool BackendHttpServer::Flush(Conn& c, bool& failed) {
  failed = false;
  while (c.outPos < c.out.size()) {
    const char* p = c.out.data() + c.outPos;
    const size_t left = c.out.size() - c.outPos;
    if (c.ssl) {
      ERR_clear_error();
      // SSL_write takes an int length, so at most 1 MiB is offered at a time and the loop sends
      // the rest.
      int n = SSL_write(c.ssl, p, static_cast<int>(std::min<size_t>(left, 1 << 20)));
      if (n > 0) {
        c.outPos += static_cast<size_t>(n);
        continue;
      }
      int err = SSL_get_error(c.ssl, n);
      if (err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) return false;
      failed = true;
      return false;
    }
    ssize_t n = send(c.fd, p, left, MSG_NOSIGNAL);
    if (n > 0) {
      c.outPos += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    failed = true;
    return false;
  }
  c.out.clear();
  c.outPos = 0;
  return true;
}

// One round on a ready connection: finish a waiting reply, read, answer, send. Each path past the
// closed check ends in either Arm or Close, since a one-shot connection left unarmed would get no
// more events.
void BackendHttpServer::Serve(const std::shared_ptr<Conn>& cp) {
  Conn& c = *cp;
  std::lock_guard lock(c.mu);
  if (c.closed) return;
  bool failed = false;
  // Nothing is read while a reply waits, so a client that does not take its replies cannot pile up
  // more of them.
  if (c.outPos < c.out.size()) {
    // Waiting for the client to take a reply.
    if (!Flush(c, failed)) {
      if (failed) {
        Close(c);
      } else {
        Arm(c, true);
      }
      return;
    }
    if (c.closeAfterWrite) {
      Close(c);
      return;
    }
  }
  const bool wasEmpty = c.in.empty();
  const bool open = ReadSome(c);
  // The refusal has been sent and only the rest of the body is being dropped. The deadline is not
  // renewed, so the refused request's own time limits this too.
  if (c.discard > 0) {
    const size_t dropped = std::min(c.discard, c.in.size());
    c.in.erase(0, dropped);
    c.discard -= dropped;
    if (c.discard == 0 || !open) {
      Close(c);
    } else {
      Arm(c, false);
    }
    return;
  }
  // Set only when the first bytes of a request arrive. With a request time of 10 s, a client
  // sending a byte a second is still cut after 10 s.
  if (wasEmpty && !c.in.empty()) c.deadline = Clock::now() + options_.requestTimeout;
  const bool more = Answer(c);
  if (!more) c.closeAfterWrite = true;
  if (!Flush(c, failed)) {
    if (failed) {
      Close(c);
      return;
    }
    // The client has this long to take the whole reply; later partial writes do not extend it.
    c.deadline = Clock::now() + options_.requestTimeout;
    Arm(c, true);
    return;
  }
  if (c.discard > 0 && open) {
    Arm(c, false);  // the refusal is out; what is left of the body is dropped as it arrives
    return;
  }
  // A client that closed its sending side after a complete request is still answered before the
  // connection goes.
  if (c.closeAfterWrite || !open) {
    Close(c);
    return;
  }
  // A partly received request keeps the deadline it started with; only an empty buffer counts as
  // idle.
  if (c.in.empty()) c.deadline = Clock::now() + options_.idleTimeout;
  Arm(c, false);
}

// Answers the complete requests in c.in, in order, appending to c.out. True means the connection
// may go on, with c.in empty or holding an unfinished request; false means close after the reply.
// An unfinished request stays in c.in and its head is parsed again on the next arrival.
bool BackendHttpServer::Answer(Conn& c) {
  while (!c.in.empty()) {
    const size_t headEnd = c.in.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      // Without this check a head that never ends would keep growing the buffer; the check below
      // covers a finished head that is too long.
      if (c.in.size() > options_.maxHeadBytes) {
        c.out += ErrorReply(ErrorCode::kBodyTooLarge, "the request head is larger than the server takes", false, 431);
        return false;
      }
      return true;  // the rest has not arrived yet
    }
    if (headEnd > options_.maxHeadBytes) {
      c.out += ErrorReply(ErrorCode::kBodyTooLarge, "the request head is larger than the server takes", false, 431);
      return false;
    }
    const std::string head = c.in.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? std::string::npos : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
      c.out += ErrorReply(ErrorCode::kInvalidRequest, "the request line is not HTTP", false);
      return false;
    }
    const std::string method = requestLine.substr(0, sp1);
    const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string version = requestLine.substr(sp2 + 1);
    // Also catches a target with a space in it: "POST /a b HTTP/1.1" leaves "b HTTP/1.1" as the
    // version.
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
      c.out += ErrorReply(ErrorCode::kInvalidRequest, "only HTTP/1.0 and HTTP/1.1 are served", false);
      return false;
    }
    std::map<std::string, std::string> headers;
    bool lengthConflict = false;
    // A head of just the request line has no line end left in it, and the header loop is then
    // skipped.
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t e = head.find("\r\n", pos);
      if (e == std::string::npos) e = head.size();
      const std::string line = head.substr(pos, e - pos);
      pos = e + 2;
      const size_t colon = line.find(':');
      if (colon == std::string::npos || colon == 0) {
        c.out += ErrorReply(ErrorCode::kInvalidRequest, "a request header is malformed", false);
        return false;
      }
      std::string name = Lower(line.substr(0, colon));
      std::string value = Trim(line.substr(colon + 1));
      auto [it, fresh] = headers.emplace(name, value);
      // Repeated headers are joined with a comma. Two Content-Length headers are therefore refused
      // below even when equal: 5 and 5 become "5, 5", which is not all digits.
      if (!fresh) {
        if (name == "content-length" && it->second != value) lengthConflict = true;
        it->second += ", " + value;
      }
    }
    const std::string connection = Lower(headers.count("connection") ? headers["connection"] : "");
    bool keepAlive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                           : connection.find("keep-alive") != std::string::npos;
    // Content-Length is the only measure of a body here; chunks would otherwise be taken for the
    // next request.
    if (headers.count("transfer-encoding")) {
      c.out +=
          ErrorReply(ErrorCode::kInvalidRequest, "chunked bodies are not taken; send a Content-Length", false, 411);
      return false;
    }
    size_t length = 0;
    if (auto it = headers.find("content-length"); it != headers.end()) {
      const std::string& v = lengthConflict ? std::string() : it->second;
      // Twelve digits at most keep stoull and the sum for total far from overflowing.
      if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789") != std::string::npos) {
        c.out += ErrorReply(ErrorCode::kInvalidRequest, "the Content-Length is not a number", false);
        return false;
      }
      length = static_cast<size_t>(std::stoull(v));
    }
    if (length > options_.maxBodyBytes) {
      c.out += ErrorReply(ErrorCode::kBodyTooLarge, "the request body is larger than the server takes", false);
      const size_t arrived = c.in.size() - (headEnd + 4);
      // What is still to come: for a refused length of 3,000,000 with 200,000 bytes here,
      // 2,800,000 are left to drop. The inner min keeps the subtraction from going below zero when
      // pipelined bytes follow the body.
      c.discard = std::min(length, kMaxDiscardBytes) - std::min(arrived, std::min(length, kMaxDiscardBytes));
      c.in.clear();
      return false;
    }
    // With the blank line at 120 and a body of 30 bytes the request takes 120 + 4 + 30 = 154
    // bytes; whatever follows belongs to the next one.
    const size_t total = headEnd + 4 + length;
    if (c.in.size() < total) {
      // The flag is needed because the same head is parsed again each time more of the body
      // arrives; the client must get this line once.
      if (!c.continueSent && Lower(headers.count("expect") ? headers["expect"] : "") == "100-continue") {
        c.out += "HTTP/1.1 100 Continue\r\n\r\n";
        c.continueSent = true;
      }
      return true;
    }
    const std::string body = c.in.substr(headEnd + 4, length);
    c.in.erase(0, total);
    c.continueSent = false;
    // A pipelined request that has begun gets a full time of its own.
    if (!c.in.empty()) c.deadline = Clock::now() + options_.requestTimeout;
    c.out += HandleRequest(method, target, headers, body, keepAlive);
    if (!keepAlive) return false;
  }
  return true;
}

// Each refusal carries "-1" as its body, so a client that reads only the text gets a number in any
// case.
std::string BackendHttpServer::HandleReward(const std::string& method,
                                            const std::map<std::string, std::string>& headers, const std::string& body,
                                            bool keepAlive) {
  // The claim answers with a number the game shows; anything it cannot read is no reward.
  if (method != "POST") return TextReply(405, "-1", keepAlive);
  auto type = headers.find("content-type");
  if (type == headers.end() || Lower(type->second).rfind("application/x-www-form-urlencoded", 0) != 0)
    return TextReply(415, "-1", keepAlive);
  auto form = ParseForm(body);
  if (!form || !form->count("idx") || !form->count("gameid")) return TextReply(400, "-1", keepAlive);
  int64_t amount = -1;
  // ClaimReward may throw; an exception leaving a worker thread would end the whole process, so it
  // is answered as no reward.
  try {
    amount = backend_.ClaimReward((*form)["idx"], (*form)["gameid"]);
  } catch (const std::exception&) {
    amount = -1;
  }
  return TextReply(200, std::to_string(amount), keepAlive);
}

// Turns one complete request into reply bytes. A refusal here keeps the connection open if the
// client asked for that, since the body has already been taken out of the buffer.
std::string BackendHttpServer::HandleRequest(const std::string& method, const std::string& target,
                                             const std::map<std::string, std::string>& headers, const std::string& body,
                                             bool keepAlive) {
  // Tested first, so the claim is served with rewardOnly set or not, while that option turns every
  // other path into a 404.
  if (IsRewardPath(target)) return HandleReward(method, headers, body, keepAlive);
  if (options_.rewardOnly) return TextReply(404, "-1", keepAlive);
  const std::string_view call = CallName(target);
  if (call.empty()) {
    return ErrorReply(ErrorCode::kUnknownCall, "no such path; calls are POST /api/<call>", keepAlive, 404);
  }
  if (method != "POST") {
    return ErrorReply(ErrorCode::kUnknownCall, "calls are POST /api/<call>", keepAlive, 405);
  }
  // Names must be given in lower case, as Answer stores them; a missing header reads as empty
  // text.
  auto header = [&](const char* name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  };
  const std::string encoding = Lower(header("content-encoding"));
  if (!encoding.empty() && encoding != "identity") {
    return ErrorReply(ErrorCode::kInvalidRequest, "compressed request bodies are not taken", keepAlive, 415);
  }
  const std::string type = Lower(header("content-type"));
  if (type.rfind("application/x-www-form-urlencoded", 0) == 0 || type.rfind("multipart/", 0) == 0) {
    return ErrorReply(ErrorCode::kInvalidRequest, "form-encoded bodies are not taken; the body is a JSON object",
                      keepAlive, 415);
  }
  Request r;
  r.api = std::string(call);
  r.ticket = header("x-ticket");
  r.serviceKey = header("x-service-key");
  if (body.empty()) {
    // A call without parameters may leave the body out; the backend then gets an empty object.
    r.body = nlohmann::json::object();
  } else {
    std::string why;
    auto parsed = eng::ParseJsonText(body, &why);
    if (!parsed) return ErrorReply(ErrorCode::kMalformedJson, "the request body is refused: " + why, keepAlive);
    r.body = std::move(*parsed);
  }
  // As with the claim, an exception must not leave the worker thread; the client gets a general
  // error without the exception's text.
  try {
    return Serialise(backend_.Handle(r), keepAlive);
  } catch (const std::exception&) {
    return ErrorReply(ErrorCode::kInternal, "the server could not complete the call", keepAlive);
  }
}

}  // namespace backend
