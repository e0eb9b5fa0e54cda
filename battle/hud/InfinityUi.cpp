/*
 * Adds the item, fast and pause buttons to the shared battle HUD and passes their presses to the
 * running Game. The setters control the score, the item count, the item button shown and the delay
 * picture, whose visibility in turn blocks item presses.
 */
#include "battle/hud/InfinityUi.h"

#include <cstdio>

#include "battle/Game.h"
#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Two entries, because the fast button picks its sprite with index 0 or 1.
InfinityUi::InfinityUi() : mSprFasts(2) {}

void InfinityUi::BUTTON_UP_EVENT(const std::string& name) {
  IngameUi::BUTTON_UP_EVENT(name);
  Game* g = Game::Instance();
  if (!g) return;
  eng::Image* delay = mItemDealy.get();
  bool delayShown = delay && delay->gameObject()->activeSelf();
  if (name == "ButtonFast") {
    g->ButtonFast();
    // isFast is read after the call, so the sprite follows the state the press left behind.
    if (eng::Image* img = mImgFastBtn.get()) img->set_sprite(mSprFasts[g->isFast ? 1 : 0]);
  } else if (name == "ButtonItem") {
    if (!delayShown) g->ButtonItem();
  } else if (name == "ButtonRubyItem") {
    if (!delayShown && GameManager::Instance()->stageLevel != 1) g->ButtonItemRuby();
  } else if (name == "ButtonPause") {
    g->ButtonPause();
  }
}

void InfinityUi::SetTextItemCount(int count) {
  char buf[32];
  // Pads to two digits without cutting longer numbers: 7 becomes "07" and 120 stays "120".
  std::snprintf(buf, sizeof buf, "%02d", count);
  SetText(mTextItemCount, buf);
}

void InfinityUi::CheckItemButton(int mode) {
  // An unknown mode leaves the buttons as they are instead of hiding all three.
  if (mode != ITEM_ACTIVE && mode != ITEM_RUBY && mode != ITEM_OFF) return;
  Show(mBtnItem, mode == ITEM_ACTIVE);
  Show(mBtnItemRuby, mode == ITEM_RUBY);
  Show(mBtnItemOff, mode == ITEM_OFF);
}

void InfinityUi::ItemDealy(bool active, float fillAmount) {
  if (eng::Image* d = mItemDealy.get()) {
    d->gameObject()->SetActive(active);
    d->fillAmount = fillAmount;
  }
}

void InfinityUi::SetScore(int score) { SetText(mTextScore, std::to_string(score)); }
