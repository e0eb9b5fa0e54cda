#include "battle/BattleAds.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/platform/Adverts.h"

namespace BattleAds {

void ShowBanner() { eng::Adverts::Get().ShowBanner(true); }
void HideBanner() { eng::Adverts::Get().ShowBanner(false); }

void ShowInterstitial() {
  auto& ads = eng::Adverts::Get();
  if (ads.isInterReady() && PlayerInfo::Instance()->ClearLevel() >= 16) ads.ShowInterstitial();
}

void ShowRewardedVideo() {
  eng::Adverts::Get().ShowRewarded([](bool earned) {
    GameManager* gm = GameManager::Instance();
    if (earned)
      gm->CompleteRewardVideo();
    else
      gm->VideoFailed = true;
  });
}

}  // namespace BattleAds
