#include <functional>

#include "battle/board/FireAction.h"
#include "battle/effects/Hit_Bullet.h"
#include "battle/effects/TextDamage.h"
#include "engine/core/Random.h"
#include "tests/battle/BattleFixture.h"

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
}

TEST_F(BattleFixture, MonsterWalksThePathAtItsSpeedAndFreezesSlowIt) {
  Build(kMap, kNoSpawn);
  Monster* m = Spawn(301);  // Runner 1: 1.8 cells per second
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->MoveIndex, 1);
  Step(25);  // 0.5 s
  EXPECT_NEAR(m->mMoveTime, 0.9f, 1e-3);
  EXPECT_EQ(m->MoveIndex, 1);
  m->SetActIce(true, 50);
  float before = m->time;
  Step(2);
  EXPECT_NEAR(m->time - before, 1.8f * 0.04f * 0.5f, 1e-4);  // the walk halves
  EXPECT_NEAR(m->mMoveTime, 0.9f + 1.8f * 0.04f, 1e-4);      // the progress counter does not
  m->SetActIce(false, 100);
  EXPECT_FLOAT_EQ(m->mSlowSpeed, 1);
}

TEST_F(BattleFixture, KillPaysSpAndLeakCostsLives) {
  Build(kMap, kNoSpawn);
  Monster* m = Spawn(101);  // 40 HP, 5 SP
  eng::Handle<Monster> h(m);
  int sp = player().sp();
  m->Damage(15, 0);
  EXPECT_EQ(m->hp, 25);
  EXPECT_EQ(m->mTextHp, "25");
  m->Damage(30, 1);
  EXPECT_TRUE(m->mIsDeath);
  EXPECT_EQ(player().sp(), sp + 5);
  EXPECT_EQ(board().mKillCount, 1);
  EXPECT_TRUE(board().listMonster.empty());
  m->Damage(10, 0);  // ignored once dead
  eng::World::Get().ProcessDestroys();
  EXPECT_FALSE(h);

  Monster* walker = Spawn(101, 1);
  walker->SetConnetSetting(15, 0.5f, 40);  // half a cell before the goal
  Step(30);
  EXPECT_EQ(board().mLeakCount, 1);
  EXPECT_EQ(player().hp(), 2);
  EXPECT_TRUE(board().listMonster.empty());
}

TEST_F(BattleFixture, TheLastEntryLeavingEndsTheStage) {
  Build(kMap, "S,1,x,x,x,x,101,0.01,101,0.01,");
  Step(3);
  ASSERT_EQ(board().listMonster.size(), 2u);
  Monster* last = board().listMonster[1].get();
  last->Damage(1000, 0);
  EXPECT_TRUE(board().GameEnd);
  EXPECT_FALSE(player().CheckEndGame());  // another monster still walks
  board().listMonster[0]->Damage(1000, 0);
  EXPECT_TRUE(player().CheckEndGame());
}

TEST_F(BattleFixture, ContinueReplaysTheScheduleWithoutKilledMonsters) {
  Build(kMap, "S,1,x,x,x,x,101,0.01,102,0.01,103,0.01,");
  Step(4);
  ASSERT_EQ(board().listMonster.size(), 3u);
  board().listMonster[2]->Damage(1000, 0);  // the last entry dies
  player().SetDamage(3);
  ASSERT_TRUE(player().isDeath());
  board().SetContinueGame();
  EXPECT_EQ(player().hp(), 1);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_TRUE(board().listMonster.empty());
  Step(6);
  std::vector<int> keys;
  for (auto& h : board().listMonster) keys.push_back(h->mKey);
  EXPECT_EQ(keys, (std::vector<int>{101, 102}));
  // The killed last entry never comes again, yet the stage still ends.
  for (auto& h : std::vector<eng::Handle<Monster>>(board().listMonster.begin(), board().listMonster.end()))
    h->Damage(1000, 0);
  EXPECT_TRUE(board().isCreateEnd);
  EXPECT_TRUE(player().CheckEndGame());
}

TEST_F(BattleFixture, DamageNumbersShowOnePerStepFromThePool) {
  Build(kMap, kNoSpawn);
  Monster* m = Spawn(601);
  m->Damage(1, 0);
  m->Damage(2, 1);
  RecycleCtr& pool = *side.pool;
  Step();
  EXPECT_EQ(pool.CountPlaying(Recycle_Obj::OBJ_NAME::TextDamage), 1);
  Step();
  EXPECT_EQ(pool.CountPlaying(Recycle_Obj::OBJ_NAME::TextDamage), 2);
  Step(30);  // a number rises for half a second and goes back to the pool
  EXPECT_EQ(pool.CountPlaying(Recycle_Obj::OBJ_NAME::TextDamage), 0);
  m->Damage(3, 0);
  Step();
  EXPECT_EQ(pool.CountListed(Recycle_Obj::OBJ_NAME::TextDamage), 2);  // reused, not a third
}

TEST(MonsterTest, HpLabelCutsDigits) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "0"},         {9999, "9999"},  {12345, "12k"},
                                                          {123456, "123k"}, {1234567, "1m"}, {98765432, "98m"}};
  for (auto& [n, s] : cases) EXPECT_EQ(Monster::getFixNumber(n), s) << n;
}

TEST_F(BattleFixture, DormantBoardHelpers) {
  Build(kMap, kNoSpawn, {4, 9, 20, 30, 40});
  Monster* a = Spawn(601, 0);
  Monster* b = Spawn(601, 1);
  int sp = player().sp();
  board().DestroyMonster(0, 1);  // type 1 pays the monster's SP
  EXPECT_EQ(player().sp(), sp + a->mSpCharge);
  board().DestroyMonster(1, 0);  // any other type deals its attack to the side
  EXPECT_EQ(player().hp(), 3 - b->mAttack);
  EXPECT_TRUE(board().listMonster.empty());
  EXPECT_EQ(board().CheckTurretIndex(30), 3);
  EXPECT_EQ(board().CheckTurretIndex(50), 0);
  EXPECT_FLOAT_EQ(board().GetMonsterMovePercent(8), 0.5f);
  EXPECT_FLOAT_EQ(board().GetMonsterMovePercent(40), 1.0f);
  EXPECT_FALSE(board().ClearMonster(0));
  EXPECT_TRUE(player().OnCreateTurret(2, {3, 2}));
  EXPECT_FALSE(player().OnCreateTurret(2, {3, 2}));  // taken
  EXPECT_EQ(board().GetTile(3, 2)->turret->ID, 21);
}

TEST_F(BattleFixture, AMonsterThatLeaksDoesNotMakeTheNextOneSkipItsStep) {
  Build(kMap, kNoSpawn);
  Monster* leaker = Spawn(101, 0);
  leaker->SetConnetSetting(15, 0.999f, 40);  // a hair before the goal: it leaks in the next step
  Monster* next = Spawn(101, 1);
  float before = next->mMoveTime;
  Monster* last = Spawn(101, 2);
  float lastBefore = last->mMoveTime;
  Step(1);
  EXPECT_EQ(board().mLeakCount, 1);
  ASSERT_EQ(board().listMonster.size(), 2u);
  // Both monsters behind the leaker walked the same step.
  EXPECT_GT(next->mMoveTime, before);
  EXPECT_FLOAT_EQ(next->mMoveTime - before, last->mMoveTime - lastBefore);
}

// Shooters against a stream of monsters, seen and unseen: only the pictures may differ.
TEST_F(BattleFixture, AnUnseenBattleRunsTheSameCourseWithoutItsPictures) {
  struct Course {
    int kills = 0, leaks = 0, lives = 0;
    std::vector<std::pair<int, float>> monsters;  // hp and progress
    size_t damageTexts = 0;
    size_t flashes = 0;  // steps times muzzle flashes playing
    size_t hitFlashes = 0;
    int buffMode = 0;  // the shown buff of a buffed tile
    bool operator==(const Course& o) const {
      return kills == o.kills && leaks == o.leaks && lives == o.lives && monsters == o.monsters;
    }
  };
  auto run = [&](bool unseen) {
    SetUp();
    host.unseen = unseen;
    eng::Random::InitState(7);
    Build(kMap, "S,1,x,x,x,x,101,0.3,301,0.3,601,0.3,101,0.3,301,0.3,601,0.3,101,0.3,", {0, 2, 3, 4, 1});
    for (int x = 0; x < 3; ++x) Place(x, x, 1);
    Tile* buffed = board().GetTile(4, 2);  // an empty turret tile: no turret takes the buff
    buffed->mBuffAtk = 5;
    Course c;
    for (int i = 0; i < 150; ++i) {
      Step();
      for (auto& h : board().listMonster)
        if (Monster* m = h.get()) c.damageTexts += m->queueDamage.size() - m->damageHead;
      for (FireAction* f : root->GetComponentsInChildren<FireAction>(true)) c.flashes += f->IsPlaying ? 1 : 0;
      for (Hit_Bullet* f : root->GetComponentsInChildren<Hit_Bullet>(true)) c.hitFlashes += f->IsPlaying ? 1 : 0;
    }
    c.buffMode = buffed->mBuffMode;
    c.kills = board().mKillCount;
    c.leaks = board().mLeakCount;
    c.lives = player().hp();
    for (auto& h : board().listMonster)
      if (Monster* m = h.get()) c.monsters.emplace_back(m->hp, m->mMoveTime);
    host.unseen = false;
    TearDown();
    return c;
  };
  Course seen = run(false), unseen = run(true);
  SetUp();
  EXPECT_GT(seen.kills, 0);
  EXPECT_TRUE(seen == unseen);
  EXPECT_GT(seen.damageTexts, 0u);
  EXPECT_EQ(unseen.damageTexts, 0u);
  EXPECT_GT(seen.flashes, 0u);
  EXPECT_EQ(unseen.flashes, 0u);
  EXPECT_GT(seen.hitFlashes, 0u);
  EXPECT_EQ(unseen.hitFlashes, 0u);
  EXPECT_EQ(seen.buffMode, Tile::BUFF_ATK);
  EXPECT_EQ(unseen.buffMode, -1) << "an unseen battle leaves the tiles' buff pictures alone";
}

TEST_F(BattleFixture, MonstersFurtherAlongAreDrawnOnTopAndTiesKeepTheirListOrder) {
  Build(kMap, kNoSpawn);
  const float progress[] = {3.0f, 1.5f, 3.0f, 0.5f, 1.5f};
  std::vector<Monster*> ms;
  for (int i = 0; i < 5; ++i) {
    Monster* m = Spawn(101, i);
    int cell = static_cast<int>(progress[i]);
    m->SetConnetSetting(cell + 1, progress[i] - cell, m->hp);
    m->SetStop(true);
    ms.push_back(m);
  }
  Step();
  std::vector<int> order;
  for (Monster* m : ms) order.push_back(m->mDrawOrder);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2}));

  // The numbers follow the monsters from step to step: one passing others, deaths (of one in
  // the middle and of the one in front), a newcomer level with two others, and a quiet step.
  auto place = [](Monster* m, float p) {
    int cell = static_cast<int>(p);
    m->SetConnetSetting(cell + 1, p - cell, m->hp);
  };
  auto kill = [&](size_t i) {
    ms[i]->Damage(1000000, 0);
    ms[i] = nullptr;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<int> expected;  // of the living monsters, in the order they came
  };
  const std::vector<Case> cases = {
      {"passing", [&] { place(ms[3], 3.5f); }, {2, 0, 3, 4, 1}},
      {"a death in the middle", [&] { kill(2); }, {2, 0, 3, 1}},
      {"a newcomer level with two",
       [&] {
         Monster* m = Spawn(101, 5);
         place(m, 1.5f);
         m->SetStop(true);
         ms.push_back(m);
       },
       {3, 0, 4, 1, 2}},
      {"the front one dies", [&] { kill(3); }, {3, 0, 1, 2}},
      {"nothing moves", [] {}, {3, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    c.change();
    Step();
    order.clear();
    for (Monster* m : ms)
      if (m) order.push_back(m->mDrawOrder);
    EXPECT_EQ(order, c.expected) << c.what;
  }
}
