#include "server/relay/RelayServer.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <unordered_map>

#include "engine/net/RelayWire.h"

namespace relay {

using asio::ip::tcp;
using eng::relay::Fail;
using eng::relay::Op;
using eng::relay::Reader;
using eng::relay::Writer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMaxAppId = 64, kMaxVersion = 32, kMaxNickname = 32, kMaxRoomName = 64;

std::string Failure(Op op, Fail code, const std::string& message) {
  return Writer(op).I32(static_cast<int32_t>(code)).Text(message).Done();
}

}  // namespace

class Session;

struct Room {
  std::string name;
  std::string lobby;
  int32_t channel = 0;
  bool visible = true;
  bool open = true;
  uint64_t seq = 0;
  int32_t nextActor = 1;
  std::vector<std::shared_ptr<Session>> members;
  // The players the room belongs to, and the actor id each keeps across a rejoin.
  std::map<std::string, int32_t> owners;

  bool Seats(const std::string& identity) const { return owners.size() < 2 || owners.count(identity) != 0; }
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  enum class State { New, Checking, Hello, Master };

  Session(RelayServer::Impl& server, tcp::socket socket) : server_(server), socket_(std::move(socket)) {}

  void Start();
  void Send(std::string frame, bool reliable = true);
  // Closes this connection only; the room hears that the player left.
  void Close(bool bad = false);

  RelayServer::Impl& server_;
  tcp::socket socket_;
  State state = State::New;
  std::string identity, lobby, nickname;
  std::shared_ptr<Room> room;
  int32_t actor = 0;
  // The channel of this player's last random join that found no room (a create follows it).
  std::optional<int32_t> missedChannel;
  Clock::time_point lastFrame = Clock::now();
  bool closed = false;

 private:
  // Reads what arrived and hands on every complete frame; a frame still arriving waits for the rest.
  void Read();
  void WriteNext();
  void Shut();

  std::unique_ptr<asio::steady_timer> linger_;
  std::array<char, 2048> chunk_{};
  std::string in_;
  std::deque<std::string> out_;
  std::vector<std::string> batch_;  // the frames of the write in flight
  std::vector<asio::const_buffer> buffers_;
  size_t queued_ = 0;
  bool writing_ = false;
};

class RelayServer::Impl {
 public:
  Impl(RelayConfig config, std::shared_ptr<TicketChecker> checker)
      : config_(std::move(config)),
        checker_(std::move(checker)),
        acceptor_(io_),
        sweep_(io_),
        checks_(config_.checkThreads ? config_.checkThreads : 1),
        rng_(std::random_device{}()) {}

  void Log(const std::string& text) {
    if (config_.log)
      config_.log(text);
    else
      std::cerr << "td-relay: " << text << "\n";
  }

  bool Listen(std::string* error) {
    asio::error_code ec;
    auto address = asio::ip::make_address(config_.host, ec);
    if (ec) {
      if (error) *error = "bad listen address " + config_.host;
      return false;
    }
    tcp::endpoint ep(address, config_.port);
    acceptor_.open(ep.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(ep, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      if (error) *error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port) + ": " + ec.message();
      return false;
    }
    port = acceptor_.local_endpoint().port();
    Accept();
    Sweep();
    return true;
  }

  void Run() { io_.run(); }

  void Stop() {
    asio::post(io_, [this] {
      asio::error_code ec;
      acceptor_.close(ec);
      sweep_.cancel();
      auto all = sessions_;
      for (auto& s : all) s->Close();
      io_.stop();
    });
  }

  void Accept() {
    acceptor_.async_accept([this](asio::error_code ec, tcp::socket socket) {
      if (ec) {
        if (ec != asio::error::operation_aborted) Accept();
        return;
      }
      if (sessions_.size() >= config_.maxConnections) {
        asio::error_code ignore;
        socket.close(ignore);
      } else {
        asio::error_code ignore;
        socket.set_option(tcp::no_delay(true), ignore);
        auto s = std::make_shared<Session>(*this, std::move(socket));
        sessions_.insert(s);
        s->Start();
      }
      Accept();
    });
  }

  // Closes the connections that went quiet: a half-open socket frees its seat this way, and so does a
  // peer that trickles a frame byte by byte.
  void Sweep() {
    sweep_.expires_after(std::max(std::chrono::milliseconds(20), config_.keepAlive / 4));
    sweep_.async_wait([this](asio::error_code ec) {
      if (ec) return;
      auto now = Clock::now();
      std::vector<std::shared_ptr<Session>> idle;
      for (auto& s : sessions_)
        if (now - s->lastFrame > config_.keepAlive) idle.push_back(s);
      for (auto& s : idle) {
        ++closedIdle;
        s->Close();
      }
      Sweep();
    });
  }

  void Forget(const std::shared_ptr<Session>& s) { sessions_.erase(s); }

  uint32_t NowMs() const {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count());
  }

  std::string NewRoomName() {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) {
      if (i == 8 || i == 12 || i == 16 || i == 20) s.push_back('-');
      s.push_back(hex[rng_() & 15]);
    }
    return s;
  }

  // One complete frame from s. False closes the connection as malformed or out of order.
  bool Handle(const std::shared_ptr<Session>& s, std::string_view body) {
    Reader r(body);
    Op op = r.op();
    switch (op) {
      case Op::Ping: {
        uint32_t nonce = r.U32();
        if (!r.ok()) return false;
        s->Send(Writer(Op::Pong).U32(nonce).Done());
        return true;
      }
      case Op::TimeSync:
        if (!r.ok()) return false;
        s->Send(Writer(Op::Time).U32(NowMs()).Done());
        return true;
      case Op::Hello:
        return Hello(s, r);
      default:
        break;
    }
    if (s->state == Session::State::New || s->state == Session::State::Checking) return false;
    switch (op) {
      case Op::ConnectMaster: {
        std::string region = r.Text();
        if (!r.ok()) return false;
        if (region != config_.region) {
          s->Send(Failure(Op::Refused, Fail::WrongRegion, "this relay is the master of " + config_.region));
          return true;
        }
        s->state = Session::State::Master;
        s->Send(Writer(Op::ConnectedToMaster).Done());
        return true;
      }
      case Op::JoinRandom: {
        int32_t channel = r.I32();
        uint8_t maxPlayers = r.U8();
        if (!r.ok() || s->state != Session::State::Master) return false;
        if (s->room) return false;
        (void)maxPlayers;  // every room holds two
        JoinRandom(s, channel);
        return true;
      }
      case Op::CreateRoom: {
        int32_t channel = r.I32();
        uint8_t maxPlayers = r.U8();
        if (!r.ok() || s->state != Session::State::Master) return false;
        (void)maxPlayers;
        if (s->room) {
          s->Send(Failure(Op::CreateFailed, Fail::BadRequest, "already in a room"));
          return true;
        }
        Create(s, channel);
        return true;
      }
      case Op::JoinByName: {
        std::string name = r.Text();
        if (!r.ok() || s->state != Session::State::Master || name.size() > kMaxRoomName) return false;
        if (s->room) return false;
        JoinByName(s, name);
        return true;
      }
      case Op::SetRoomFlags: {
        uint8_t visible = r.U8();
        if (!r.ok()) return false;
        if (s->room) s->room->visible = visible != 0;
        return true;
      }
      case Op::Leave:
        if (!r.ok()) return false;
        LeaveRoom(s);
        s->Send(Writer(Op::Left).Done());
        return true;
      case Op::RaiseEvent: {
        uint8_t code = r.U8();
        bool reliable = r.U8() != 0;
        std::string payload = r.Blob();
        if (!r.ok()) return false;
        if (!s->room) return true;  // nobody to hear it: dropped like an event to an empty room
        std::string frame = Writer(Op::Event).U8(code).I32(s->actor).Blob(payload).Done();
        auto members = s->room->members;  // a send may close a reader that fell behind
        for (auto& m : members) {
          if (m == s) continue;
          ++events;
          m->Send(frame, reliable);
        }
        return true;
      }
      default:
        return false;
    }
  }

  bool Hello(const std::shared_ptr<Session>& s, Reader& r) {
    std::string appId = r.Text(), version = r.Text(), nickname = r.Text(), ticket = r.Text();
    if (!r.ok() || s->state != Session::State::New) return false;
    if (appId.empty() || appId.size() > kMaxAppId || version.size() > kMaxVersion || nickname.size() > kMaxNickname)
      return false;
    s->state = Session::State::Checking;
    s->lobby = appId + '\n' + version;
    s->nickname = nickname;
    std::weak_ptr<Session> weak = s;
    auto checker = checker_;
    asio::post(checks_, [this, weak, checker, ticket = std::move(ticket)] {
      std::optional<std::string> who;
      try {
        who = checker ? checker->Check(ticket) : std::nullopt;
      } catch (...) {
        who.reset();
      }
      asio::post(io_, [this, weak, who] {
        auto s = weak.lock();
        if (!s || s->closed) return;
        if (!who) {
          s->Send(Failure(Op::Refused, Fail::BadTicket, "the session ticket was not accepted"));
          s->Close();
          return;
        }
        s->identity = *who;
        s->state = Session::State::Hello;
        Writer w(Op::RegionList);
        w.U16(static_cast<uint16_t>(1 + config_.peers.size()));
        // A relay on every address names the one this player reached it by.
        std::string host = config_.host;
        asio::error_code ec;
        if (host == "0.0.0.0" || host == "::") {
          auto local = s->socket_.local_endpoint(ec);
          if (!ec) host = local.address().to_string();
        }
        w.Text(config_.region).Text(host).U16(port);
        for (auto& p : config_.peers) w.Text(p.code).Text(p.host).U16(p.port);
        s->Send(w.Done());
      });
    });
    return true;
  }

  void Seat(const std::shared_ptr<Session>& s, const std::shared_ptr<Room>& room) {
    // A seat still held by this player (a connection that died without closing) gives way to the new one.
    for (auto& m : std::vector<std::shared_ptr<Session>>(room->members))
      if (m->identity == s->identity) m->Close();
    auto owner = room->owners.find(s->identity);
    if (owner == room->owners.end()) owner = room->owners.emplace(s->identity, room->nextActor++).first;
    s->actor = owner->second;
    s->room = room;
    room->members.push_back(s);
    uint8_t count = static_cast<uint8_t>(room->members.size());
    s->Send(Writer(Op::Joined).Text(room->name).I32(s->actor).U8(count).Done());
    std::string entered = Writer(Op::PlayerEntered).I32(s->actor).U8(count).Done();
    auto members = room->members;
    for (auto& m : members)
      if (m != s) m->Send(entered);
  }

  bool Joinable(const Room& room, const std::shared_ptr<Session>& s) const {
    if (!room.open || room.members.size() >= 2 || !room.Seats(s->identity)) return false;
    for (auto& m : room.members)
      if (m->identity == s->identity) return false;
    return true;
  }

  // The oldest room first: the player who has waited longest meets someone first.
  std::shared_ptr<Room> FindRandom(const std::shared_ptr<Session>& s, int32_t channel) {
    auto lobby = lobbies_.find(s->lobby);
    if (lobby == lobbies_.end()) return nullptr;
    for (auto& [seq, room] : lobby->second)
      if (room->visible && room->channel == channel && Joinable(*room, s)) return room;
    return nullptr;
  }

  void JoinRandom(const std::shared_ptr<Session>& s, int32_t channel) {
    if (auto room = FindRandom(s, channel)) {
      s->missedChannel.reset();
      Seat(s, room);
      return;
    }
    s->missedChannel = channel;
    s->Send(Failure(Op::JoinRandomFailed, Fail::NoMatch, "no match found"));
  }

  void Create(const std::shared_ptr<Session>& s, int32_t channel) {
    // Two players whose random joins crossed (each found no room, then each asks for a new one) would
    // sit in two rooms waiting for each other until both got the computer. The second of them takes
    // the seat the first one's new room offers, as its random join would have a moment later.
    bool afterMiss = s->missedChannel == channel;
    s->missedChannel.reset();
    if (afterMiss) {
      if (auto room = FindRandom(s, channel)) {
        Seat(s, room);
        return;
      }
    }
    auto room = std::make_shared<Room>();
    room->name = NewRoomName();
    room->lobby = s->lobby;
    room->channel = channel;
    room->seq = nextSeq_++;
    byName_[room->name] = room;
    lobbies_[room->lobby][room->seq] = room;
    s->Send(Writer(Op::Created).Text(room->name).Done());
    Seat(s, room);
  }

  void JoinByName(const std::shared_ptr<Session>& s, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end() || it->second->lobby != s->lobby) {
      s->Send(Failure(Op::JoinFailed, Fail::NoSuchGame, "no such room"));
      return;
    }
    auto& room = it->second;
    if (!room->open || !room->Seats(s->identity)) {
      s->Send(Failure(Op::JoinFailed, Fail::GameClosed, "the room is not open to this player"));
      return;
    }
    // A rejoin takes over the seat its own dead connection may still hold.
    size_t others = 0;
    for (auto& m : room->members)
      if (m->identity != s->identity) ++others;
    if (others >= 2) {
      s->Send(Failure(Op::JoinFailed, Fail::GameFull, "the room is full"));
      return;
    }
    Seat(s, room);
  }

  void LeaveRoom(const std::shared_ptr<Session>& s) {
    auto room = std::move(s->room);
    s->room.reset();
    if (!room) return;
    auto& m = room->members;
    m.erase(std::remove(m.begin(), m.end(), s), m.end());
    std::string left = Writer(Op::PlayerLeft).I32(s->actor).Done();
    auto others = m;
    for (auto& other : others) other->Send(left);
    if (m.empty()) {
      byName_.erase(room->name);
      auto lobby = lobbies_.find(room->lobby);
      if (lobby != lobbies_.end()) {
        lobby->second.erase(room->seq);
        if (lobby->second.empty()) lobbies_.erase(lobby);
      }
    }
  }

  RelayServer::Stats Snapshot() const {
    RelayServer::Stats st;
    st.connections = connections.load();
    st.rooms = rooms.load();
    st.events = events.load();
    st.closedBad = closedBad.load();
    st.closedIdle = closedIdle.load();
    return st;
  }

  void Count() {
    connections = sessions_.size();
    rooms = byName_.size();
  }

  RelayConfig config_;
  std::shared_ptr<TicketChecker> checker_;
  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::steady_timer sweep_;
  asio::thread_pool checks_;
  std::mt19937_64 rng_;
  Clock::time_point started_ = Clock::now();
  std::set<std::shared_ptr<Session>> sessions_;
  std::unordered_map<std::string, std::shared_ptr<Room>> byName_;
  std::unordered_map<std::string, std::map<uint64_t, std::shared_ptr<Room>>> lobbies_;
  uint64_t nextSeq_ = 1;
  uint16_t port = 0;
  std::atomic<size_t> connections{0}, rooms{0};
  std::atomic<uint64_t> events{0}, closedBad{0}, closedIdle{0};
};

void Session::Start() {
  lastFrame = Clock::now();
  // Sends try the socket at once (see Send); a full socket answers "would block" instead of waiting.
  asio::error_code ignore;
  socket_.non_blocking(true, ignore);
  Read();
}

void Session::Read() {
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(chunk_), [this, self](asio::error_code ec, size_t n) {
    if (ec || closed) {
      Close();
      return;
    }
    in_.append(chunk_.data(), n);
    size_t at = 0;
    while (in_.size() - at >= 4) {
      uint32_t len = eng::relay::FrameLength(reinterpret_cast<const unsigned char*>(in_.data() + at));
      if (len == 0 || len > eng::relay::kMaxFrame) {
        Close(true);
        return;
      }
      if (in_.size() - at - 4 < len) break;
      lastFrame = Clock::now();
      if (!server_.Handle(self, std::string_view(in_).substr(at + 4, len))) {
        Close(true);
        return;
      }
      at += 4 + len;
      if (closed) return;
    }
    in_.erase(0, at);
    server_.Count();
    Read();
  });
}

void Session::Send(std::string frame, bool reliable) {
  if (closed) return;
  if (!reliable && queued_ > server_.config_.unreliableDropBytes) return;
  if (queued_ + frame.size() > server_.config_.maxQueuedBytes) {
    // A reader this far behind would hold the room up for both players.
    server_.Log("closing a connection that does not read its events");
    Close(true);
    return;
  }
  if (!writing_ && out_.empty()) {
    // Nothing waits before this frame: it goes onto the socket now, in this turn of the loop, rather
    // than after every other connection's pending work. Only what the socket cannot take now waits.
    asio::error_code ec;
    size_t n = socket_.write_some(asio::buffer(frame), ec);
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
      Close();
      return;
    }
    if (ec) n = 0;
    if (n == frame.size()) return;
    frame.erase(0, n);
  }
  queued_ += frame.size();
  out_.push_back(std::move(frame));
  if (!writing_) WriteNext();
}

void Session::WriteNext() {
  if (out_.empty() || closed) {
    writing_ = false;
    return;
  }
  writing_ = true;
  // Everything queued goes out in one write: a busy room costs one system call per turn, not per event.
  batch_.clear();
  while (!out_.empty() && batch_.size() < 64) {
    batch_.push_back(std::move(out_.front()));
    out_.pop_front();
  }
  buffers_.clear();
  for (auto& f : batch_) buffers_.emplace_back(asio::buffer(f));
  auto self = shared_from_this();
  asio::async_write(socket_, buffers_, [this, self](asio::error_code ec, size_t) {
    if (closed) {
      writing_ = false;
      Shut();
      return;
    }
    if (ec) {
      Close();
      return;
    }
    for (auto& f : batch_) queued_ -= f.size();
    batch_.clear();
    WriteNext();
  });
}

void Session::Shut() {
  asio::error_code ignore;
  if (linger_) linger_->cancel();
  if (!socket_.is_open()) return;
  socket_.shutdown(tcp::socket::shutdown_both, ignore);
  socket_.close(ignore);
}

void Session::Close(bool bad) {
  if (closed) return;
  closed = true;
  if (bad) ++server_.closedBad;
  auto self = shared_from_this();
  server_.LeaveRoom(self);
  // The frames already handed over (a refusal, say) still reach the reader: a write on its way ends by
  // closing the socket, and otherwise the sending side is shut now (the peer reads the end after them).
  // Closing outright with unread input could reset the connection and lose them. A reader that never
  // takes them loses the socket a moment later anyway.
  if (!writing_) {
    asio::error_code ignore;
    socket_.shutdown(tcp::socket::shutdown_send, ignore);
  }
  linger_ = std::make_unique<asio::steady_timer>(socket_.get_executor(), std::chrono::milliseconds(500));
  linger_->async_wait([self](asio::error_code) { self->Shut(); });
  server_.Forget(self);
  server_.Count();
}

RelayServer::RelayServer(RelayConfig config, std::shared_ptr<TicketChecker> checker)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(checker))) {}

RelayServer::~RelayServer() { Stop(); }

bool RelayServer::Start(std::string* error) {
  if (!impl_->Listen(error)) return false;
  port_ = impl_->port;
  thread_ = std::thread([this] { impl_->Run(); });
  return true;
}

void RelayServer::Stop() {
  if (!thread_.joinable()) return;
  impl_->Stop();
  thread_.join();
  impl_->checks_.join();
}

RelayServer::Stats RelayServer::stats() const { return impl_->Snapshot(); }

}  // namespace relay
