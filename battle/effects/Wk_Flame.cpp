/*
 * Runs a burn as a state machine driven from two sides: FINISH messages move it from Start to Keep
 * and from End to Stop, while UpdateObj moves it to End when time is up or the monster is lost.
 * Init hides the three animations and Play shows the first.
 */
#include "battle/effects/Wk_Flame.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Flame::Init(eng::GameObject* target, float actTime, int attack) {
  mState = 0;
  time = 0;
  mTarget = target;
  mActTime = actTime;
  mAtk = attack;
  for (auto* a : {mSprAni_Start.get(), mSprAni_Keep.get(), mSprAni_End.get()})
    if (a) a->gameObject()->SetActive(false);
}

void Wk_Flame::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  Run(mSprAni_Start.get());
}

void Wk_Flame::ToEnd() {
  mState = 2;
  Hide(mSprAni_Start.get());
  Hide(mSprAni_Keep.get());
  Run(mSprAni_End.get());
}

bool Wk_Flame::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  auto* anim = AnimOf(arg);
  if (!anim || !IsPlaying) return true;
  if (anim->gameObject()->name() == "Start") {
    // A late Start finish must not pull an ending flame back to burning.
    if (mState != 2) {
      Hide(mSprAni_Start.get());
      Run(mSprAni_Keep.get());
      mState = 1;
    }
  } else if (anim->gameObject()->name() == "End") {
    Stop();
  }
  return true;
}

void Wk_Flame::UpdateObj(float dt) {
  Monster* m = Living(mTarget.get());
  if (!m && mState != 2) ToEnd();
  for (auto* a : {mSprAni_Start.get(), mSprAni_Keep.get(), mSprAni_End.get()}) Advance(a, dt);
  // A FINISH message during the advance may already have stopped the effect.
  if (!IsPlaying) return;
  if (m) transform().set_position(m->transform().position());
  // State 1 also means m is not null, because a lost monster has forced state 2 above.
  if (mState != 1) return;
  time += dt;
  mAtkTime += dt;
  if (mAtkTime > 0.25f) {
    mAtkTime = 0;
    m->Damage(mAtk, 1);
  }
  if (time > mActTime) ToEnd();
}

void Wk_Flame::Stop() {
  IsPlaying = false;
  gameObject()->SetActive(false);
  for (auto* a : {mSprAni_Start.get(), mSprAni_Keep.get(), mSprAni_End.get()})
    if (a) a->gameObject()->SetActive(false);
}
