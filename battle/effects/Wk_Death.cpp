/*
 * Keeps the mark on its monster while the animation runs; the FINISH message, not a timer, brings
 * the final hit and the end.
 */
#include "battle/effects/Wk_Death.h"

#include "battle/effects/BloodAt.h"
#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Death::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  Run(mUi_spr_ani.get());
}

void Wk_Death::UpdateObj(float dt) {
  Monster* m = Living(mTarget.get());
  if (!m) {
    Stop();
    return;
  }
  transform().set_position(m->transform().position());
  Advance(mUi_spr_ani.get(), dt);
}

bool Wk_Death::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  if (Monster* m = Living(mTarget.get())) {
    // The blood comes first, while the monster is known to be alive and its position can be read.
    PlayBloodAt(mBoard.get(), m->transform().position(), 1);
    m->Damage(m->hp, 0);
  }
  Stop();
  return true;
}

void Wk_Death::Stop() {
  Hide(mUi_spr_ani.get());
  IsPlaying = false;
}
