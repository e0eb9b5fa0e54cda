#pragma once
#include "battle/board/Monster.h"
#include "battle/effects/PathBlocker.h"

// The spiked barricade: it holds whatever walks into it and hurts every held monster each
// quarter second; it reports nothing.
class Wk_Spikebarricad : public PathBlocker {
  ENG_COMPONENT(Wk_Spikebarricad)

 public:
  int mAtk = 0;
  float atkTimer = 0;

  void Init(float activeTime, int atk) {
    mActTime = activeTime;
    mAtk = atk;
  }

 protected:
  bool Reports() const override { return false; }
  void OnPlay() override { atkTimer = 0; }
  void OnHoldStep(float dt) override {
    atkTimer += dt;
    if (atkTimer <= 0.25f) return;
    for (size_t i = 0; i < mListMob.size(); ++i)
      if (Monster* m = mListMob[i].get(); m && !m->mIsDeath) m->Damage(mAtk, 1);
    atkTimer = 0;
  }
};
