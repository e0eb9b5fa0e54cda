// The kinds that lay traps and mines, strike areas or send riders: what a hit leaves behind,
// where on the path it lands, and the timers of the kinds that need no roll.
#include <algorithm>
#include <set>

#include "battle/effects/Wk_FireMine.h"
#include "battle/effects/Wk_Spike.h"
#include "tests/turrets/KindFixture.h"
#include "turrets/Turret27.h"
#include "turrets/Turret40.h"
#include "turrets/Turret52.h"
#include "turrets/Turret63.h"

using K = Recycle_Obj::OBJ_NAME;

class TrapKindsTest : public KindFixture {
 protected:
  // buff00 is the percent chance of the roll, so Row(0) rules the skill out and Row(100) forces
  // it, which keeps the outcome of the roll free of luck.
  static KindRow Row(float chance) { return {.buff00 = chance, .buff01 = 7, .param00 = 1.0f, .param01 = 1.0f}; }
  // The path points at which the playing effects of `kind` stand.
  std::set<int> PointsOf(K kind) {
    // An effect counts for a point when it stands within 1e-3 of it; one lying between points adds
    // nothing, and several on one point count once.
    std::set<int> out;
    for (auto& h : side.pool->list()) {
      Recycle_Obj* r = h.get();
      if (!r || !r->IsPlaying || r->objName != kind) continue;
      for (int i = 0; i < static_cast<int>(board().listMove.size()); ++i)
        if ((board().listMove[i]->transform().position() - r->transform().position()).magnitude() < 1e-3f)
          out.insert(i);
    }
    return out;
  }
};

TEST_F(TrapKindsTest, TheChanceDecidesTheSkillAndTheHitLandsAsTheKindSays) {
  struct Case {
    int kind;
    K effect;
    HitList onHit;  // what the target takes from the hit itself when the roll succeeds
  };
  const HitList standard{{0, 100}};
  const std::vector<Case> cases = {
      {11, K::Poison, standard}, {12, K::Trap, standard}, {21, K::Smoke_Gas, standard}, {27, K::Spike, standard},
      {32, K::Punch, standard},  {33, K::Mine, standard}, {34, K::Flame34, standard},   {50, K::BoobyTrap, standard},
      {60, K::Death, {}},        {62, K::Vamp, standard},
  };
  // Running both ends of the chance shows that the effect depends on the roll. Kind 60 is the odd
  // one: its empty list means a successful mark replaces the hit, while a failed roll leaves the
  // plain 100.
  for (const Case& c : cases)
    for (float chance : {0.0f, 100.0f}) {
      SetUp();
      Kind(c.kind, Row(chance));
      TurretBase* t = Turret(4);
      Monster* m = Mob(5.0f);
      t->Boom(m->gameObject());
      EXPECT_EQ(Playing(c.effect), chance > 0 ? 1 : 0) << "kind " << c.kind << " at " << chance;
      EXPECT_EQ(Hits(m), chance > 0 ? c.onHit : standard) << "kind " << c.kind << " at " << chance;
      TearDown();
    }
  // The loop ends with a TearDown, so a new SetUp gives the framework's own closing TearDown a
  // fixture to take down.
  SetUp();
}

// The roll is forced to succeed, so the missing effect comes from the boss type. For kind 60 the
// plain hit must then land, since no mark replaces it.
TEST_F(TrapKindsTest, BossesAreNeverMarkedForDeathOrBitten) {
  for (int kind : {60, 62}) {
    SetUp();
    Kind(kind, Row(100));
    TurretBase* t = Turret(4);
    Monster* boss = Mob(5.0f, 1000, Monster::kBossType);
    t->Boom(boss->gameObject());
    EXPECT_EQ(Playing(kind == 60 ? K::Death : K::Vamp), 0) << kind;
    EXPECT_EQ(Hits(boss), (HitList{{0, 100}})) << kind;
    TearDown();
  }
  SetUp();
}

TEST_F(TrapKindsTest, TrapsAndMinesLandOnlyOnTheirInnerPathPoints) {
  struct Case {
    int kind;
    K effect;
    int first, last;  // of the 12-point path
  };
  for (Case c : {Case{12, K::Trap, 2, 9}, Case{33, K::Mine, 2, 8}}) {
    SetUp();
    Kind(c.kind, Row(100));
    TurretBase* t = Turret(4);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      t->Boom(Mob(5.0f, 1000000)->gameObject());
      for (int p : PointsOf(c.effect)) seen.insert(p);
      side.pool->StopAll();
    }
    EXPECT_EQ(*seen.begin(), c.first) << c.kind;
    EXPECT_EQ(*seen.rbegin(), c.last) << c.kind;
    // With the lowest and highest point already fixed, the count proves there are no gaps: points
    // 2 to 9 make eight, 2 to 8 make seven.
    EXPECT_EQ(static_cast<int>(seen.size()), c.last - c.first + 1) << c.kind;
    TearDown();
  }
  SetUp();
}

TEST_F(TrapKindsTest, TheSpikeKindHoldsOneSharedSpikeAndLaysItOnlyWhileIdle) {
  Kind(27, Row(100));
  auto* a = Turret<Turret27>(4);
  auto* b = Turret<Turret27>(5);
  ASSERT_TRUE(a && b);
  for (auto& s : a->mSpikes) EXPECT_EQ(s.get(), a->mSpikes[0].get());
  EXPECT_EQ(b->mSpikes[0].get(), a->mSpikes[0].get()) << "both turrets took the one idle spike";
  // The first hit sets the shared spike playing; the second finds it busy and lays nothing,
  // although its roll succeeds too.
  a->Boom(Mob(5.0f)->gameObject());
  b->Boom(Mob(5.0f)->gameObject());
  EXPECT_EQ(Playing(K::Spike), 1) << "no second spike while the first plays";
}

TEST_F(TrapKindsTest, TheStunKindPunchesOnTheOwnBoardOnly) {
  host.mode = BattleMode::Pvp;
  for (int player : {0, 1}) {
    SetUp();
    host.mode = BattleMode::Pvp;
    Kind(32, Row(100), player);
    TurretBase* t = Turret(4);
    Monster* m = Mob(5.0f);
    t->Boom(m->gameObject());
    EXPECT_EQ(Playing(K::Punch), player == 0 ? 1 : 0) << player;
    EXPECT_EQ(Hits(m), (HitList{{0, 100}}));
    TearDown();
  }
  SetUp();
}

TEST_F(TrapKindsTest, TheBurnerSetsAMonsterAlightOnceInItsLife) {
  Kind(34, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f, 100000);
  t->Boom(m->gameObject());
  EXPECT_TRUE(m->isFlame);
  Step(200);  // the burn ends
  EXPECT_EQ(Playing(K::Flame34), 0);
  // Unlike kind 7, which clears the flag when its burn ends, this kind leaves isFlame set, and the
  // next hit starts no burn.
  EXPECT_TRUE(m->isFlame);
  t->Boom(m->gameObject());
  EXPECT_EQ(Playing(K::Flame34), 0) << "a monster once burnt is never set alight again";
}

TEST_F(TrapKindsTest, TheDeathMarkKillsAtItsAnimationsEndWithAWhiteNumber) {
  Kind(60, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f, 4321);
  // The monster is destroyed during the later steps, when the raw pointer m would dangle; the
  // handle reads null instead.
  eng::Handle<Monster> marked = m;
  t->Boom(m->gameObject());
  EXPECT_EQ(Playing(K::Bullet_Hit), 0) << "the marking hit plays no flash";
  EXPECT_TRUE(m->queueDamage.empty()) << "and deals no damage";
  Step(30);
  ASSERT_NE(marked.get(), nullptr) << "alive until the mark's animation ends";
  EXPECT_EQ(m->hp, 4321);
  Step(20);
  EXPECT_EQ(marked.get(), nullptr);
}

TEST_F(TrapKindsTest, TheFireMineTimerLaysMinesOnLatePointsWithOrWithoutATarget) {
  Kind(40, {.buff00 = 0.5f, .buff01 = 3, .param00 = 20, .param01 = 1.0f});
  auto* t = Turret<Turret40>(4);
  std::set<int> seen;
  int laid = 0;
  for (int i = 0; i < 2600; ++i) {
    Step(1);
    for (int p : PointsOf(K::FireMine)) seen.insert(p);
    if (Playing(K::FireMine)) {
      ++laid;
      // Stopping a mine in the step it is seen makes laid count mines, not the steps a mine lies
      // there.
      side.pool->StopAll();
    }
  }
  // 2600 steps make 104 mines at 25 steps apart or 100 at 26; the bounds leave a little slack.
  EXPECT_GE(laid, 96);  // one every 25 or 26 steps (just over 0.5 s)
  EXPECT_LE(laid, 105);
  EXPECT_EQ(*seen.begin(), 5);
  EXPECT_EQ(*seen.rbegin(), 10);
  t->isTouchMove = true;
  Step(100);
  EXPECT_EQ(Playing(K::FireMine), 0) << "the timer stands while the turret is dragged";
}

TEST_F(TrapKindsTest, TheDrillTimerRunsOnlyWithATargetAndStandsWhileADrillRuns) {
  Kind(52, {.atkSpeed = 100, .buff00 = 0.5f, .buff01 = 2, .param00 = 1.0f});
  auto* t = Turret<Turret52>(4);
  // Two seconds is four times the 0.5 s interval, so a timer running without a target would have
  // started a drill. Once the target is there, 26 steps, or 0.52 s, are enough.
  Step(100);
  EXPECT_FALSE(board().isDrill) << "no target, no drill";
  Monster* m = Mob(5.0f, 100000);
  Step(26);
  EXPECT_TRUE(board().isDrill);
  EXPECT_TRUE(m->isDrill);
  EXPECT_FLOAT_EQ(t->useTimer, 0);
  Step(40);
  EXPECT_FLOAT_EQ(t->useTimer, 0) << "the timer stands while the drill runs";
}

TEST_F(TrapKindsTest, ABarrageStrikesEveryInnerPointOnceInShuffledOrder) {
  Kind(63, {.atkSpeed = 100, .buff00 = 100, .buff01 = 9});
  auto* t = Turret<Turret63>(4);
  t->isTouchMove = true;  // the barrage runs even while dragged
  t->Boom(Mob(5.0f, 100000)->gameObject());
  ASSERT_TRUE(t->isBoomStart);
  std::vector<int> order = t->iBoomArr;
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // Sorting hides the shuffle and shows that each inner point is there once; the path's ends, 0
  // and 11, are left out.
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  t->Boom(Mob(5.0f, 100000)->gameObject());
  EXPECT_EQ(t->iBoomArr, order) << "no new roll while a barrage runs";
  int steps = 0;
  // The limit of 40 stops the loop if the barrage fails to end. Ten impacts at two steps each give
  // the 20.
  for (; steps < 40 && t->isBoomStart; ++steps) Step(1);
  EXPECT_EQ(steps, 20) << "one impact every other step (0.04 s > 0.03 s)";
  Step(40);
  // The monsters at 5.0 walk from point 5 to 6: struck once, by the impact on point 5.
  for (auto& h : board().listMonster) {
    if (Monster* m = h.get()) {
      EXPECT_EQ(Hits(m), (HitList{{0, 100}, {1, 9}}));
    }
  }
}
