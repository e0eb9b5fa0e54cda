/*
 * Holds monsters that enter its trigger by setting isStop and listing them, then frees the listed
 * ones in Stop, which UpdateObj calls once time exceeds mActTime. Subclasses adjust this through
 * the Reports, PopsIn, OnHoldStep and OnPlay hooks.
 */
#include "battle/effects/PathBlocker.h"

#include <algorithm>

#include "battle/BattleHost.h"
#include "battle/board/Monster.h"
#include "battle/pvp/PvpMessage.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

void PathBlocker::SetTrigger(bool on) {
  if (auto* c = GetComponent<eng::Collider2D>()) c->set_enabled(on);
}

void PathBlocker::OnEnable() {
  if (PopsIn()) transform().localScale = {0, 0, 0};
}

void PathBlocker::SendHold(const Monster& m, bool isStop) const {
  if (!Reports()) return;
  BattleHost* host = BattleHost::Current();
  // The host passes it on only while a match is connected.
  if (!host || host->GameMode() != BattleMode::Pvp) return;
  host->SendPvpMessage(PvpMessage::MoveStopMob(m.index, isStop), true);
}

void PathBlocker::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
  if (eng::GameObject* p = mMagnet.get()) p->SetActive(true);
  SetTrigger(true);
  if (auto* a = uiAni.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  OnPlay();
}

void PathBlocker::UpdateObj(float dt) {
  if (!IsPlaying) return;
  if (auto* a = uiAni.get()) a->UpdateSprite(dt);
  if (PopsIn()) {
    float s = transform().localScale->x;
    // Closes a share of the remaining gap that rises with time: at 0.05 s it is half, so 0 becomes
    // 0.5, and from 0.1 s on the scale is exactly 1. The first update after Play has time 0 and
    // adds nothing.
    s += (1 - s) * std::clamp(10 * time, 0.0f, 1.0f);
    transform().localScale = {s, s, s};
  }
  time += dt;
  OnHoldStep(dt);
  if (time > mActTime) Stop();
}

void PathBlocker::Stop() {
  time = 0;
  if (auto* a = uiAni.get()) {
    a->Stop();
    a->Off();
  }
  if (eng::GameObject* p = mMagnet.get()) p->SetActive(false);
  IsPlaying = false;
  SetTrigger(false);
  // Monsters destroyed while held are skipped, so no release is sent for them.
  for (auto& h : mListMob)
    if (Monster* m = h.get(); m && !m->gameObject()->IsDestroyRequested()) {
      m->isStop = false;
      SendHold(*m, false);
    }
  mListMob.clear();
}

void PathBlocker::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!IsPlaying) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  // Stop frees only what is listed here, so a monster stopped without an entry would stay stopped.
  mListMob.emplace_back(m);
  m->isStop = true;
  SendHold(*m, true);
}
