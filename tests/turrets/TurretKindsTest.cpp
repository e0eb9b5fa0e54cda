#include <array>
#include <functional>

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/Bullet.h"
#include "engine/core/Log.h"
#include "tests/battle/BattleFixture.h"
#include "turrets/ShooterTurret.h"
#include "turrets/Turret02.h"
#include "turrets/Turret03.h"
#include "turrets/TurretKinds.h"

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
}

class TurretKindsTest : public BattleFixture {
 protected:
  // Monsters held in place at a progress along the path.
  Monster* At(int key, int index, float progress) {
    Monster* m = Spawn(key, index);
    int cell = static_cast<int>(progress);
    m->SetConnetSetting(cell + 1, progress - cell, m->mHp);
    m->SetStop(true);
    return m;
  }
  // Steps until the turret's first hit has landed.
  void UntilHit(int steps = 80) { Step(steps); }
};

TEST_F(TurretKindsTest, EachPlainShooterHitsTheMonsterItsRulePicks) {
  // Runner 301: 28 HP, speed 1.8; Brute 601: 110 HP, speed 0.7; Grunt 101: 40 HP, speed 1.
  struct Case {
    int index;        // turret index (kind - 1)
    int expectedHit;  // which of the three monsters below is hurt
  };
  // Monster 0 is furthest along (a brute), 1 is the strongest kind (a boss far behind),
  // 2 is the fastest kind (a runner in the middle).
  const std::vector<Case> cases = {{0, 0}, {2, 0}, {3, 1}, {4, 2}};
  for (const auto& c : cases) {
    SetUp();
    Build(kMap, kNoSpawn, {c.index, 1, 2, 3, 4});
    Monster* ms[3] = {At(601, 0, 8.5f), At(901, 1, 1.5f), At(301, 2, 4.5f)};
    int hp[3] = {ms[0]->hp, ms[1]->hp, ms[2]->hp};
    ASSERT_NE(Place(0, 3, 1), nullptr);
    UntilHit();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ms[i]->hp < hp[i], i == c.expectedHit) << "kind " << c.index + 1 << " monster " << i;
    TearDown();
  }
  SetUp();
}

TEST_F(TurretKindsTest, FrontTiesGoToTheEarlierMonsterAndUnreachedMonstersAreNoTarget) {
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  TurretBase* t = Place(0, 3, 1);
  Monster* a = At(601, 0, 3.0f);
  Monster* b = At(601, 1, 3.0f);
  EXPECT_EQ(t->FindFront(nullptr), a->gameObject());
  (void)b;
  BattleFixture::TearDown();
  BattleFixture::SetUp();
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  TurretBase* u = Place(0, 3, 1);
  Monster* fresh = Spawn(601);  // progress 0: never a front target
  (void)fresh;
  EXPECT_EQ(u->FindFront(nullptr), nullptr);
  // With no monster at all the rule keeps its last target.
  eng::GameObject* marker = eng::GameObject::Create("Marker", root);
  board().listMonster.clear();
  EXPECT_EQ(u->FindFront(marker), marker);
}

TEST_F(TurretKindsTest, StrongestAndFastestReadTheKindNotTheState) {
  Build(kMap, kNoSpawn, {3, 4, 2, 1, 0});
  TurretBase* strong = Place(0, 2, 1);
  TurretBase* fast = Place(1, 4, 1);
  Monster* brute = At(601, 0, 2.0f);
  Monster* runner = At(301, 1, 3.0f);
  brute->hp = 1;                // badly hurt, still the strongest kind
  runner->SetActIce(true, 90);  // slowed, still the fastest kind
  EXPECT_EQ(strong->FindStrongest(nullptr), brute->gameObject());
  EXPECT_EQ(fast->FindFastest(nullptr), runner->gameObject());
}

TEST_F(TurretKindsTest, RandomShooterKeepsItsTargetUntilItIsGone) {
  Build(kMap, kNoSpawn, {1, 1, 1, 1, 1});
  auto* t = dynamic_cast<Turret02*>(Place(0, 3, 1));
  ASSERT_NE(t, nullptr);
  Monster* a = At(601, 0, 2.0f);
  Monster* b = At(601, 1, 6.0f);
  Step();
  eng::GameObject* first = t->mTraget.get();
  ASSERT_TRUE(first == a->gameObject() || first == b->gameObject());
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_EQ(t->mTraget.get(), first);
  }
  // Which one lives on is known before the kill: afterwards the dead monster is gone.
  Monster* other = first == a->gameObject() ? b : a;
  first->GetComponent<Monster>()->Damage(100000, 0);
  Step(2);
  EXPECT_EQ(t->mTraget.get(), other->gameObject());
}

TEST_F(TurretKindsTest, TwinBarrelsTakeTurns) {
  Build(kMap, kNoSpawn, {2, 1, 2, 3, 4});
  auto* t = dynamic_cast<Turret03*>(Place(0, 3, 1));
  ASSERT_NE(t, nullptr);
  At(901, 0, 5.0f);
  std::vector<bool> turns;
  for (int i = 0; i < 200 && turns.size() < 4; ++i) {
    bool before = t->mRightAtk;
    Step();
    if (t->mRightAtk != before) turns.push_back(before);
  }
  EXPECT_EQ(turns, (std::vector<bool>{false, true, false, true}));
}

TEST_F(TurretKindsTest, ShotTimerFiresOnlyWhenStrictlyPastTheInterval) {
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  TurretBase* t = Place(0, 3, 1);
  Monster* m = At(601, 0, 5.0f);
  t->time = t->totalSpd();
  EXPECT_FALSE(t->ShootStep(0, m->gameObject(), nullptr, nullptr));
  EXPECT_TRUE(t->ShootStep(0.001f, m->gameObject(), nullptr, nullptr));
  EXPECT_EQ(t->time, 0);
  // Held by a drag, the timer does not move.
  t->isTouchMove = true;
  Step(100);
  EXPECT_EQ(t->time, 0);
}

// The muzzle turns with the barrel; the shot of a step leaves from where it stood before that
// step's aim, whether or not the step looked the muzzle up beforehand.
TEST_F(TurretKindsTest, AShotLeavesFromWhereTheMuzzleStoodBeforeTheStepsAim) {
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  auto* t = dynamic_cast<ShooterTurret*>(Place(0, 3, 1));
  ASSERT_NE(t, nullptr);
  LookTarget* look = t->mLook.get();
  eng::GameObject* muzzle = t->mFirePoint.get();
  ASSERT_TRUE(look && muzzle);
  Monster* m = At(601, 0, 5.0f);
  look->transform().localRotation = 90;
  eng::Vector3 before = muzzle->transform().position();
  t->time = t->totalSpd();
  ASSERT_TRUE(t->ShootStep(0.001f, m->gameObject(), look, muzzle));
  ASSERT_NE(look->transform().localRotation.get(), 90.0f) << "the aim turned the barrel";
  ASSERT_FALSE(muzzle->transform().position() == before) << "and the muzzle with it";
  std::vector<eng::Vector3> shots;
  for (auto& child : board().GameLayers[2]->children())
    if (auto* b = child->GetComponent<Bullet>(); b && b->IsPlaying) shots.push_back(child->transform().position());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0] == before);
}

TEST_F(TurretKindsTest, MergeAndSpLevelsRaiseTheAttackFromTheTables) {
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  TurretBase* t = Place(0, 3, 1);
  ASSERT_EQ(t->attack, 24);  // kind 1 at info level 1
  EXPECT_EQ(t->mergeAtk, 0);
  // Merge factor 2.1 per level in single precision, truncated at every step: 24 -> 50 -> 104
  // (50 * 2.1f is just under 105).
  t->init(&board(), t->tile.get(), 1, 1, 3);
  EXPECT_EQ(t->mergeAtk, 80);
  // SP "Atk" code 2 with 1.2 at SP level 3: (24 * 1.2) * 2 - 24 = 33.6, truncated.
  t->spLevel = 3;
  t->SpLevelDataApply();
  EXPECT_EQ(t->spAtk, 33);
  EXPECT_EQ(t->totalAtk(), 24 + 80 + 33);
  // The side's SP upgrade reaches every turret of the slot.
  player().set_sp(1000);
  TurretBase* u = Place(0, 4, 1);
  ASSERT_TRUE(player().SpUpgrade(0, false));
  EXPECT_EQ(u->spLevel, 2);
  EXPECT_EQ(u->spAtk, 4);
}

namespace {
// A turret slot that only runs a hook: it lets a test act between two turrets of one pass.
class PassHook : public BoardTurret {
  ENG_COMPONENT(PassHook)

 public:
  std::function<void()> hook;
  void init(Board*, Tile*, int, int, int) override {}
  void UpdateTurret(float) override {
    if (hook) hook();
  }
  void SpLevelDataApply() override {}
  void SetMergeDataApply() override {}
  void OnRemoved() override {}
  void Reflash() override {}
  void Boom(eng::GameObject*) override {}
  void TouchMove(eng::Vector2) override {}
  void TouchEnd() override {}
  void OnMergeSkill() override {}
  void SetTile(Tile*) override {}
};
}  // namespace

TEST_F(TurretKindsTest, ATargetSearchLaterInTheTurretPassSeesWhatEarlierTurretsChanged) {
  // Runner 301 is the fastest kind, boss 901 the strongest. Between two askers of one turret
  // pass, a hook changes the monsters; the later asker must see the change.
  struct Case {
    const char* what;
    std::function<void(Monster* front, Monster* rear)> change;
  };
  const std::vector<Case> cases = {
      {"the front monster dies", [](Monster* front, Monster*) { front->Damage(1000000, 0); }},
      {"a rear monster is put ahead", [](Monster*, Monster* rear) { rear->SetConnetSetting(9, 0.5f, rear->hp); }},
      {"a stronger monster comes ahead", [this](Monster*, Monster*) { At(901, 5, 8.5f); }},
      {"the front monster leaves the list",
       [this](Monster* front, Monster*) { board().RemoveMonster(front->index, front); }},
  };
  for (const auto& c : cases) {
    SetUp();
    Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
    Monster* front = At(601, 0, 7.5f);
    At(601, 1, 6.0f);
    Monster* rear = At(301, 2, 1.5f);
    TurretBase* asker = Place(0, 3, 1);
    ASSERT_NE(asker, nullptr);
    asker->isTouchMove = true;  // it takes no shot of its own in the pass
    using Answers = std::array<eng::GameObject*, 3>;
    auto ask = [&] {
      return Answers{asker->FindFront(nullptr), asker->FindStrongest(nullptr), asker->FindFastest(nullptr)};
    };
    Answers before{}, after{};
    auto hook = [&](std::function<void()> f) {
      auto* h = eng::GameObject::Create("Hook", root)->AddComponent<PassHook>();
      h->hook = std::move(f);
      board()._listTurret.emplace_back(h);
    };
    hook([&] { before = ask(); });
    hook([&] { c.change(front, rear); });
    hook([&] { after = ask(); });
    Step();
    // Outside the pass every search looks at the list afresh.
    EXPECT_EQ(after, ask()) << c.what;
    EXPECT_NE(after, before) << c.what;
    TearDown();
  }
  SetUp();
}
