/*
 * Runs the banner, interstitial and rewarded video on top of the engine's advert service.
 * initAdmob attaches listeners once; when the service reports ready, all three kinds are loaded.
 * Listener calls mostly set flags and timers, and Update acts on them: it restarts failed loads
 * and settles each closed video. Reward and close may arrive in either order, so a close without a
 * reward opens a short grace period before the video counts as failed.
 */
#include "shop/VZ/AdmobManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace VZ {

namespace {
constexpr int kRewardReceive = 53;
constexpr int kLogReward = 3, kLogInterstitial = 4, kLogMiddle = 5;
void LogEvent(int type) {
  if (auto& f = AdmobManager::logEvent()) f(type);
}
using Kind = eng::Adverts::Kind;
// The number indexes the retry arrays and Update casts it back to a Kind, so the three kinds must
// stay numbered 0 to 2.
int Slot(Kind k) { return static_cast<int>(k); }
const char* Name(Kind k) {
  return k == Kind::Middle ? "middle banner" : k == Kind::Interstitial ? "interstitial" : "rewarded video";
}
}  // namespace

eng::Handle<AdmobManager> AdmobManager::_instance;

// A function-local static, so the hook can be set before any manager exists and outlives each
// instance.
std::function<void(int)>& AdmobManager::receive() {
  static std::function<void(int)> f;
  return f;
}

std::function<void(int)>& AdmobManager::logEvent() {
  static std::function<void(int)> f;
  return f;
}

AdmobManager* AdmobManager::Instance() {
  if (AdmobManager* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  // Set here as well as in Awake, so the next call finds this instance in any case.
  _instance = m;
  return m;
}

void AdmobManager::Awake() {
  // A second manager removes its whole game object, leaving the first in charge.
  if (AdmobManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  // Only a root object is marked to survive scene loads; a child shares its parent's fate.
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void AdmobManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void AdmobManager::initAdmob() {
  if (initialized_) return;
  initialized_ = true;
  // The listeners hold a handle, not a bare pointer, so an event that comes after the manager is
  // destroyed finds null and is dropped.
  eng::Handle<AdmobManager> self(this);
  eng::Adverts::Listener l;
  l.initialized = [self] {
    if (auto* me = self.get()) me->OnStarted();
  };
  l.loaded = [self](Kind k) {
    if (auto* me = self.get()) me->OnLoaded(k);
  };
  l.loadFailed = [self](Kind k, const std::string& why) {
    if (auto* me = self.get()) me->OnLoadFailed(k, why);
  };
  l.closed = [self](Kind k) {
    if (auto* me = self.get()) me->OnClosed(k);
  };
  l.earned = [self] {
    if (auto* me = self.get()) me->OnEarned();
  };
  eng::Adverts::Get().Attach(std::move(l));
  eng::Log::Info("AdmobManager - adverts started");
}

void AdmobManager::OnStarted() {
  started_ = true;
  eng::Log::Info("AdmobManager - the advert service is ready");
  // The middle banner: created hidden; its first show asks for one more load.
  middleCreated = true;
  mRequestCount = 0;
  mbMiddleLoaded = false;
  eng::Adverts::Get().ShowBanner(false);
  eng::Adverts::Get().Load(Kind::Middle);
  loadFullAdAdmob();
  createRewardAd();
}

void AdmobManager::loadFullAdAdmob() {
  bInterAdReady = false;
  eng::Adverts::Get().Load(Kind::Interstitial);
}

void AdmobManager::createRewardAd() { eng::Adverts::Get().Load(Kind::Rewarded); }

void AdmobManager::OnLoaded(Kind k) {
  retryWait_[Slot(k)] = kFirstRetry;
  // A negative value means no retry is pending. Success also puts the wait back to its first
  // length.
  retryIn_[Slot(k)] = -1;
  if (k == Kind::Interstitial) bInterAdReady = true;
  if (k == Kind::Rewarded) {
    isRewardReady = true;
    if (GameManager* gm = GameManager::Instance()) gm->isRewardAdReady = true;
  }
}

void AdmobManager::OnLoadFailed(Kind k, const std::string& reason) {
  // The interstitial waits for the next show request; the others try again after a growing wait, so one bad
  // moment of the network does not leave the player without videos for the rest of the run.
  const int s = Slot(k);
  if (k == Kind::Interstitial) {
    eng::Log::Info("AdmobManager - the {0} did not load: {1}", Name(k), reason);
    return;
  }
  eng::Log::Info("AdmobManager - the {0} did not load ({1}); trying again in {2} s", Name(k), reason, retryWait_[s]);
  // The current wait is used first and doubled for the next failure: from a first wait w it runs
  // w, 2w, 4w, up to kLongestRetry.
  retryIn_[s] = retryWait_[s];
  retryWait_[s] = std::min(retryWait_[s] * 2, kLongestRetry);
}

void AdmobManager::OnClosed(Kind k) {
  if (k == Kind::Interstitial) {
    isInterClose = true;
    loadFullAdAdmob();
    return;
  }
  if (k == Kind::Rewarded) {
    // Only noted here; Update decides, so a reward arriving between this event and the next Update
    // still counts as on time.
    isRewardClose = true;
    createRewardAd();
  }
}

void AdmobManager::OnEarned() {
  rewardFinish = true;
  // A reward that comes after its close, within the grace, is paid at once.
  if (closeWait_ >= 0) ReportVideo();
}

void AdmobManager::middleOnlyView(bool isVisible) {
  if (!middleCreated) return;
  if (isVisible) {
    if (!mbMiddleLoaded && mRequestCount == 0) {
      mRequestCount = 1;
      eng::Adverts::Get().Load(Kind::Middle);
    }
    LogEvent(kLogMiddle);
  }
  eng::Adverts::Get().ShowBanner(isVisible);
}

void AdmobManager::fullOnlyView() {
  if (!started_) return;
  // The manager's flag and the service must both say ready. Otherwise this request shows nothing
  // and only starts a load for a later one.
  if (!bInterAdReady || !eng::Adverts::Get().isInterReady()) {
    loadFullAdAdmob();
    return;
  }
  // The loaded advert is used up by this show; OnClosed asks for the next.
  bInterAdReady = false;
  LogEvent(kLogInterstitial);
  eng::Adverts::Get().Show(Kind::Interstitial);
}

bool AdmobManager::rewardLoadedNow() const { return started_ && eng::Adverts::Get().isRewardReady(); }

bool AdmobManager::showRewardAd() {
  if (!rewardLoadedNow()) return false;
  // A reward left from an earlier video never pays this one.
  rewardFinish = false;
  closeWait_ = -1;
  return eng::Adverts::Get().Show(Kind::Rewarded);
}

void AdmobManager::ReportVideo() {
  // Both are cleared before the hook runs, so one video is paid once and the hook may start
  // another without its state being wiped afterwards.
  closeWait_ = -1;
  rewardFinish = false;
  eng::Log::Info("AdmobManager - reward");
  // A bound hook replaces the game manager's own completion; they are not both called.
  if (auto& r = receive()) {
    r(kRewardReceive);
  } else if (GameManager* gm = GameManager::Instance()) {
    gm->CompleteRewardVideo();
  }
  LogEvent(kLogReward);
}

void AdmobManager::Update() {
  if (!initialized_) return;
  // Unscaled time keeps retries and the grace period running while the game's time scale is zero.
  const float dt = eng::Time::unscaledDeltaTime();
  for (int s = 0; s < 3; ++s) {
    if (retryIn_[s] < 0) continue;
    retryIn_[s] -= dt;
    // Crossing below zero starts the load and also marks the timer as idle, so it fires once.
    if (retryIn_[s] < 0) eng::Adverts::Get().Load(static_cast<Kind>(s));
  }
  // Shown past the manager (the battle's own path), the interstitial is no longer there.
  if (bInterAdReady && !eng::Adverts::Get().isLoaded(Kind::Interstitial)) bInterAdReady = false;
  if (isRewardClose) {
    isRewardClose = false;
    if (rewardFinish) {
      ReportVideo();
    } else {
      // Zero starts the grace period; returning below leaves this frame's time out of it.
      closeWait_ = 0;
    }
    return;
  }
  if (closeWait_ < 0) return;
  closeWait_ += dt;
  // The grace is over without a reward: waiting ends and the game manager is told through its
  // flag.
  if (closeWait_ >= kEarnedGrace) {
    closeWait_ = -1;
    eng::Log::Info("AdmobManager - the video closed without its reward");
    if (GameManager* gm = GameManager::Instance()) gm->VideoFailed = true;
  }
}

}  // namespace VZ
