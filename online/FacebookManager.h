#pragma once
#include <string>

#include "engine/object/Component.h"

enum class FacebookLogType {
  CompletedTutorial = 0,
  AchievedLevel = 1,
  UnlockedAchievement = 2,
  Reward = 3,
  Interstitial = 4,
  Middle = 5
};

// The social-network facade. Its calls are kept at their moments (adverts, videos, stage milestones,
// purchases) but do nothing: the game has no social-network client.
class FacebookManager : public eng::Component {
  ENG_COMPONENT(FacebookManager)

 public:
  static FacebookManager* Instance();

  void OnDestroy() override;
  void LogEvent(FacebookLogType) {}
  void LogPurchaseForAndroid(double /*amount*/, const std::string& /*currency*/) {}

 private:
  static FacebookManager* _instance;
};
