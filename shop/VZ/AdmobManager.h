#pragma once
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/platform/Adverts.h"

namespace VZ {

// The advert manager of the run, over the engine's advert service: the middle banner, the interstitial
// (loaded again after every close) and the rewarded video. Every event of the service arrives on the main
// thread. A finished video is reported in the manager's frame: the reward (message 53 to the message switch)
// when the service said the viewer earned it, else `GameManager.VideoFailed`. The close and the reward may
// arrive in either order: after a close without the reward the manager waits `kEarnedGrace` seconds for it.
// A failed load is tried again after a wait that doubles up to a minute.
class AdmobManager : public eng::Component {
  ENG_COMPONENT(AdmobManager)

 public:
  static constexpr float kEarnedGrace = 0.5f;
  static constexpr float kFirstRetry = 1.0f;
  static constexpr float kLongestRetry = 60.0f;

  // The network has reported that the viewer earned the reward of the video being shown.
  bool rewardFinish = false;
  // Set when an interstitial has closed; whoever waits for it clears it.
  bool isInterClose = false;
  // Set when a rewarded video has closed; the manager's frame reads and clears it.
  bool isRewardClose = false;
  // An interstitial is loaded and not yet shown.
  bool bInterAdReady = false;
  // A rewarded video has loaded at least once (it stays set, as the continue popup's older rule has it;
  // `rewardLoadedNow` is what a screen should ask before it offers a video).
  bool isRewardReady = false;
  // 0 after the middle banner was created, 1 once its first show asked for a second load.
  int mRequestCount = 0;
  bool mbMiddleLoaded = false;
  bool middleCreated = false;

  // How the reward reaches the message switch (its code 53); without it the video is counted directly.
  static std::function<void(int code)>& receive();
  // The advert events the social facade logs: 3 a paid reward, 4 an interstitial, 5 the middle banner.
  static std::function<void(int type)>& logEvent();

  // The one manager: the known one, else a new object "AdmobManager" kept across scenes.
  static AdmobManager* Instance();
  // The manager if one exists, without making one.
  static AdmobManager* Existing() { return _instance.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the advert service; its adverts are created when it reports that it has started.
  void initAdmob();
  bool initialized() const { return initialized_; }
  bool started() const { return started_; }

  void middleOnlyView(bool isVisible);
  // Shows the interstitial when one is ready; otherwise only starts a load.
  void fullOnlyView();
  // Shows the rewarded video when one is loaded now; false (nothing shown) otherwise.
  bool showRewardAd();
  bool rewardLoadedNow() const;

 private:
  void OnStarted();
  void OnLoaded(eng::Adverts::Kind kind);
  void OnLoadFailed(eng::Adverts::Kind kind, const std::string& reason);
  void OnClosed(eng::Adverts::Kind kind);
  void OnEarned();
  void loadFullAdAdmob();
  void createRewardAd();
  void ReportVideo();

  bool initialized_ = false;
  bool started_ = false;
  // Seconds since the video closed without its reward; below 0 while no close waits.
  float closeWait_ = -1;
  // Waiting to load again after a failure, by kind (seconds left; below 0 when none is due).
  float retryIn_[3] = {-1, -1, -1};
  float retryWait_[3] = {kFirstRetry, kFirstRetry, kFirstRetry};
  static eng::Handle<AdmobManager> _instance;
};

}  // namespace VZ
