#pragma once

// The advert requests of the battle screens, as the message switch answers them: 49 and 50 the
// mid-screen banner, 51 an interstitial, 52 a rewarded video whose outcome lands in
// GameManager.VideoComplete or GameManager.VideoFailed.
namespace BattleAds {
void ShowBanner();
void HideBanner();
// Shown only when one is loaded and the highest open stage is at least 16.
void ShowInterstitial();
void ShowRewardedVideo();
}  // namespace BattleAds
