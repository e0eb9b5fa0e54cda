/*
 * Turns each advert request into a code for the message switch's receive callback; while no
 * callback is set, the request is dropped.
 */
#include "battle/BattleAds.h"

#include "battle/GameLinks.h"

namespace BattleAds {
namespace {

void Receive(int code) {
  if (auto& receive = GameLinks::Switch().receive) receive(code);
}

}  // namespace

void ShowBanner() { Receive(49); }         // SHOW_ADMOB_MIDDLE
void HideBanner() { Receive(50); }         // HIDE_ADMOB_MIDDLE
void ShowInterstitial() { Receive(51); }   // SHOW_ADMOB_INTER
void ShowRewardedVideo() { Receive(52); }  // SHOW_ADMOB_REWARD

}  // namespace BattleAds
