/*
 * Stands between the game and a match transport: Update() pumps the transport, whose events and
 * road steps come back through OnEvent() and OnRoad(). Joining a new room starts workThread(),
 * which makes sure both sides hear each other, swaps their match data and settles who goes first,
 * or falls back to the computer opponent. Battle data is queued for the game to poll, and control
 * events go to _callback, or partly to seatControl on a simulated seat. Event handlers and the
 * coroutine share the handshake flags, so the order in which those are raised and lowered matters.
 */
#include "online/VZ/PhotonManager.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/VZ/PhotonClient.h"

namespace VZ {

eng::Handle<PhotonManager> PhotonManager::_instance;

// Creates the object on first use, and again after it was destroyed, since OnDestroy() empties the
// handle.
PhotonManager* PhotonManager::Instance() {
  if (PhotonManager* p = _instance.get()) return p;
  auto* go = eng::GameObject::Create("PhotonManager");
  auto* p = go->AddComponent<PhotonManager>();
  _instance = p;
  return p;
}

PhotonManager* PhotonManager::CreateSeat(eng::GameObject* parent, const std::string& name) {
  PhotonManager* p = nullptr;
  {
    // Marked as a seat before it wakes, so it never takes the run's place.
    eng::World::ConstructionScope scope;
    auto* go = eng::GameObject::Create(name, parent);
    p = go->AddComponent<PhotonManager>();
    p->seat_ = true;
  }
  return p;
}

PhotonManager::PhotonManager() = default;

void PhotonManager::Awake() {
  if (seat_) return;
  // A second instance that is not a seat removes itself, so the first one keeps its transport and
  // its match.
  if (PhotonManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void PhotonManager::OnDestroy() {
  // The transport is shared and may outlive this component, while its callbacks capture this; left
  // in place they would call into a destroyed object.
  if (transport_) {
    transport_->onEvent = nullptr;
    transport_->onRoad = nullptr;
  }
  if (_instance.get() == this) _instance = nullptr;
}

void PhotonManager::SetTransport(std::shared_ptr<MatchTransport> transport) {
  // The old transport is detached first, since another owner may still be pumping it.
  if (transport_) {
    transport_->onEvent = nullptr;
    transport_->onRoad = nullptr;
  }
  transport_ = std::move(transport);
  if (transport_) {
    transport_->onEvent = [this](uint8_t code, const std::string& data) { OnEvent(code, data); };
    transport_->onRoad = [this](MatchTransport::Road step) { OnRoad(step); };
  }
}

void PhotonManager::Update() { Service(); }

void PhotonManager::Service() {
  if (transport_) transport_->Service();
}

// A queue set on this object wins over GameManager's; with neither, received data is dropped.
std::deque<std::string>* PhotonManager::Queue() const {
  if (queue_) return queue_;
  GameManager* gm = GameManager::Instance();
  return gm ? &gm->QueueData : nullptr;
}

void PhotonManager::OnEvent(uint8_t code, const std::string& data) {
  _pingTimer = 0;
  switch (code) {
    case SYNCHRO:
      synchro(data);
      return;
    case DATA: {
      auto* q = Queue();
      if (!q) return;
      // When the queue is full the newest message is lost and the waiting ones stay. The warning
      // appears for the first loss only, while dropped_ counts on.
      if (q->size() >= kMaxQueued) {
        if (dropped_++ == 0) eng::Log::Warning("PhotonManager - the received queue is full; messages are dropped");
        return;
      }
      q->push_back(data);
      return;
    }
    case READY_FOR_START:
      // The match is made: nobody else may find the room at random, but a paused player can rejoin it.
      if (transport_) transport_->HideRoom();
      _callback.readyForStart();
      return;
    case CONNECT_CHECK:
      _isRecvCheck = true;
      return;
    case CONNECT_SUCCESS:
      _isRecvCheckSuccess = true;
      return;
    case REQUEST_CONTINUE:
      // This control and the three after it act on the run's own battle and rejoin, so a seat
      // hands them to seatControl, or ignores them when none is set.
      if (!seat_)
        _callback.request_Continue();
      else if (seatControl)
        seatControl(code, data);
      return;
    case REQUEST_CONTINUE_DATA:
      if (!seat_)
        _callback.request_Continue_Data(data);
      else if (seatControl)
        seatControl(code, data);
      return;
    case CONTINUE_COMPLETE:
      if (!seat_)
        _callback.continue_Complete();
      else if (seatControl)
        seatControl(code, data);
      return;
    case REQUEST_READY:
      if (!seat_)
        _callback.request_Ready();
      else if (seatControl)
        seatControl(code, data);
      return;
    default:
      return;  // 1, 3, 4, 5 and everything above 12 mean nothing on receipt
  }
}

void PhotonManager::OnRoad(MatchTransport::Road step) {
  // A simulated device's seat runs its own start-up; it only carries events.
  if (seat_) return;
  switch (step) {
    case MatchTransport::Road::JoinedNewRoom:
      rejoining_ = false;
      startThread();
      return;
    case MatchTransport::Road::JoinedRejoin:
      // No handshake on this road: the opponent answers the request from its running battle.
      sendContinueRequest();
      return;
    case MatchTransport::Road::JoinByNameFailed:
      _callback.joinRoomFailed();
      return;
    case MatchTransport::Road::LeftRoom:
      // Leaving a room ends the handshake and the connection too, so the next match starts with a
      // new one.
      _threadType = THREAD_NONE;
      _threadEnd = true;
      disconnect();
      return;
    case MatchTransport::Road::Unreachable:
      eng::Log::Warning("PhotonManager - no relay could be reached for the match");
      // A failed rejoin is flagged for the game, a new match turns to the computer opponent, and
      // with neither under way the warning is all that happens.
      if (rejoining_) {
        if (GameManager* gm = GameManager::Instance()) gm->isRejoinFaild = true;
      } else if (!_myData.empty()) {
        // Nobody to play with: the computer opponent, as when no one answers in time.
        _threadEnd = true;
        _callback.setAIMatch();
      }
      return;
  }
}

void PhotonManager::connect(const std::string& data) {
  // Stored before connecting, because the handshake sends it later and OnRoad() takes a non-empty
  // value as a match being sought.
  _myData = data;
  rejoining_ = false;
  if (!transport_ || !transport_->Connect()) {
    eng::Log::Warning("PhotonManager - no match connection; the computer opponent plays");
    _callback.setAIMatch();
  }
}

void PhotonManager::startThread() {
  // Lowered so that checks heard in an earlier room do not count as answers in this one.
  _threadEnd = false;
  _isRecvCheck = false;
  _isRecvCheckSuccess = false;
  _threadType = THREAD_CONNECT;
  // One handshake per room: a routine of an earlier room must not tick along with the new one.
  if (hasThread_) StopCoroutine(thread_);
  thread_ = StartCoroutine(workThread());
  hasThread_ = true;
}

void PhotonManager::endThread() {
  _threadType = THREAD_NONE;
  _threadEnd = true;
}

// Ticks every 0.1 s. The connect stage acts on each 11th tick, about every 1.1 s, and gives up in
// its 11th round without success: 121 ticks, or about 12 s. The next stage waits until both sides'
// data is there.
eng::Routine PhotonManager::workThread() {
  int pingSendTimer = 0;
  int matchDelay = 0;
  for (;;) {
    if (_threadEnd) break;
    co_await eng::WaitForSeconds{0.1f};
    if (_threadType == THREAD_CONNECT) {
      if (++pingSendTimer < 11) continue;
      pingSendTimer = 0;
      // A side that has heard the success still sends one of its own before it moves on. Without
      // it, the opponent could wait in this stage until it gives up.
      if (_isRecvCheck || _isRecvCheckSuccess)
        sendConnectSuccess();
      else
        sendConnectCheck();
      if (_isRecvCheckSuccess) {
        eng::Log::Info("PhotonManager - recvCheckSuccess set false");
        _isRecvCheck = _isRecvCheckSuccess = false;
        sendMyInfo(_myData);
        _threadType = THREAD_MAPSELECT;
        eng::Log::Info("PhotonManager - _isRecvCheckSuccess");
      } else {
        eng::Log::Info("PhotonManager - matching delay : {0}", matchDelay);
        if (++matchDelay >= 11) {
          _isRecvCheck = _isRecvCheckSuccess = false;
          matchDelay = 0;
          // The flag is tested at the top of the loop, so the room is still left and the computer
          // opponent chosen before the coroutine ends.
          _threadEnd = true;
          leaveRoom();
          _callback.setAIMatch();
        }
      }
    } else if (_threadType == THREAD_MAPSELECT) {
      _pingTimer = 0;
      eng::Log::Info("PhotonManager - mapSelect : {0} , {1}", _isReceivedInfo ? "True" : "False",
                     _isSendInfo ? "True" : "False");
      // The opponent's data may arrive while this side is still in the connect stage;
      // _isReceivedInfo remembers it until this test.
      if (_isReceivedInfo && _isSendInfo) checkGameStart();
    } else {
      // Once checkGameStart() has set THREAD_INGAME, the next tick lands here and ends the loop.
      _threadType = THREAD_NONE;
      _threadEnd = true;
    }
  }
  hasThread_ = false;
}

// Gives up the search at once, with the same ending as the timeout in workThread().
void PhotonManager::SetAi() {
  _isRecvCheck = false;
  _isRecvCheckSuccess = false;
  _threadEnd = true;
  leaveRoom();
  _callback.setAIMatch();
}

void PhotonManager::sendMyInfo(const std::string& myData) {
  if (myData.empty()) {
    eng::Log::Info("PhotonManager - myData is null");
    return;
  }
  // Despite the name these bytes are a fresh random draw on each call, used to settle who goes
  // first.
  for (auto& b : _myUserLevel) b = static_cast<uint8_t>(eng::Random::Range(0, 128));
  eng::Log::Info("PhotonManager - myLevel {0} {1} {2} {3}", int(_myUserLevel[0]), int(_myUserLevel[1]),
                 int(_myUserLevel[2]), int(_myUserLevel[3]));
  // The explicit length keeps zero bytes in the prefix. Match data of 10 characters makes a
  // payload of 14 bytes.
  std::string payload(reinterpret_cast<const char*>(_myUserLevel), 4);
  payload += myData;
  eng::Log::Info("PhotonManager - send myinfo");
  if (transport_) transport_->Send(SYNCHRO, payload, true);
  _isSendInfo = true;
  _threadType = THREAD_MAPSELECT;
}

void PhotonManager::synchro(const std::string& data) {
  if (data.size() < 4) return;
  // The limit applies to the match data alone, without the four bytes in front.
  if (data.size() > 4 + kMaxMatchData) {
    eng::Log::Warning("PhotonManager - oversized match data from the opponent is dropped");
    return;
  }
  // Kept with its four-byte prefix, which checkGameStart() cuts off once the draw is decided.
  _enemyData = data;
  for (int i = 0; i < 4; ++i) _enemyUserLevel[i] = static_cast<uint8_t>(data[i]);
  _isReceivedInfo = true;
  eng::Log::Info("PhotonManager - enemyLevel {0} {1} {2} {3}", int(_enemyUserLevel[0]), int(_enemyUserLevel[1]),
                 int(_enemyUserLevel[2]), int(_enemyUserLevel[3]));
}

// The first byte that differs decides: 5, 90, 1, 1 against 5, 20, 127, 127 gives -1, as 90 beats
// 20. The opponent compares the same bytes the other way round and gets 1, so the two sides agree.
int PhotonManager::checkUserLevel() const {
  for (int i = 0; i < 4; ++i) {
    if (_myUserLevel[i] > _enemyUserLevel[i]) return -1;
    if (_myUserLevel[i] < _enemyUserLevel[i]) return 1;
  }
  return 0;
}

void PhotonManager::checkGameStart() {
  int result = checkUserLevel();
  if (result == 0) {
    // Both sides see the same tie, so both draw and send again. The flags go down first because
    // sendMyInfo() raises _isSendInfo, which would otherwise be lost.
    _isSendInfo = _isReceivedInfo = false;
    eng::Log::Info("PhotonManager - checkgamestart sendmyinfo");
    sendMyInfo(_myData);
    return;
  }
  _enemyData = _enemyData.substr(4);
  _isSendInfo = _isReceivedInfo = false;
  _threadType = THREAD_INGAME;
  eng::Log::Info("PhotonManager - gamestart checkgamestart {0}", result);
  _callback.gameStart(result < 0, _myData, _enemyData);
}

// The code is repeated as a one-byte payload because PhotonClient drops events with empty data.
void PhotonManager::SendByte(uint8_t code) {
  if (transport_) transport_->Send(code, std::string(1, static_cast<char>(code)), true);
}

void PhotonManager::readyForStart() { SendByte(READY_FOR_START); }
void PhotonManager::sendConnectCheck() { SendByte(CONNECT_CHECK); }
void PhotonManager::sendConnectSuccess() { SendByte(CONNECT_SUCCESS); }
void PhotonManager::sendContinueRequest() { SendByte(REQUEST_CONTINUE); }
void PhotonManager::checkSendRequestReady() { SendByte(REQUEST_READY); }
void PhotonManager::sendPing() { SendByte(PING); }
void PhotonManager::giveup() { SendByte(GIVEUP); }
void PhotonManager::clearGame() { SendByte(CLEAR); }
void PhotonManager::failGame() { SendByte(FAIL); }

// Host is known to PhotonClient alone; over another transport, such as the loopback, this is
// false.
bool PhotonManager::isHost() const {
  auto* c = dynamic_cast<const PhotonClient*>(transport_.get());
  return c && c->IsHost();
}

void PhotonManager::sendData(uint8_t eventCode, const std::string& data, bool reliable) {
  if (!transport_ || !transport_->IsConnectedToMaster() || data.empty()) return;
  transport_->Send(eventCode, data, reliable);
}

bool PhotonManager::isMatching() const { return transport_ && transport_->IsMatching(); }

bool PhotonManager::isConnected() const { return transport_ && transport_->IsConnectedToMaster(); }

float PhotonManager::GetPhotonNetworkTime() const {
  double t = transport_ ? transport_->NetworkTime() : 0;
  return t < 0 ? 0.0f : static_cast<float>(t);
}

void PhotonManager::leaveRoom() {
  if (!isConnected()) return;
  eng::Log::Info("PhotonManager - call leaveRoom");
  transport_->LeaveRoom();
  // The stored room belongs to the run's own match, so a seat leaving its room must not erase it.
  if (!seat_) eng::PlayerPrefs::SetString(ROOM_NAME, "");
}

void PhotonManager::disconnect() {
  if (transport_) transport_->Disconnect();
}

void PhotonManager::continueConnect() {
  GameManager* gm = GameManager::Instance();
  std::string room = eng::PlayerPrefs::GetString(ROOM_NAME, "");
  if (room.empty()) {
    if (gm) gm->isRejoinFaild = true;
    return;
  }
  // Raised before Rejoin(), because OnRoad() uses it to tell a failed rejoin from a failed new
  // match.
  rejoining_ = true;
  // A rejoin never runs the handshake; one left over from the interrupted room must not pick the
  // computer opponent in the middle of it.
  endThread();
  if (transport_ && transport_->Rejoin(room)) return;
  // Failing at once sends the player back to the lobby now, instead of after the loading scene's wait.
  eng::Log::Warning("PhotonManager - no match connection can rejoin room {0}", room);
  if (gm) gm->isRejoinFaild = true;
}

}  // namespace VZ
