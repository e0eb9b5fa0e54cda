/*
 * Plays the impact animation and lets its messages drive the effect: TARGET_INDEX deals the damage
 * through Boom, FINISH ends it.
 */
#include "battle/effects/Wk_Imapact.h"

#include <vector>

#include "battle/board/Board.h"
#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Imapact::Play() {
  if (IsPlaying) return;
  Run(mUi_Spr.get());
  IsPlaying = true;
}

void Wk_Imapact::UpdateObj(float dt) { Advance(mUi_Spr.get(), dt); }

void Wk_Imapact::Boom() {
  Board* b = mBoard.get();
  if (!b) return;
  // A copy taken now: monsters an earlier impact killed are not in it.
  std::vector<Monster*> copy;
  for (auto& h : b->listMonster)
    if (Monster* m = h.get(); !IsGone(m)) copy.push_back(m);
  // MoveIndex is compared with the next point: mIndex 4 hits monsters whose MoveIndex is 5.
  // mIsDeath is read again because an earlier hit in this loop may have killed one.
  for (Monster* m : copy)
    if (!m->mIsDeath && m->MoveIndex == mIndex + 1) m->Damage(mAtk, 1);
}

bool Wk_Imapact::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == XW_TOOL::Ui_Sprite_Animation_Script::TARGET_INDEX_METHOD_NAME) {
    if (IsPlaying) Boom();
    return true;
  }
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  Stop();
  return true;
}

void Wk_Imapact::Stop() {
  Hide(mUi_Spr.get());
  IsPlaying = false;
  gameObject()->SetActive(false);
}
