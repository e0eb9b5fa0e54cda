/*
 * Sends and collects the rejoin snapshot as a series of texts, the first of which is the count of
 * those that follow. On the sending side SetPush fills the queue and PushStart runs the routine
 * that empties it; on the other side Receive takes one text per call and hands the result to
 * GameManager. Both sides share one state, which clear() resets at the end of a series.
 */
#include "online/PhotonContinue.h"

#include "core/Def.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "online/VZ/PhotonManager.h"

eng::Handle<PhotonContinue> PhotonContinue::_instance;

PhotonContinue* PhotonContinue::Instance() {
  if (PhotonContinue* p = _instance.get()) return p;
  auto* go = eng::GameObject::Create("PhotonContinue");
  auto* p = go->AddComponent<PhotonContinue>();
  _instance = p;
  return p;
}

void PhotonContinue::Awake() {
  // A second component destroys its own object and leaves the first in charge.
  if (PhotonContinue* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void PhotonContinue::OnDestroy() {
  // A duplicate being destroyed must not clear the handle of the live one.
  if (_instance.get() == this) _instance = nullptr;
}

// The count goes in front: one snapshot string gives the queue "1", then the string, and the
// receiver reads them in that order.
void PhotonContinue::SetPush(const std::vector<std::string>& data) {
  _maxPushCnt = -1;
  pushData.push_back(std::to_string(data.size()));
  for (const auto& d : data) pushData.push_back(d);
  _isPushReady = true;
}

void PhotonContinue::PushStart() {
  // Needs SetPush first, and a second call during a push does nothing, so two routines never drain
  // the same queue.
  if (!_isPushReady || _isPush) return;
  _delaytime = 0;
  // The count entry is included: one snapshot string makes two entries, so 0.2 s.
  _pushDelayTime = 0.1f * static_cast<float>(pushData.size());
  _isPush = true;
  StartCoroutine(PushRoutine());
}

eng::Routine PhotonContinue::PushRoutine() {
  if (pushData.empty()) {
    _isPush = false;
    co_return;
  }
  co_await eng::WaitForSeconds{0.1f};
  while (!pushData.empty()) {
    std::string text = std::move(pushData.front());
    pushData.pop_front();
    // An empty text is the refusal; the facade never sends empty events, so it goes as the one space
    // that the receiving side reads as empty.
    VZ::PhotonManager::Instance()->sendData(VZ::PhotonManager::REQUEST_CONTINUE_DATA, text.empty() ? " " : text, true);
    if (pushData.empty()) {
      clear();
      co_return;
    }
    co_await eng::WaitForSeconds{0.1f};
  }
  // Reached when the queue was emptied during a wait, as clear() does.
  _isPush = false;
}

void PhotonContinue::Receive(const std::string& raw) {
  GameManager* gm = GameManager::Instance();
  const std::string data = raw == " " ? std::string() : raw;
  // The refusal is tested before the count, so it ends the rejoin at any point of the series.
  if (data.empty()) {
    if (gm) gm->isRejoinFaild = true;
    VZ::PhotonManager::Instance()->leaveRoom();
    if (UIManager* ui = UIManager::Instance()) ui->changeScene(std::string(Def::SCENE_MAIN));
    eng::Log::Error("PhotonContinue Receive Data Empty");
    clear();
    return;
  }
  if (_maxPushCnt == -1) {
    // The count: one decimal number of snapshot strings, at least 1 (this game always sends 1).
    int n = 0;
    // At most three digits keeps std::stoi far from overflow; "999" still parses and is then
    // refused by the limit of 16.
    bool ok = data.size() <= 3;
    for (char c : data) ok = ok && c >= '0' && c <= '9';
    if (ok) n = std::stoi(data);
    if (!ok || n < 1 || n > 16) {
      eng::Log::Warning("PhotonContinue - a snapshot count that is not one is dropped");
      // _maxPushCnt stays -1, so the next text is again read as a count.
      return;
    }
    _maxPushCnt = n;
    return;
  }
  if (data.size() > kMaxText) {
    eng::Log::Warning("PhotonContinue - an oversized snapshot text is dropped");
    return;
  }
  recvData.push_back(data);
  // With a count of 1, the first text after it completes the series. Only the front text is handed
  // on, and it must be copied before clear() empties recvData.
  if (static_cast<int>(recvData.size()) >= _maxPushCnt) {
    _isPushComplete = true;
    if (gm) {
      gm->ContinueRequestData = recvData.front();
      gm->isRejoinComplete = true;
    }
    clear();
  }
}

void PhotonContinue::clear() {
  _maxPushCnt = -1;
  _isPushReady = false;
  _isPush = false;
  _isPushComplete = false;
  pushData.clear();
  recvData.clear();
}
