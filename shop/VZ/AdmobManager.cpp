#include "shop/VZ/AdmobManager.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Adverts.h"

namespace VZ {

eng::Handle<AdmobManager> AdmobManager::_instance;

AdmobManager* AdmobManager::Instance() {
  if (AdmobManager* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  _instance = m;
  return m;
}

void AdmobManager::Awake() {
  if (AdmobManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void AdmobManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void AdmobManager::initAdmob() {
  if (initialized_) return;
  initialized_ = true;
  // An interstitial that closed before the service was ours is not one anybody waits for.
  lastInterClosed_ = eng::Adverts::Get().isInterClose();
  eng::Log::Info("AdmobManager - adverts started");
}

void AdmobManager::Update() { Refresh(); }

void AdmobManager::Refresh() {
  if (!initialized_) return;
  eng::Adverts& ads = eng::Adverts::Get();
  bInterAdReady = ads.isInterReady();
  // The rewarded video stays marked ready once one has loaded, as the continue popup expects.
  if (ads.isRewardReady()) isRewardReady = true;
  // The service holds "closed" until the next show; the manager reports each close once.
  bool closed = ads.isInterClose();
  if (closed && !lastInterClosed_) isInterClose = true;
  lastInterClosed_ = closed;
}

}  // namespace VZ
