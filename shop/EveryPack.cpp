/*
 * Runs the daily shop panel around one stored moment, the next rollover. OnEnable restores it from
 * the preferences, or creates it and rolls the day's items; Update then counts down to it every
 * frame and moves it on once it has passed. The slots and the badge are redrawn from the player's
 * state in the same pass.
 */
#include "shop/EveryPack.h"

#include "core/PlayerInfo.h"
#include "core/XmlLocalization.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shop/ShopClock.h"
#include "shop/ShopLinks.h"
#include "shop/TodayBox.h"

void EveryPack::OnEnable() {
  if (auto* t = m_TextTitle.get()) t->set_text(XmlLocalization::GetValues(305));
  std::string stored = eng::PlayerPrefs::GetString(ShopClock::kPref, "");
  // A readable date ends the setup here, even one already past; Update then moves it on.
  if (auto t = ShopClock::Parse(stored)) {
    nxTime = *t;
    return;
  }
  // The first start on this device (or a stored date nobody can read): the day's items are rolled afresh.
  nxTime = ShopClock::NextMidnight(ShopLinks::Now());
  eng::PlayerPrefs::SetString(ShopClock::kPref, ShopClock::Format(nxTime));
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->set_TodayVideoCheck(false);
  pi->Reset_TodayItems();
  for (auto& b : m_TodayBoxs)
    if (auto* box = b.get()) box->Setting();
}

void EveryPack::Update() {
  const auto now = ShopLinks::Now();
  const auto remaining = nxTime - now;
  if (auto* t = m_TextSeverTimer.get()) t->set_text(ShopClock::Countdown(remaining));
  for (auto& b : m_TodayBoxs)
    if (auto* box = b.get()) box->Setting();
  if (remaining.count() < 0) {
    // Counted from now, not from the old date, so after three days away one step is enough.
    nxTime = ShopClock::NextMidnight(now);
    eng::PlayerPrefs::SetString(ShopClock::kPref, ShopClock::Format(nxTime));
  }
  if (auto* badge = m_notificationEvery.get()) {
    const auto& open = PlayerInfo::Instance()->IsTodayBoxOpen();
    // The badge stays lit until slot 0 is opened; an empty list counts as unopened.
    badge->SetActive(open.empty() || !open[0]);
  }
}
