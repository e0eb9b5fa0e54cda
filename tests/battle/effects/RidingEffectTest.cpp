// Effects riding a monster: their ticks and hold times, what each does when its monster dies,
// and that none of them acts on a monster that took a dead one's index.
#include "battle/effects/Wk_BoobyTrap.h"
#include "battle/effects/Wk_Death.h"
#include "battle/effects/Wk_Drill.h"
#include "battle/effects/Wk_Flame.h"
#include "battle/effects/Wk_Poison.h"
#include "battle/effects/Wk_StunGun.h"
#include "battle/effects/Wk_Vamp.h"
#include "tests/battle/effects/EffectFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class RidingEffectTest : public EffectFixture {};

TEST_F(RidingEffectTest, APoisonTicksEveryQuarterSecondForItsTimeThenClearsItsMark) {
  struct Case {
    float time;
    int ticks;  // one tick per 13 steps of 0.02 s
  };
  for (Case c : {Case{0.5f, 1}, Case{1.0f, 3}, Case{2.0f, 7}}) {
    SetUp();
    Monster* m = MobAt(5);
    auto* p = Effect<Wk_Poison>(K::Poison, 5);
    p->Init(4, c.time, m->gameObject());
    EXPECT_TRUE(m->isPoison);
    p->Play();
    Step(200);
    EXPECT_FALSE(p->IsPlaying);
    EXPECT_FALSE(m->isPoison);
    EXPECT_EQ(Hits(m), HitList(c.ticks, Hit{1, 4})) << c.time;
    TearDown();
  }
  SetUp();
}

TEST_F(RidingEffectTest, ABurnCountsOnlyItsKeepStageAndKeepsTheBurningMark) {
  Monster* m = MobAt(5);
  m->isFlame = true;  // the burner's mark
  auto* f = Effect<Wk_Flame>(K::Flame34, 5);
  f->Init(m->gameObject(), 1.0f, 6);
  f->Play();
  Step(20);  // the start stage: 6 frames of 3 steps, no damage
  EXPECT_TRUE(Hits(m).empty());
  EXPECT_EQ(f->mState, 1);
  Step(200);
  EXPECT_FALSE(f->IsPlaying);
  EXPECT_EQ(Hits(m), HitList(3, Hit{1, 6}));
  EXPECT_TRUE(m->isFlame) << "the burner's mark stays";
}

TEST_F(RidingEffectTest, AStunHitsAtTheFlightsEndAndHoldsOnTheUnscaledStep) {
  Monster* m = MobAt(5);
  m->SetStop(false);
  auto* punch = Effect<Wk_StunGun>(K::Punch, 0);
  punch->Init(m->gameObject(), 30, 0.5f);
  punch->Play();
  // The unscaled step of the engine (0.02 s): the hit lands in step 15 (0.30 s > 0.28).
  int hitStep = 0, freeStep = 0;
  for (int i = 1; i <= 100 && punch->IsPlaying; ++i) {
    Step(1);
    if (!hitStep && m->hp < 1000) hitStep = i;
    if (hitStep && !m->isStop && !freeStep) freeStep = i;
  }
  EXPECT_EQ(hitStep, 15);
  EXPECT_EQ(m->hp, 970);
  EXPECT_EQ(freeStep, 40) << "held until 0.5 + 0.28 s";
  EXPECT_FALSE(punch->IsPlaying);
}

TEST_F(RidingEffectTest, AStunWhoseMonsterDiesInFlightDealsNothingAndRunsOut) {
  Monster* m = MobAt(5);
  auto* punch = Effect<Wk_StunGun>(K::Punch, 0);
  punch->Init(m->gameObject(), 30, 0.5f);
  punch->Play();
  Step(5);
  int index = m->index;
  m->Damage(m->hp, 0);
  Step(1);
  next_ = index;
  Monster* newcomer = MobAt(5);
  int steps = 1;
  while (punch->IsPlaying && steps < 200) {
    Step(1);
    ++steps;
  }
  EXPECT_TRUE(Hits(newcomer).empty());
  EXPECT_GT(steps, 30) << "it ends once its time passes the stun time";
}

TEST_F(RidingEffectTest, ADeathMarkKillsWithAWhiteNumberUnlessItsMonsterDiedFirst) {
  Monster* m = MobAt(5, 777);
  eng::Handle<Monster> marked = m;
  auto* d = Effect<Wk_Death>(K::Death, 5);
  d->Init(&board(), m->gameObject());
  d->Play();
  Step(50);
  EXPECT_EQ(marked.get(), nullptr);
  EXPECT_FALSE(d->IsPlaying);
  EXPECT_EQ(Playing(K::Blood), 1);

  Monster* early = MobAt(6, 50);
  auto* d2 = Effect<Wk_Death>(K::Death, 6);
  d2->Init(&board(), early->gameObject());
  d2->Play();
  Step(3);
  early->Damage(50, 0);
  Step(50);
  EXPECT_FALSE(d2->IsPlaying);
  EXPECT_EQ(Playing(K::Blood), 0) << "no blood for a monster that died first";
}

TEST_F(RidingEffectTest, ABiteLeavesItsMonsterAtOneHp) {
  for (int hp : {500, 1}) {
    SetUp();
    Monster* m = MobAt(5, hp);
    auto* v = Effect<Wk_Vamp>(K::Vamp, 5);
    v->Init(m->gameObject(), &board());
    v->Play();
    Step(50);
    EXPECT_FALSE(v->IsPlaying);
    EXPECT_EQ(m->hp, 1);
    EXPECT_EQ(Hits(m), (HitList{{1, hp - 1}})) << "a monster at 1 HP shows a 0";
    TearDown();
  }
  SetUp();
}

TEST_F(RidingEffectTest, TheDrillModeDrillsEveryMonsterLateComersIncludedAndStopsThemAll) {
  Monster* a = MobAt(5);
  board().SetDrill(1.0f, 3);
  Step(1);
  EXPECT_TRUE(a->isDrill);
  Step(20);
  Monster* late = MobAt(7);
  Step(1);
  EXPECT_TRUE(late->isDrill);
  EXPECT_EQ(Playing(K::Drill), 2);
  Step(50);
  EXPECT_FALSE(board().isDrill);
  EXPECT_EQ(Playing(K::Drill), 0);
  EXPECT_FALSE(a->isDrill);
  int ticks = Total(a) / 3;
  EXPECT_GE(ticks, 3);
  EXPECT_LE(ticks, 4);
  EXPECT_GE(Total(late), 3);
  board().SetDrill(0.5f, 3);
  Step(1);
  EXPECT_EQ(Playing(K::Drill), 2) << "the stopped drills are handed out again";
}

// A monster carrying a booby trap, a poison and a burn dies: the bomb goes off where it was, the
// poison and the burn end, and the monster that takes the dead one's index is left alone.
TEST_F(RidingEffectTest, RidersOfADeadMonsterEndAndNeverTouchItsSuccessor) {
  Monster* m = MobAt(5, 1000);
  int deadIndex = m->index;
  auto* bomb = Effect<Wk_BoobyTrap>(K::BoobyTrap, 5);
  bomb->Init(&board(), m->gameObject(), 25);
  bomb->Play();
  auto* poison = Effect<Wk_Poison>(K::Poison, 5);
  poison->Init(4, 10.0f, m->gameObject());
  poison->Play();
  auto* burn = Effect<Wk_Flame>(K::Flame34, 5);
  burn->Init(m->gameObject(), 10.0f, 6);
  burn->Play();
  Step(20);
  Monster* witness = MobAt(5);
  m->Damage(m->hp, 0);
  // The successor takes the dead one's index, away from the blast.
  next_ = deadIndex;
  Monster* successor = MobAt(1);
  ASSERT_EQ(successor->index, deadIndex);
  Step(1);
  EXPECT_FALSE(bomb->IsPlaying);
  EXPECT_EQ(Playing(K::Wk_BobyBoom), 1) << "the bomb explodes at its last sight of the monster";
  EXPECT_FALSE(poison->IsPlaying);
  Step(60);
  EXPECT_FALSE(burn->IsPlaying) << "the burn dies down";
  EXPECT_EQ(Total(successor), 0);
  EXPECT_EQ(Total(witness), 25) << "the blast lands where the dead one was";
  EXPECT_FALSE(successor->isPoison);
}
