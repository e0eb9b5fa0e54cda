/*
 * Walks the relay's connection road step by step, driven by the frames that arrive. OpenRoad()
 * connects and says hello, the region list starts the pings, FinishPings() picks the quickest
 * region, and reaching its master leads to a random join, a new room or a rejoin by name.
 * Service() polls the connections and watches the ping deadline. The relay's answers raise the
 * flags and fill roomName_, while OpenRoad(), Disconnect() and OnDisconnected() clear them. The
 * room name in the preferences outlives the connection, and a rejoin reads it.
 */
#include "online/VZ/PhotonClient.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/RelayWire.h"
#include "engine/prefs/PlayerPrefs.h"

namespace VZ {

using eng::relay::Op;
using eng::relay::Reader;
using eng::relay::Writer;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Preference key of the room to rejoin: written when a room is created or joined, emptied when
// either fails.
constexpr const char* kRoomName = "RoomName";
// Pings that have not come back by then count as unreachable regions.
constexpr auto kPingWait = std::chrono::milliseconds(1500);
// The relay closes connections that stay silent for 10 s; this keeps an idle match alive.
constexpr auto kKeepAlive = std::chrono::seconds(2);

}  // namespace

// Each client copies these settings when it is constructed, so later changes reach only clients
// built afterwards.
PhotonClient::Settings& PhotonClient::settings() {
  static Settings s;
  return s;
}

PhotonClient::PhotonClient() : PhotonClient(settings()) {}

PhotonClient::PhotonClient(Settings s) : cfg_(std::move(s)) {
  nickname_ = "usr" + std::to_string(eng::Random::Range(0, 100));
}

PhotonClient::~PhotonClient() {
  if (conn_) conn_->Close();
}

void PhotonClient::log(const std::string& text) const { eng::Log::Info("PhotonClient - {0}", text); }

// With _isContinue down, reaching the master asks for a random room instead of the stored one.
// PVP_Host goes up again in createRoom(), if no random room was free.
void PhotonClient::connect() {
  if (GameManager* gm = GameManager::Instance()) gm->PVP_Host = false;
  _isHost = false;
  log("connect");
  _isContinue = false;
  OpenRoad(cfg_.host, cfg_.port);
}

void PhotonClient::connect(bool isContinue) {
  _isHost = false;
  _isContinue = isContinue;
  OpenRoad(cfg_.host, cfg_.port);
}

bool PhotonClient::Rejoin(const std::string& roomName) {
  (void)roomName;  // the road reads "RoomName" when it reaches the master
  _isContinue = true;
  _isHost = false;
  OpenRoad(cfg_.host, cfg_.port);
  return true;
}

// Drops what belonged to the previous connection, including both actor ids and the clock, before
// opening the next. The address is a parameter because the best region may live on another relay
// than cfg_ names.
void PhotonClient::OpenRoad(const std::string& host, uint16_t port) {
  if (conn_) conn_->Close();
  _isConnectedToMaster = _isMatching = false;
  reachedMaster_ = false;
  hasServerTime_ = false;
  roomName_.clear();
  myActor_ = opponentActor_ = 0;
  probes_.clear();
  pinging_ = false;
  conn_ = std::make_unique<eng::RelayConnection>();
  eng::RelayConnection* c = conn_.get();
  c->onOpen = [this, c] {
    log("OnConnected");
    // Asked for at each opening, so the hello to a second relay carries whatever ticket the
    // callback gives then.
    std::string ticket = cfg_.ticket ? cfg_.ticket() : std::string();
    c->Send(Writer(Op::Hello).Text(cfg_.appId).Text(cfg_.appVersion).Text(nickname_).Text(ticket).Done());
    lastPing_ = SteadyClock::now();
  };
  c->onFrame = [this](std::string_view body) { OnFrame(body); };
  c->onClosed = [this](const std::string& why) { OnDisconnected(why); };
  c->Open(host, port);
}

void PhotonClient::Road(MatchTransport::Road step) {
  if (onRoad) onRoad(step);
}

// A case that reads its frame fully returns; a break means the frame was malformed and leads to
// the disconnect at the end. Each case checks r.ok() after its reads and before it changes any
// state, so a truncated frame cannot leave half an update behind.
void PhotonClient::OnFrame(std::string_view body) {
  Reader r(body);
  Op op = r.op();
  switch (op) {
    case Op::RegionList: {
      std::vector<Probe> regions;
      uint16_t n = r.U16();
      // At most 64 regions are read: of a list of 70 the first 64 are used. An empty list counts
      // as malformed.
      for (uint16_t i = 0; i < n && i < 64; ++i) {
        Probe p;
        p.code = r.Text();
        p.host = r.Text();
        p.port = r.U16();
        regions.push_back(std::move(p));
      }
      if (!r.ok() || regions.empty()) break;
      if (switching_) {
        // Already at the best region's relay: straight to its master.
        switching_ = false;
        ConnectMaster(bestRegion_);
        return;
      }
      log("OnRegionListReceived");
      OnRegionList(std::move(regions));
      return;
    }
    case Op::Pong: {
      uint32_t nonce = r.U32();
      if (!r.ok()) break;
      for (auto& p : probes_) {
        // Only regions without a connection of their own are answered here. Keep-alive pings carry
        // nonce 0 while probes are numbered from 1, so a keep-alive's answer matches no probe.
        if (!p.conn && !p.done && p.nonce == nonce) {
          p.rtt = std::chrono::duration<double>(SteadyClock::now() - p.sent).count();
          p.done = true;
        }
      }
      return;
    }
    case Op::ConnectedToMaster:
      if (!r.ok()) break;
      log("OnConnectedToMaster");
      _isConnectedToMaster = true;
      reachedMaster_ = true;
      // The clock is asked for at this point; until the answer comes, GetPhotonNetworkTime()
      // returns 0.
      conn_->Send(Writer(Op::TimeSync).Done());
      if (_isContinue) {
        joinRoom(eng::PlayerPrefs::GetString(kRoomName, ""));
      } else {
        _isHost = true;
        // Without a channel callback channel 1 is used, here and in createRoom(), so the join and
        // the creation that may follow it agree.
        int channel = cfg_.channel ? cfg_.channel() : 1;
        conn_->Send(Writer(Op::JoinRandom).I32(channel).U8(2).Done());
      }
      return;
    case Op::JoinRandomFailed: {
      int32_t code = r.I32();
      std::string msg = r.Text();
      if (!r.ok()) break;
      log("OnJoinRandomFailed " + std::to_string(code) + " - " + msg);
      createRoom();
      return;
    }
    case Op::Created: {
      std::string name = r.Text();
      if (!r.ok()) break;
      log("OnCreatedRoom");
      eng::PlayerPrefs::SetString(kRoomName, name);
      return;
    }
    case Op::CreateFailed: {
      int32_t code = r.I32();
      std::string msg = r.Text();
      if (!r.ok()) break;
      log("OnCreateRoomFailed " + std::to_string(code) + " - " + msg);
      _isHost = false;
      eng::PlayerPrefs::SetString(kRoomName, "");
      Disconnect();
      return;
    }
    case Op::Joined: {
      std::string name = r.Text();
      int32_t actor = r.I32();
      int count = r.U8();
      if (!r.ok()) break;
      log("OnJoinedRoom : " + std::to_string(count));
      roomName_ = name;
      myActor_ = actor;
      eng::PlayerPrefs::SetString(kRoomName, name);
      // roomName_ must be set before this call: on a rejoin the facade sends its request from
      // inside it, and sendData() drops events while the name is empty.
      Road(_isContinue ? Road::JoinedRejoin : Road::JoinedNewRoom);
      // The count includes this player: 1 means waiting alone, 2 means the opponent is already
      // seated.
      if (count < 2)
        _isHost = true;
      else
        _isMatching = true;
      return;
    }
    case Op::JoinFailed: {
      int32_t code = r.I32();
      std::string msg = r.Text();
      if (!r.ok()) break;
      log("OnJoinRoomFailed " + std::to_string(code) + " - " + msg);
      eng::PlayerPrefs::SetString(kRoomName, "");
      Road(Road::JoinByNameFailed);
      return;
    }
    case Op::PlayerEntered: {
      int32_t actor = r.I32();
      int count = r.U8();
      if (!r.ok()) break;
      log("OnPlayerEnteredRoom");
      // The first opponent of the room stays the only one whose events count (a rejoin keeps its id).
      if (opponentActor_ == 0) opponentActor_ = actor;
      if (count > 1) _isMatching = true;
      return;
    }
    case Op::PlayerLeft: {
      // The id is read just to check the frame. opponentActor_ is kept, so the same player is
      // heard again after a return.
      r.I32();
      if (!r.ok()) break;
      _isMatching = false;
      log("OnPlayerLeftRoom");
      return;
    }
    case Op::Left:
      if (!r.ok()) break;
      _isHost = false;
      roomName_.clear();
      log("OnLeftRoom");
      Road(Road::LeftRoom);
      return;
    case Op::Event: {
      uint8_t code = r.U8();
      int32_t sender = r.I32();
      std::string payload = r.Blob();
      if (!r.ok()) break;
      if (sender == myActor_) return;
      // The join answer does not name the opponent, so a player who enters an occupied room learns
      // the id from the first foreign event.
      if (opponentActor_ == 0) opponentActor_ = sender;
      if (sender != opponentActor_) {
        eng::Log::Warning("PhotonClient - an event from actor {0}, who is not this room's opponent, is dropped",
                          sender);
        return;
      }
      ++heard_;
      if (onEvent) onEvent(code, payload);
      return;
    }
    case Op::Time: {
      uint32_t ms = r.U32();
      if (!r.ok()) break;
      serverMs_ = ms;
      serverMsAt_ = SteadyClock::now();
      hasServerTime_ = true;
      return;
    }
    case Op::Refused: {
      int32_t code = r.I32();
      std::string msg = r.Text();
      if (!r.ok()) break;
      eng::Log::Warning("PhotonClient - the relay refused: {0} ({1})", msg, code);
      // Closed before the step is reported, so the facade reacts with the flags already lowered.
      Disconnect();
      Road(Road::Unreachable);
      return;
    }
    default:
      break;
  }
  // What the relay should never send ends the connection rather than be half-read.
  eng::Log::Warning("PhotonClient - a malformed frame from the relay (op {0})", static_cast<int>(op));
  Disconnect();
  if (!reachedMaster_) Road(Road::Unreachable);
}

// Sends one ping per region. The relay this client already talks to is measured over the main
// connection, and its answer arrives in OnFrame().
void PhotonClient::OnRegionList(std::vector<Probe> regions) {
  probes_ = std::move(regions);
  pinging_ = true;
  pingStarted_ = SteadyClock::now();
  for (auto& p : probes_) {
    p.nonce = nonce_++;
    p.sent = SteadyClock::now();
    if (p.host == cfg_.host && p.port == cfg_.port) {
      conn_->Send(Writer(Op::Ping).U32(p.nonce).Done());
      continue;
    }
    // Other regions are pinged over connections of their own, closed once they answered.
    p.conn = std::make_unique<eng::RelayConnection>();
    // The callbacks hold a pointer into probes_, so the vector must not grow or be reordered while
    // these connections live. It is filled completely before this loop starts.
    Probe* probe = &p;
    p.conn->onOpen = [probe] {
      // The clock restarts once the connection is open, so the time spent connecting does not
      // count against the region.
      probe->sent = SteadyClock::now();
      probe->conn->Send(Writer(Op::Ping).U32(probe->nonce).Done());
    };
    p.conn->onFrame = [probe](std::string_view body) {
      Reader r(body);
      if (r.op() == Op::Pong && r.U32() == probe->nonce && r.ok() && !probe->done) {
        probe->rtt = std::chrono::duration<double>(SteadyClock::now() - probe->sent).count();
        probe->done = true;
      }
    };
    // A region that closes unanswered is done with rtt still -1: it cannot be chosen, but it no
    // longer holds up the others.
    p.conn->onClosed = [probe](const std::string&) { probe->done = true; };
    p.conn->connectTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(kPingWait);
    p.conn->Open(p.host, p.port);
  }
}

// Picks the lowest round trip among the regions that answered: with 0.040, 0.025 and -1 the second
// wins. On a tie the one listed first stays.
void PhotonClient::FinishPings() {
  pinging_ = false;
  const Probe* best = nullptr;
  for (auto& p : probes_)
    if (p.rtt >= 0 && (!best || p.rtt < best->rtt)) best = &p;
  if (!best) {
    eng::Log::Warning("PhotonClient - no region answered its ping");
    Disconnect();
    Road(Road::Unreachable);
    return;
  }
  bestRegion_ = best->code;
  log("best region : " + best->code);
  log("connection : Tcp");
  // Copied out because best points into probes_, which is cleared below.
  std::string host = best->host;
  uint16_t port = best->port;
  bool here = host == cfg_.host && port == cfg_.port;
  probes_.clear();
  if (here) {
    ConnectMaster(bestRegion_);
    return;
  }
  // The best region has a relay of its own: say hello there, then connect to its master.
  bool cont = _isContinue;
  // The mode is carried over to the new relay. With switching_ up, that relay's region list leads
  // straight to ConnectMaster() instead of another round of pings.
  OpenRoad(host, port);
  _isContinue = cont;
  switching_ = true;
}

void PhotonClient::ConnectMaster(const std::string& code) {
  if (conn_) conn_->Send(Writer(Op::ConnectMaster).Text(code).Done());
}

void PhotonClient::joinRoom(const std::string& roomName) {
  log("joinRoom : " + roomName);
  if (roomName.empty()) {
    Disconnect();
    return;
  }
  _isHost = true;
  conn_->Send(Writer(Op::JoinByName).Text(roomName).Done());
}

void PhotonClient::createRoom() {
  _isHost = true;
  if (GameManager* gm = GameManager::Instance()) gm->PVP_Host = true;
  int channel = cfg_.channel ? cfg_.channel() : 1;
  conn_->Send(Writer(Op::CreateRoom).I32(channel).U8(2).Done());
}

// An event that fails the check is dropped without a log line, and eventsSent() does not count it.
void PhotonClient::sendData(uint8_t eventCode, const std::string& data, bool reliable) {
  // Outside a room nobody could hear it, and the relay takes events only from a seated player.
  if (data.empty() || !conn_ || roomName_.empty() || data.size() > eng::relay::kMaxPayload) return;
  conn_->Send(Writer(Op::RaiseEvent).U8(eventCode).U8(reliable ? 1 : 0).Blob(data).Done());
  ++sent_;
}

void PhotonClient::HideRoom() {
  if (conn_ && !roomName_.empty()) conn_->Send(Writer(Op::SetRoomFlags).U8(0).Done());
}

// Extends the relay's last reading by the local time passed since, wrapped at 2^32 ms. A reading
// of 4294967000 taken 500 ms ago gives 4294967500, which wraps to 204 ms, or 0.204 s.
float PhotonClient::GetPhotonNetworkTime() const {
  if (!hasServerTime_) return 0;
  double ms = serverMs_ + std::chrono::duration<double, std::milli>(SteadyClock::now() - serverMsAt_).count();
  return static_cast<float>(std::fmod(ms, 4294967296.0) / 1000.0);
}

// This only asks. roomName_ is cleared when the relay answers with Left, so the connection has to
// stay open until then.
void PhotonClient::LeaveRoom() {
  if (conn_) conn_->Send(Writer(Op::Leave).Done());
}

// conn_ is closed but not destroyed, because this can run inside one of its own callbacks, as when
// OnFrame() meets a refusal. reachedMaster_ is left as it is, since OnFrame() still reads it
// afterwards.
void PhotonClient::Disconnect() {
  bool was = conn_ && conn_->state() != eng::RelayConnection::State::Closed;
  if (conn_) conn_->Close();
  probes_.clear();
  pinging_ = switching_ = false;
  if (was || _isConnectedToMaster) log("OnDisconnected");
  _isHost = _isConnectedToMaster = _isMatching = false;
  roomName_.clear();
}

// A connection lost before the master was reached is reported as Unreachable; a later loss just
// lowers the flags, without a road step.
void PhotonClient::OnDisconnected(const std::string& why) {
  log("OnDisconnected");
  eng::Log::Warning("PhotonClient - {0}", why);
  bool reached = reachedMaster_;
  roomName_.clear();
  probes_.clear();
  pinging_ = switching_ = false;
  _isHost = _isConnectedToMaster = _isMatching = false;
  if (!reached) Road(Road::Unreachable);
}

void PhotonClient::Service() {
  // Polled first, since a frame handled here can fill probes_ or clear it.
  if (conn_) conn_->Poll();
  if (pinging_) {
    bool all = true;
    for (auto& p : probes_) {
      if (p.conn) {
        p.conn->Poll();
        // Closed after Poll() has returned, not inside the callback that set done. The probe
        // itself stays in the vector for FinishPings().
        if (p.done && p.conn) p.conn->Close();
      }
      all = all && p.done;
    }
    // If two regions answer within 50 ms and a third stays silent, the choice is made after 1.5 s,
    // between those two.
    if (all || SteadyClock::now() - pingStarted_ > kPingWait) FinishPings();
  }
  // lastPing_ moves on opening and here, not with other traffic, so a ping goes out about every 2
  // s even while events flow.
  if (conn_ && conn_->state() == eng::RelayConnection::State::Open && SteadyClock::now() - lastPing_ > kKeepAlive) {
    lastPing_ = SteadyClock::now();
    conn_->Send(Writer(Op::Ping).U32(0).Done());
  }
}

}  // namespace VZ
