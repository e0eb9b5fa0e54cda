/*
 * Follows its living target while the bite animates; the animation's finish message, not a timer,
 * brings the blood, the damage and the stop.
 */
#include "battle/effects/Wk_Vamp.h"

#include "battle/effects/BloodAt.h"
#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Vamp::Play() {
  if (IsPlaying) return;
  Run(Ui_Spr.get());
  IsPlaying = true;
}

void Wk_Vamp::UpdateObj(float dt) {
  if (Monster* m = Living(mTarget.get())) transform().set_position(m->transform().position());
  Advance(Ui_Spr.get(), dt);
}

bool Wk_Vamp::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  PlayBloodAt(mBoard.get(), transform().position(), 0);
  // A monster with 250 hp is dealt 249 here; one already at 1 hp is dealt 0.
  if (Monster* m = Living(mTarget.get())) m->Damage(m->hp - 1, 1);
  Stop();
  return true;
}

void Wk_Vamp::Stop() {
  Hide(Ui_Spr.get());
  gameObject()->SetActive(false);
  IsPlaying = false;
}
