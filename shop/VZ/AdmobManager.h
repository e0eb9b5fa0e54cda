#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace VZ {

// The advert manager of the run, over the engine's advert service. Its ready and closed flags follow
// the service once the service was started (`initAdmob`); before that nothing is loaded.
class AdmobManager : public eng::Component {
  ENG_COMPONENT(AdmobManager)

 public:
  // An interstitial is loaded.
  bool bInterAdReady = false;
  // Set when an interstitial has closed; whoever waits for it clears it.
  bool isInterClose = false;
  // A rewarded video is ready to show.
  bool isRewardReady = false;

  // The one manager: the known one, else a new object "AdmobManager" kept across scenes.
  static AdmobManager* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the advert service; the flags follow it from the next frame on.
  void initAdmob();
  bool initialized() const { return initialized_; }

 private:
  void Refresh();

  bool initialized_ = false;
  bool lastInterClosed_ = false;
  static eng::Handle<AdmobManager> _instance;
};

}  // namespace VZ
