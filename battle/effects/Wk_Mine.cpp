/*
 * Turns the first monster contact into one hit and a blast animation, whose FINISH message then
 * stops the mine. Init restores the unexploded look, and Play must follow to open the trigger.
 */
#include "battle/effects/Wk_Mine.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Mine::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_Mine::Init(int attack) {
  if (auto* a = mSprAni.get()) a->gameObject()->SetActive(false);
  Show(mMine.get(), true);
  mAtk = attack;
}

void Wk_Mine::Play() {
  // There is no IsPlaying check, so a second Play re-arms the mine.
  IsPlaying = true;
  Trigger(*this, true);
  isBoom = false;
}

void Wk_Mine::UpdateObj(float dt) {
  time += dt;
  Grow(transform(), time);
  Advance(mSprAni.get(), dt);
}

void Wk_Mine::OnTriggerEnter2D(eng::Collider2D* other) {
  // isBoom blocks further contacts while the blast plays.
  if (!IsPlaying || isBoom) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  m->Damage(mAtk, 1);
  Show(mMine.get(), false);
  Trigger(*this, false);
  Run(mSprAni.get());
  isBoom = true;
}

bool Wk_Mine::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  Stop();
  return true;
}

void Wk_Mine::Stop() {
  IsPlaying = false;
  Trigger(*this, false);
  isBoom = false;
}
