/*
 * Plays support turrets in a stepped battle and checks what they do to monsters, board, player and
 * effect pool. A test builds a board whose deck holds a single kind, places turrets, usually
 * writes plain skill values straight into them, and steps until the effect shows or a step limit
 * runs out. One step is 0.02 s, so step counts stand for times. The pool tells how many effects of
 * a kind are listed and how many are playing, and PvP messages collect in host.sent. Tests that
 * need several battles call TearDown and SetUp by hand between them.
 */
#include <algorithm>

#include "battle/effects/Wk_Conveyor.h"
#include "battle/effects/Wk_PowerSup.h"
#include "battle/effects/Wk_SpeedSup.h"
#include "battle/pvp/PvpMessage.h"
#include "engine/time/Time.h"
#include "tests/battle/BattleFixture.h"
#include "turrets/Turret24.h"
#include "turrets/Turret42.h"
#include "turrets/Turret46.h"

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
using K = Recycle_Obj::OBJ_NAME;
// Kinds count from 1 and deck entries from 0: kind 39 fills the five slots with 38, so whichever
// slot a turret comes from, it is of that kind.
DeckArray DeckOf(int kind) { return {kind - 1, kind - 1, kind - 1, kind - 1, kind - 1}; }
}  // namespace

class SupportKindsTest : public BattleFixture {
 protected:
  // The turret's skill values as given, with no merge or SP share and no damage of its own, so
  // the monsters it aims at live on.
  static void Values(TurretBase* t, float b00, float b01 = 0, float p00 = 0) {
    t->total_Merge_Buff00 = t->total_Sp_Buff00 = t->total_Merge_Buff01 = t->total_Sp_Buff01 = 0;
    t->total_Merge_Param00 = t->total_Sp_Param00 = 0;
    t->buff00 = b00;
    t->buff01 = b01;
    t->param00 = p00;
    t->attack = t->spAtk = t->mergeAtk = 0;
  }
  Monster* Held(int key, int index, float progress) {
    Monster* m = Spawn(key, index);
    // Progress counts path cells: 8.5 gives cell 8, so the monster heads for point 9 and stands
    // halfway there.
    int cell = static_cast<int>(progress);
    m->SetConnetSetting(cell + 1, progress - cell, m->hp);
    m->SetStop(true);
    return m;
  }
  int Sent(const std::string& text) const {
    return static_cast<int>(std::count(host.sent.begin(), host.sent.end(), text));
  }
  RecycleCtr& pool() { return *board().recycleCtr; }
  void Merge(TileIndex from, TileIndex to) {
    board().MoveTurret(from, {0, 0});
    ASSERT_TRUE(board().EndMoveTurret(from, to));
    eng::World::Get().ProcessDestroys();
  }
};

TEST_F(SupportKindsTest, TheSpGeneratorGrantsEachIntervalAlsoWhileDragged) {
  Build(kMap, kNoSpawn, DeckOf(39));
  TurretBase* t = Place(0, 3, 1);
  ASSERT_TRUE(t);
  Values(t, 1.0f, 7.9f);
  int sp = player().sp();
  // 45 steps are 0.9 s, short of the 1 s interval; 15 more make 1.2 s and bring the first grant.
  Step(45);
  EXPECT_EQ(player().sp(), sp);
  Step(15);
  EXPECT_EQ(player().sp(), sp + 7) << "the grant is truncated";
  t->isTouchMove = true;
  Step(55);
  // At 2.3 s the second grant has come. Truncation happens per grant: 7 + 7 = 14, where 7.9 + 7.9
  // cut once would give 15.
  EXPECT_EQ(player().sp(), sp + 14);
}

TEST_F(SupportKindsTest, MergeSkillsActWhenTheTurretIsMergedAway) {
  // Discount: the next summon at half price.
  Build(kMap, kNoSpawn, DeckOf(31));
  ASSERT_TRUE(Place(0, 2, 1) && Place(0, 3, 1));
  int price = player().priceSp();
  Merge({2, 1}, {3, 1});
  EXPECT_TRUE(player().isDiscount);
  EXPECT_EQ(player().priceSp(), price / 2);

  // Light blast: every monster of the board takes the damage at 0.8 s, none before.
  TearDown();
  SetUp();
  Build(kMap, kNoSpawn, DeckOf(44));
  ASSERT_TRUE(Place(0, 2, 1) && Place(0, 3, 1));
  Monster* a = Held(601, 0, 0);
  Monster* b = Held(101, 1, 0);
  int ha = a->hp, hb = b->hp;
  Merge({2, 1}, {3, 1});
  // 38 steps are 0.76 s, just before the blast; the 5 steps further down bring the time to 0.86 s,
  // just past it.
  Step(38);
  EXPECT_EQ(a->hp, ha);
  EXPECT_EQ(b->hp, hb);
  // A monster the blast kills is gone at the end of the step: read it through a handle.
  eng::Handle<Monster> wa = a, wb = b;
  Step(5);
  // Three outcomes count as a hit: the monster is already destroyed, is marked dead but not yet
  // removed, or lives on with fewer hit points.
  EXPECT_TRUE(!wa.get() || wa.get()->mIsDeath || wa.get()->hp < ha);
  EXPECT_TRUE(!wb.get() || wb.get()->mIsDeath || wb.get()->hp < hb);
  Step(70);
  EXPECT_EQ(pool().CountListed(K::LightExplosion), 0) << "every blast leaves the pool";

  // Sniper's mark: a monster that is no boss takes its full hit points; the boss is spared.
  TearDown();
  SetUp();
  Build(kMap, kNoSpawn, DeckOf(56));
  ASSERT_TRUE(Place(0, 2, 1) && Place(0, 3, 1));
  Monster* boss = Held(901, 0, 0);
  Monster* grunt = Held(101, 1, 0);
  int hboss = boss->hp;
  eng::Handle<Monster> wg = grunt;
  Merge({2, 1}, {3, 1});
  Step(70);
  EXPECT_TRUE(!wg.get() || wg.get()->mIsDeath) << "the marked grunt dies";
  EXPECT_EQ(boss->hp, hboss);
}

TEST_F(SupportKindsTest, AMagnetHoldsWhatWalksIntoItAndReportsTheHoldAndTheRelease) {
  host.mode = BattleMode::Pvp;
  Build(kMap, kNoSpawn, DeckOf(18));
  TurretBase* t = Place(0, 3, 1);
  ASSERT_TRUE(t);
  Values(t, 0.01f, 1000.0f);
  // The interval of 0.01 s is shorter than one step, so this step places a magnet. The huge
  // interval set right after it keeps a second one away.
  Step(1);
  t->buff00 = 1e6f;  // one magnet only
  ASSERT_EQ(pool().CountPlaying(K::Magnet), 1);
  // Spawned, not Held: the monster has to walk into the magnet by itself.
  Monster* m = Spawn(101, 0);
  int steps = 0;
  while (!m->isStop && steps++ < 3000) Step();
  ASSERT_TRUE(m->isStop) << "the walking monster reached the magnet";
  float held = m->mMoveTime;
  Step(100);
  EXPECT_EQ(m->mMoveTime, held);
  EXPECT_EQ(Sent(PvpMessage::MoveStopMob(m->index, true)), 1);
  pool().StopAll();
  EXPECT_FALSE(m->isStop);
  EXPECT_EQ(Sent(PvpMessage::MoveStopMob(m->index, false)), 1);
  Step(10);
  EXPECT_GT(m->mMoveTime, held);
}

TEST_F(SupportKindsTest, WhileTheWarpIsOpenEveryNonBossAtTheEndIsSentBackEachTime) {
  Build(kMap, kNoSpawn, DeckOf(57));
  TurretBase* t = Place(0, 3, 1);
  ASSERT_TRUE(t);
  Values(t, 0.01f, 1e6f);
  int n = static_cast<int>(board().listMove.size());
  Monster* m = Spawn(301, 0);
  m->SetConnetSetting(n - 1, 0.5f, m->hp);
  int lives = player()._hp;
  int sentBack = 0, lastIndex = m->MoveIndex;
  for (int i = 0; i < 4000 && sentBack < 3; ++i) {
    eng::Time::s().time += 0.02;
    Step();
    // Counts the jump to point 2 from further along the path, not the steps spent there, so one
    // return is counted once.
    if (m->MoveIndex == 2 && lastIndex > 2) ++sentBack;
    lastIndex = m->MoveIndex;
  }
  EXPECT_TRUE(board().isWarp);
  EXPECT_EQ(sentBack, 3);
  EXPECT_EQ(player()._hp, lives);
  EXPECT_EQ(pool().CountPlaying(K::Warp), 2) << "the entry and the exit";
  // Removing the turret closes the warp.
  board().GetTile(3, 1)->turret = nullptr;
  eng::Destroy(t->gameObject());
  eng::World::Get().ProcessDestroys();
  EXPECT_FALSE(board().isWarp);
  EXPECT_EQ(pool().CountPlaying(K::Warp), 0);
}

TEST_F(SupportKindsTest, TheSnowStormIcesEveryMonsterAndEndsAfterItsLength) {
  Build(kMap, kNoSpawn, DeckOf(54));
  TurretBase* a = Place(0, 3, 1);
  TurretBase* b = Place(1, 4, 1);
  ASSERT_TRUE(a && b);
  Values(a, 0.1f, 1.0f, 30);
  Values(b, 0.1f, 1.0f, 30);
  Monster* m1 = Held(101, 0, 3);
  Monster* m2 = Held(601, 1, 6);
  Step(7);
  EXPECT_TRUE(board().IsSnow);
  EXPECT_EQ(board().fSnowPercent, 30);
  Step(2);
  EXPECT_TRUE(m1->isIce && m2->isIce);
  // The first of the two timers past the storm's length ends it for both.
  int steps = 0;
  while (board().IsSnow && steps < 70) {
    Step();
    ++steps;
  }
  EXPECT_FALSE(board().IsSnow);
  // The 1 s length is 50 steps. The storm began a few steps before the count started, so a little
  // under 50 are left; the second turret must not prolong it.
  EXPECT_GE(steps, 45);
  EXPECT_LE(steps, 52);
}

TEST_F(SupportKindsTest, BoardAurasStackAndEachTakesBackExactlyItsOwnValue) {
  Build(kMap, kNoSpawn, DeckOf(1));
  TurretBase* t = Place(0, 3, 1);
  auto* five = pool().Get<Wk_PowerSup>(K::PowerSup);
  five->Init(&board(), 5, 1.0f);
  five->Play();
  auto* three = pool().Get<Wk_PowerSup>(K::PowerSup);
  // The first aura is still playing, so the pool must hand out another object; with the same one,
  // Init would overwrite the value 5 that has to be taken back later.
  ASSERT_NE(three, five);
  three->Init(&board(), 3, 2.0f);
  three->Play();
  // 5 + 3 = 8. After 55 steps, 1.1 s, the 1 s aura has ended and leaves 3; after 110 steps, 2.2 s,
  // the 2 s aura is gone too.
  for (auto& h : board().GetTiles()) EXPECT_EQ(h->mBuffAtk, 8);
  EXPECT_EQ(t->buffAtk, 8);
  Step(55);
  for (auto& h : board().GetTiles()) EXPECT_EQ(h->mBuffAtk, 3);
  Step(55);
  for (auto& h : board().GetTiles()) EXPECT_EQ(h->mBuffAtk, 0);
  EXPECT_EQ(pool().CountListed(K::PowerSup), 0);
}

TEST_F(SupportKindsTest, TheTeleportShotSendsTheMonsterBackAndReportsTheMoveOnce) {
  Build(kMap, kNoSpawn, DeckOf(17));
  TurretBase* t = Place(0, 3, 1);
  Values(t, 100);
  Monster* m = Held(601, 0, 8.5f);
  int steps = 0;
  while (m->MoveIndex != 2 && steps++ < 300) Step();
  ASSERT_EQ(m->MoveIndex, 2);
  // The loop ends with the step that moved the monster, so the time and hit points put into the
  // wanted text are still those of the report.
  EXPECT_EQ(Sent(PvpMessage::MoveMob(m->index, m->MoveIndex, m->time, m->hp)), 1);
}

TEST_F(SupportKindsTest, AChargedBlackHoleSendsBackOnlyNonBossesAndItsHolesGoBackToThePool) {
  Build(kMap, kNoSpawn, DeckOf(42));
  auto* t = dynamic_cast<Turret42*>(Place(0, 3, 1));
  ASSERT_TRUE(t);
  Values(t, 0.05f);
  Monster* boss = Held(901, 0, 9.5f);
  int steps = 0;
  while (!t->isTeleport && steps++ < 100) Step();
  ASSERT_TRUE(t->isTeleport);
  while (t->isTeleport && steps++ < 400) Step();
  EXPECT_FALSE(t->isTeleport) << "a boss spends the charge";
  EXPECT_NE(boss->MoveIndex, 2);
  boss->SetConnetSetting(1, 0, boss->hp);  // out of its sight
  Monster* m = Held(601, 1, 8.5f);
  for (int k = 0; k < 5; ++k) {
    // Puts the monster back at progress 8.5 for another round. Five returns with at most two holes
    // listed at the end mean that holes were reused.
    m->SetConnetSetting(9, 0.5f, m->hp);
    steps = 0;
    while (m->MoveIndex != 2 && steps++ < 600) Step();
    ASSERT_EQ(m->MoveIndex, 2) << k;
  }
  Step(100);
  EXPECT_LE(pool().CountListed(K::BlackHole), 2) << "the holes are reused, not made anew";
}

TEST_F(SupportKindsTest, OnTheMirroredBoardTheOwnBoardKindsPlaceNothing) {
  struct Case {
    int kind;
    K effect;
  };
  const Case cases[] = {{18, K::Magnet}, {47, K::Barricade}, {61, K::SpikeBarricade}, {57, K::Warp}};
  for (const Case& c : cases)
    for (int side : {0, 1}) {
      // gtest has already called SetUp once, so a round starts by undoing the battle before it;
      // the last battle is left for gtest's own TearDown.
      TearDown();
      SetUp();
      host.mode = BattleMode::Pvp;
      // The loop variable side hides the fixture's member, hence this->. Player index 1 gives the
      // mirrored board.
      this->side.player->Init(side, "Test", host.mode, 300, 3, 9, 1);
      ASSERT_TRUE(this->side.player->SetGameBoard(kMap, kNoSpawn, DeckOf(c.kind), DeckArray{1, 1, 1, 1, 1},
                                                  DeckArray{1, 1, 1, 1, 1}));
      this->side.player->set_isPlaying(true);
      TurretBase* t = Place(0, 3, 1);
      ASSERT_TRUE(t) << c.kind;
      Values(t, 0.01f, 100, 100);
      Held(601, 0, 6.5f);
      for (int i = 0; i < 20; ++i) {
        eng::Time::s().time += 0.02;
        Step();
      }
      // Side 0 is the control: its effect shows that 20 steps are enough with these values, so an
      // empty pool on side 1 is not a matter of timing.
      EXPECT_EQ(pool().CountPlaying(c.effect) > 0, side == 0) << c.kind << " side " << side;
    }
}

TEST_F(SupportKindsTest, TwoConveyorTurretsShareOneIdleBeltAndARunningBeltIsNotStartedAgain) {
  Build(kMap, kNoSpawn, DeckOf(24));
  auto* a = dynamic_cast<Turret24*>(Place(0, 3, 1));
  auto* b = dynamic_cast<Turret24*>(Place(1, 5, 1));
  ASSERT_TRUE(a && b);
  // Each init takes the belt and stops it at once, so the pool hands the second turret the same
  // idle belt: it lies hidden under the bottom game layer.
  Wk_Conveyor* belt = a->mConveyor.get();
  ASSERT_TRUE(belt);
  EXPECT_EQ(b->mConveyor.get(), belt);
  EXPECT_FALSE(belt->IsPlaying);
  EXPECT_FALSE(belt->gameObject()->activeSelf());
  EXPECT_EQ(belt->gameObject()->parent(), board().GameLayers[0].get());
  EXPECT_EQ(pool().CountListed(K::Conveyor), 1);

  // Every hit rolls a start; while the shared belt runs, no hit of either turret moves it.
  Values(a, 100, 5.0f);
  Values(b, 100, 5.0f);
  Held(601, 0, 7.5f);
  int steps = 0;
  while (!belt->IsPlaying && steps++ < 200) Step();
  ASSERT_TRUE(belt->IsPlaying);
  eng::Vector3 at = belt->transform().position();
  // 100 steps are 2 s of further hits. A second start would show as a jump of the belt away from
  // the position saved above.
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_TRUE(belt->IsPlaying) << i;
    EXPECT_EQ(belt->transform().position().x, at.x) << i;
    EXPECT_EQ(belt->transform().position().y, at.y) << i;
  }
  EXPECT_EQ(pool().CountListed(K::Conveyor), 1);
}

TEST_F(SupportKindsTest, TheSpeedAuraTurretsFirstAuraComesEarlyByItsHeadStart) {
  struct Case {
    float headStart;
    int firstStep;  // the step in which the first aura starts, 0.02 s a step, interval 1 s
  };
  // The timer must pass 1 s: 50 steps just reach it, so the aura starts in step 51. A head start
  // of 0.6 s leaves 0.4 s, or 20 steps, and the aura starts in step 21.
  const Case cases[] = {{0, 51}, {0.6f, 21}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Build(kMap, kNoSpawn, DeckOf(46));
    auto* t = dynamic_cast<Turret46*>(Place(0, 3, 1));
    ASSERT_TRUE(t);
    // Must be set before init, which loads useTimer from it; set afterwards, it would not bring
    // the first aura forward.
    t->mUseTime = c.headStart;
    t->init(&board(), t->tile.get(), 1, 1, 1);
    EXPECT_FLOAT_EQ(t->useTimer, c.headStart);
    Values(t, 1.0f, 0.25f, 3.0f);
    int step = 0;
    while (pool().CountPlaying(K::SpeedSup) == 0 && step < 200) {
      Step();
      ++step;
    }
    EXPECT_NEAR(step, c.firstStep, 1) << c.headStart;
    for (auto& h : board().GetTiles()) EXPECT_FLOAT_EQ(h->mBuffSpd, 0.25f);
    // Later auras come a full interval apart.
    int next = 0;
    // Waits for two auras playing at once, so the first must outlast the interval. The head start
    // does not come back: both cases need about 51 steps here.
    while (pool().CountPlaying(K::SpeedSup) < 2 && next < 200) {
      Step();
      ++next;
    }
    EXPECT_NEAR(next, 51, 1) << c.headStart;
  }
}
