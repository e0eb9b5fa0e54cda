/*
 * Keeps a monster slowed through three phases held in mMode: 0 plays the hit animation, 1 holds
 * with the mActive picture shown, 2 plays the break animation. The finish messages of the
 * animations drive the change from 0 to 1 and the final Stop, while UpdateObj times the hold and
 * starts the break. Setting comes before Play, because it stores the target and the values that
 * Play reports to the opponent.
 */
#include "battle/effects/Ice.h"

#include "battle/BattleHost.h"
#include "battle/board/Monster.h"
#include "battle/pvp/PvpMessage.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace {
Monster* Alive(eng::GameObject* go) {
  if (!go || go->IsDestroyRequested()) return nullptr;
  return go->GetComponent<Monster>();
}
}  // namespace

void Ice::Setting(eng::GameObject* target, float activeTime, float slowPercent, bool isMine) {
  mTarget = target;
  mActiveTime = activeTime;
  mSlowPercent = slowPercent;
  mIsMine = isMine;
  // The slow starts here and not in Play; Stop is what lifts it.
  if (Monster* m = Alive(target)) m->SetActIce(true, slowPercent);
}

void Ice::SendState(bool active) {
  BattleHost* host = BattleHost::Current();
  Monster* m = Alive(mTarget.get());
  // Only the owner's side of a connected PvP battle reports, and only while the target lives, as
  // the message carries its index and move time.
  if (!host || !m || !mIsMine || host->GameMode() != BattleMode::Pvp || !host->IsPvpConnect()) return;
  host->SendPvpMessage(PvpMessage::IceState(m->index, m->mMoveTime, mActiveTime, mSlowPercent, active), true);
}

void Ice::Play() {
  if (IsPlaying) return;
  mMode = 0;
  mTime = 0;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnimHit.get()) {
    a->gameObject()->SetActive(true);
    a->msgTarget = gameObject();
    // Without the finish message the effect would stay in mode 0, since UpdateObj has no other way
    // out of it.
    a->isFinishMessage = true;
    a->Play();
  }
  IsPlaying = true;
  SendState(true);
}

void Ice::UpdateObj(float dt) {
  Monster* m = Alive(mTarget.get());
  if (!m) {
    // With the target gone, Stop only hides the visuals: its own lookup fails, so no slow is
    // lifted and no message is sent.
    Stop();
    return;
  }
  transform().set_position(m->transform().position());
  if (mMode == 0) {
    if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnimHit.get()) a->UpdateSprite(dt);
  } else if (mMode == 2) {
    if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnimBreak.get()) a->UpdateSprite(dt);
  } else {
    // The hold counts the fixed step before the battle's speed factor.
    mTime += eng::Time::fixedUnscaledDeltaTime();
    // The hold ends on the first step past the limit: for 0.05 s and a step of 0.02 s that is the
    // third, at 0.06.
    if (mTime > mActiveTime) {
      mMode = 2;
      if (auto* act = mActive.get()) act->SetActive(false);
      if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnimBreak.get()) {
        a->gameObject()->SetActive(true);
        a->msgTarget = gameObject();
        a->isFinishMessage = true;
        a->Play();
      }
    }
  }
}

bool Ice::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  auto* const* obj = std::get_if<eng::Object*>(&arg);
  auto* anim = obj ? dynamic_cast<XW_TOOL::Ui_Sprite_Animation_Script*>(*obj) : nullptr;
  if (!anim) return true;
  // Both animations report to this object under the same message, so the name tells which one
  // ended.
  if (anim->animationName == "Hit") {
    mMode = 1;
    if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnimHit.get()) {
      a->Stop();
      a->Off();
    }
    if (auto* act = mActive.get()) act->SetActive(true);
  } else if (anim->animationName == "Break") {
    if (Monster* m = Alive(mTarget.get())) m->SetActIce(false, 100);
    Stop();
  }
  return true;
}

void Ice::Stop() {
  IsPlaying = false;
  if (auto* act = mActive.get()) act->SetActive(false);
  for (XW_TOOL::Ui_Sprite_Animation_Script* a : {mAnimHit.get(), mAnimBreak.get()})
    if (a) {
      a->Stop();
      a->Off();
    }
  if (Monster* m = Alive(mTarget.get())) {
    m->SetActIce(false, 100);
    SendState(false);
  }
}
