/*
 * Moves through its modes on the finish messages of its own animations: the end of "TrapReady"
 * arms it, a monster entering springs it, and the end of "TrapAttack" stops it. UpdateObj only
 * grows the trap and advances both animations.
 */
#include "battle/effects/Wk_Trap.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Trap::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_Trap::Init(int atk) {
  Hide(actReady.get());
  Show(actIdle.get(), false);
  Hide(actAttack.get());
  attack = atk;
  mode = 0;
}

void Wk_Trap::Play() {
  if (IsPlaying) return;
  // The trigger stays off while arming, so a monster walking over it sets nothing off.
  Trigger(*this, false);
  Run(actReady.get());
  Show(actIdle.get(), false);
  Hide(actAttack.get());
  IsPlaying = true;
}

void Wk_Trap::UpdateObj(float dt) {
  time += dt;
  Grow(transform(), time);
  Advance(actReady.get(), dt);
  Advance(actAttack.get(), dt);
}

bool Wk_Trap::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  auto* anim = AnimOf(arg);
  // A finish message that carries no animation still counts as handled.
  if (!anim) return true;
  if (anim->animationName == "TrapReady") {
    Hide(actReady.get());
    Show(actIdle.get(), true);
    Trigger(*this, true);
    mode = 1;
  } else if (anim->animationName == "TrapAttack") {
    Stop();
  }
  return true;
}

void Wk_Trap::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!IsPlaying || mode != 1) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  m->Damage(attack, 1);
  Hide(actReady.get());
  Show(actIdle.get(), false);
  // With the trigger off and mode 2 set below, no second monster can be hit while the attack
  // animation runs.
  Trigger(*this, false);
  Run(actAttack.get());
  mode = 2;
}

void Wk_Trap::Stop() {
  mode = 0;
  IsPlaying = false;
  Trigger(*this, false);
  Hide(actReady.get());
  Show(actIdle.get(), false);
  Hide(actAttack.get());
}
