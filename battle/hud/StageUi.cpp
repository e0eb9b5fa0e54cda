/*
 * Connects the stage HUD's buttons to the running Game and writes the stage's numbers and
 * pictures. A press goes to the shared HUD first and then, unless a condition blocks it, to Game.
 * The item delay image also serves as state: while it is active, both item buttons are ignored.
 */
#include "battle/hud/StageUi.h"

#include <cstdio>

#include "battle/Game.h"
#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Pads with zeros up to the width but never shortens: 7 at three digits gives 007, and 1234 stays
// 1234.
std::string Padded(int value, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", digits, value);
  return buf;
}
}  // namespace

StageUi::StageUi() : mSprFasts(2), mSprBgs(8) {}

void StageUi::BUTTON_UP_EVENT(const std::string& name) {
  IngameUi::BUTTON_UP_EVENT(name);
  Game* g = Game::Instance();
  if (!g) return;
  // On stage level 1 the four buttons below do nothing, though the shared HUD has already received
  // the press.
  bool tutorialStage = GameManager::Instance()->stageLevel == 1;
  if (name == "ButtonFast") {
    if (tutorialStage) return;
    g->ButtonFast();
    // Read after ButtonFast, so the picture follows the state the game is now in: sprite 1 when
    // fast, otherwise 0.
    if (eng::Image* img = mImgFastBtn.get()) img->set_sprite(mSprFasts[g->isFast ? 1 : 0]);
  } else if (name == "ButtonItem") {
    if (tutorialStage || itemDelayShown()) return;
    g->ButtonItem();
  } else if (name == "ButtonRubyItem") {
    if (tutorialStage || itemDelayShown()) return;
    g->ButtonItemRuby();
  } else if (name == "ButtonPause") {
    if (tutorialStage) return;
    g->ButtonPause();
  }
}

bool StageUi::itemDelayShown() const {
  eng::Image* d = mItemDealy.get();
  return d && d->gameObject()->activeSelf();
}

void StageUi::SetTextItemCount(int count) { SetText(mTextItemCount, Padded(count, 2)); }
void StageUi::SetTextStageIndex(int index) { SetText(mTextStageIndex, std::to_string(index)); }
void StageUi::SetTextMonsterCount(int count) { SetText(mTextMonsterCount, Padded(count, 3)); }
void StageUi::SetTextMonsterMaxCount(int count) { SetText(mTextMonsterMaxCount, Padded(count, 3)); }

void StageUi::SetBgSetting(int idx) {
  if (idx < 0 || idx >= static_cast<int>(mSprBgs.size())) return;
  if (eng::Image* img = mImgBg.get()) img->set_sprite(mSprBgs[idx]);
}

void StageUi::CheckItemButton(int mode) {
  // An unknown mode leaves the buttons alone; without this check all three would be hidden.
  if (mode != ITEM_ACTIVE && mode != ITEM_RUBY && mode != ITEM_OFF) return;
  Show(mBtnItem, mode == ITEM_ACTIVE);
  Show(mBtnItemRuby, mode == ITEM_RUBY);
  Show(mBtnItemOff, mode == ITEM_OFF);
}

void StageUi::ItemDealy(bool active, float fillAmount) {
  if (eng::Image* d = mItemDealy.get()) {
    // Also locks or unlocks the item buttons, since itemDelayShown reads this active flag.
    d->gameObject()->SetActive(active);
    d->fillAmount = fillAmount;
  }
}
