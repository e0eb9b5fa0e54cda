#include "online/VZ/PhotonManager.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace VZ {

eng::Handle<PhotonManager> PhotonManager::_instance;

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

void PhotonManager::Awake() {
  if (seat_) return;
  if (PhotonManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void PhotonManager::OnDestroy() {
  if (transport_) transport_->onEvent = nullptr;
  if (_instance.get() == this) _instance = nullptr;
}

void PhotonManager::SetTransport(std::shared_ptr<PhotonTransport> transport) {
  if (transport_) transport_->onEvent = nullptr;
  transport_ = std::move(transport);
  if (transport_) transport_->onEvent = [this](uint8_t code, const std::string& data) { OnEvent(code, data); };
}

void PhotonManager::Update() { Service(); }

void PhotonManager::Service() {
  if (transport_) transport_->Service();
}

std::deque<std::string>* PhotonManager::Queue() const {
  if (queue_) return queue_;
  GameManager* gm = GameManager::Instance();
  return gm ? &gm->QueueData : nullptr;
}

void PhotonManager::OnEvent(uint8_t code, const std::string& data) {
  if (code != DATA) return;
  auto* q = Queue();
  if (!q) return;
  if (q->size() >= kMaxQueued) {
    if (dropped_++ == 0) eng::Log::Warning("PhotonManager - the received queue is full; messages are dropped");
    return;
  }
  q->push_back(data);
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
  if (transport_ && transport_->Rejoin(room)) return;
  // Failing at once sends the player back to the lobby now, instead of after the loading scene's wait.
  eng::Log::Warning("PhotonManager - no match connection can rejoin room {0}", room);
  if (gm) gm->isRejoinFaild = true;
}

}  // namespace VZ
