/*
 * Fills the opponent's panel, the time bar and the emoticon views on top of the shared HUD. Each
 * setter checks its index or handle and leaves the picture as it was when there is nothing to draw
 * on. The opponent's level pictures come from the base class's list, so both sides share one set.
 */
#include "battle/hud/PvpUi.h"

#include "battle/hud/EmoticonSendBox.h"
#include "battle/hud/EmoticonView.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Five entries for each per-slot list and four for the grade backgrounds. The setters take their
// limits from these sizes.
PvpUi::PvpUi()
    : mEnemyUiTurrets(5), mImageEnemySpLevs(5), mImageEnemySpLevMaxs(5), m_ImgEmySpUpBgs(5), m_SprEmySpUpBgs(4) {}

void PvpUi::BUTTON_UP_EVENT(const std::string& name) {
  // The shared buttons are handled first; the names below are the ones this HUD adds.
  IngameUi::BUTTON_UP_EVENT(name);
  if (name == "ButtonEmoticon") {
    if (EmoticonSendBox* b = SendBoxEmoticon.get()) b->gameObject()->SetActive(true);
  } else if (name == "ButtonGiveup") {
    UIManager::Instance()->showPopup("GiveupPopup", 0, false);
  }
}

void PvpUi::SetMyName(const std::string& name) { SetText(mTextMyName, name); }
void PvpUi::SetEnemyName(const std::string& name) { SetText(mTextEnemyName, name); }

void PvpUi::SetMyRankIcon(int rank) {
  if (rank >= 0 && rank < static_cast<int>(mSprRankIcons.size()))
    if (eng::Image* i = mImgMyRankIcon.get()) i->set_sprite(mSprRankIcons[rank]);
}

void PvpUi::SetEnemyRankIcon(int rank) {
  if (rank >= 0 && rank < static_cast<int>(mSprRankIcons.size()))
    if (eng::Image* i = mImgEnemyRankIcon.get()) i->set_sprite(mSprRankIcons[rank]);
}

void PvpUi::SetEnemyUiTurret(const std::vector<int>& ids) {
  // Stops at the shorter list, so surplus ids are dropped and slots without an id keep their
  // turret.
  for (size_t i = 0; i < mEnemyUiTurrets.size() && i < ids.size(); ++i)
    if (UiTurret* u = mEnemyUiTurrets[i].get()) u->SetTurret(ids[i]);
}

void PvpUi::SetSprEmyTurretRank(int idx, int id) {
  // Ids above 62 are turned away before the grade lookup. The grade then selects the background,
  // so four sprites cover grades 0 to 3.
  if (id > 62 || idx < 0 || idx >= static_cast<int>(m_ImgEmySpUpBgs.size())) return;
  int g = GameManager::Instance()->GetSkillGrade(id);
  if (g < 0 || g >= static_cast<int>(m_SprEmySpUpBgs.size())) return;
  if (eng::Image* i = m_ImgEmySpUpBgs[idx].get()) i->set_sprite(m_SprEmySpUpBgs[g]);
}

void PvpUi::SetEnemyImgSpUpgradeLevels(int index, int level) {
  if (index < 0 || index >= static_cast<int>(mImageEnemySpLevs.size()) || level < 0) return;
  // A level past the last picture means the maximum. With six sprites, level 5 draws the last one
  // and level 6 shows the max mark instead. A lower level does not hide the mark again; that takes
  // SetEnemySpUpgradeMax with false.
  if (level >= static_cast<int>(mSprUpgradeLevels.size())) {
    SetEnemySpUpgradeMax(index, true);
    return;
  }
  if (eng::Image* i = mImageEnemySpLevs[index].get()) i->set_sprite(mSprUpgradeLevels[level]);
}

void PvpUi::SetEnemySpUpgradeMax(int index, bool active) {
  if (index >= 0 && index < static_cast<int>(mImageEnemySpLevMaxs.size())) Show(mImageEnemySpLevMaxs[index], active);
}

void PvpUi::SetEnemyActiveLife(int hp) {
  int n = static_cast<int>(mEnemyLifes.size());
  if (hp > n) return;
  for (auto& m : mEnemyLifes) Show(m, false);
  if (hp < 0) return;
  // The objects mark lost lives, filled from the front: with three of them and hp 1, numbers 0 and
  // 1 are shown. An hp of 3 shows none, and an hp above the count returns earlier without changing
  // anything.
  for (int i = 0; i < n - hp; ++i) Show(mEnemyLifes[i], true);
}

void PvpUi::SetTimeBarSize(float size) {
  // Scales the width only, so 0.5 draws the gauge at half its length.
  if (eng::RectTransform* t = mTimegauge.get()) t->transform().localScale = {size, 1, 1};
}

void PvpUi::SetTimebarPosition(eng::Vector2 pos) {
  if (eng::RectTransform* t = mRtTimeBar.get()) t->set_anchoredPosition(pos);
}

void PvpUi::ShowMyEmoticonView(int index) {
  if (EmoticonView* v = myEmotView.get()) v->Play(index);
}

void PvpUi::ShowEnemyEmoticonView(int index) {
  if (EmoticonView* v = EnemyEmotView.get()) v->Play(index);
}
