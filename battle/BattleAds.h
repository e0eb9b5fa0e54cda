#pragma once

// The advert requests of the battle screens, sent to the message switch (GameLinks::Switch): 49 and 50
// the mid-screen banner, 51 an interstitial, 52 a rewarded video whose outcome lands in
// GameManager.VideoComplete or GameManager.VideoFailed.
namespace BattleAds {
void ShowBanner();
void HideBanner();
// The switch shows one only when one is loaded and the highest open stage is at least 16.
void ShowInterstitial();
void ShowRewardedVideo();
}  // namespace BattleAds
