/*
 * Checks the table of turret kinds and the helpers of TurretBase on a board. The first test goes
 * from each table row to its template, then from the template data back to the rows. The second
 * plays each kind through placing, stepping, merging and removal. The helper tests share a fixture
 * that places one turret and can shorten the path, and they call chance rolls, random path points,
 * pooled effects and bullets directly instead of waiting for a shot.
 */
#include <cstdio>
#include <set>
#include <string>

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/Bullet.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/core/Random.h"
#include "tests/battle/BattleFixture.h"
#include "turrets/ShooterTurret.h"
#include "turrets/TurretKinds.h"

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
}

TEST_F(BattleFixture, EveryRowOfTheKindTableBuildsItsTemplateFromTheTemplateData) {
  const auto& table = TurretKinds::All();
  for (int i = 0; i < TurretKinds::kCount; ++i) {
    const TurretKind& k = table[i];
    char name[16];
    std::snprintf(name, sizeof name, "Turret%02d", i + 1);
    // Ids count from 1 and table indexes from 0, so index 0 holds id 1, named Turret01.
    EXPECT_EQ(k.id, i + 1);
    EXPECT_EQ(std::string(k.name), name);
    eng::GameObject* go = host.turrets.Get(i, host.holder, prefabs);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->name(), name);
    EXPECT_EQ(host.turrets.Get(i, host.holder, prefabs), go) << "made once";
    auto* t = go->GetComponent<TurretBase>();
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->ID, k.id);
    EXPECT_EQ(std::string(t->TypeName()), name) << "the row makes its own class";
    // Every muzzle flash of a template counts its frames from the template data.
    for (FireAction* f : go->GetComponentsInChildren<FireAction>(true)) {
      ASSERT_TRUE(f->mSpriteAni) << name;
      EXPECT_GT(f->mSpriteAni->frameCount(), 0) << name;
    }
    // Kinds that do not derive from ShooterTurret need none of these parts and pass unchecked.
    if (auto* s = dynamic_cast<ShooterTurret*>(t)) {
      EXPECT_TRUE(s->mLook && s->mFirePoint && s->mFire) << name << " lacks a shooter part";
    }
  }
  // Every template section names a row, so a misspelt section cannot go unused.
  auto data = eng::Resources::LoadJson("Prefab/Battle/Templates");
  ASSERT_TRUE(data && data->contains("turrets"));
  for (auto& [section, body] : (*data)["turrets"].items()) {
    bool known = section == "default";
    for (const TurretKind& k : table) known = known || section == k.name;
    EXPECT_TRUE(known) << "template section " << section << " names no kind";
    EXPECT_TRUE(body.is_object()) << section;
  }
  // Get takes an index and Find an id, so the first values out of range are -1 and kCount for one,
  // 0 and kCount + 1 for the other.
  EXPECT_EQ(host.turrets.Get(-1, host.holder, prefabs), nullptr);
  EXPECT_EQ(host.turrets.Get(TurretKinds::kCount, host.holder, prefabs), nullptr);
  EXPECT_EQ(TurretKinds::Find(0), nullptr);
  EXPECT_EQ(TurretKinds::Find(TurretKinds::kCount + 1), nullptr);
}

TEST_F(BattleFixture, EveryKindPlaysOnTheBoardThroughAMergeAndItsRemoval) {
  // Whatever a kind does (shoot, buff, place traps), its rows make turrets the board can step
  // with monsters walking, merge into the next level of the same kind and remove.
  for (const TurretKind& k : TurretKinds::All()) {
    // TearDown comes first because gtest has already run SetUp; the board of the last kind is left
    // for gtest's own TearDown.
    TearDown();
    SetUp();
    int index = k.id - 1;
    // All five slots hold the same kind, so the turrets placed from slots 0 and 1 can merge.
    Build(kMap, kNoSpawn, {index, index, index, index, index});
    ASSERT_TRUE(Place(0, 3, 1) && Place(1, 4, 1)) << k.name;
    for (int key : {101, 301, 901}) Spawn(key);
    Step(150);
    ASSERT_TRUE(board().MergeTurret({3, 1}, {4, 1}, 2)) << k.name;
    Step(150);
    // The merged turret stands on the second tile given to MergeTurret, (4, 1).
    Tile* t = board().GetTile(4, 1);
    ASSERT_TRUE(t && t->turret) << k.name;
    EXPECT_EQ(t->turret->ID, k.id);
    EXPECT_EQ(t->turret->mergeLevel, 2) << k.name;
    // Kind 55's merge also gave a free summon: every turret goes.
    for (BoardTurret* any : board().GetTurrets()) eng::Destroy(any->gameObject());
    Step(2);
    EXPECT_TRUE(board().GetTurrets().empty()) << k.name << " left the board's list";
  }
}

class TurretHelpersTest : public BattleFixture {
 protected:
  TurretBase* Turret() {
    Build(kMap, kNoSpawn);
    return Place(0, 3, 1);
  }
  // Cuts the board's path to its first n points (of the map's 16).
  void PathOf(size_t n) {
    // The full path is saved on the first call, before any cut, so a later call can lengthen the
    // path again. n must not exceed the saved length.
    if (fullPath_.empty()) fullPath_ = board().listMove;
    board().listMove.assign(fullPath_.begin(), fullPath_.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::vector<eng::Handle<Tile>> fullPath_;
};

TEST_F(TurretHelpersTest, AChanceRollOfZeroNeverPassesAndOfAHundredAlwaysDoes) {
  int low = 0, high = 0, half = 0;
  for (int i = 0; i < 1000; ++i) {
    low += TurretBase::RollChance(0);
    high += TurretBase::RollChance(100);
    half += TurretBase::RollChance(50);
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1000);
  // 500 passes are expected with a standard deviation of about 16, so a fair roll practically
  // never leaves these bounds.
  EXPECT_GT(half, 350);
  EXPECT_LT(half, 650);
  // The kinds' own roll reads the chance from Buff00 with its bonuses.
  TurretBase* t = Turret();
  t->buff00 = 0;
  // The bonus alone lifts the chance from 0 to 100, which makes the outcome certain either way.
  t->total_Merge_Buff00 = 100;
  EXPECT_TRUE(t->RollChance());
  t->total_Merge_Buff00 = 0;
  EXPECT_FALSE(t->RollChance());
}

TEST_F(TurretHelpersTest, RandomPathPointsStayInTheirSpanAndShortPathsGiveNone) {
  // On a path of n points kPathInner runs from 2 to n - 3, kPathInnerShort from 2 to n - 4 and
  // kPathLate from 5 to n - 2. With n = 5 kPathInner holds just point 2; with n = 4 its end falls
  // below its start and it is empty.
  struct Case {
    size_t n;
    TurretBase::PathSpan span;
    int first, last;  // -1: the span is empty on that path
  };
  const std::vector<Case> cases = {
      {16, TurretBase::kPathInner, 2, 13},    {5, TurretBase::kPathInner, 2, 2},
      {4, TurretBase::kPathInner, -1, -1},    {16, TurretBase::kPathInnerShort, 2, 12},
      {6, TurretBase::kPathInnerShort, 2, 2}, {5, TurretBase::kPathInnerShort, -1, -1},
      {16, TurretBase::kPathLate, 5, 14},     {7, TurretBase::kPathLate, 5, 5},
      {6, TurretBase::kPathLate, -1, -1},     {2, TurretBase::kPathInner, -1, -1},
  };
  TurretBase* t = Turret();
  for (const auto& c : cases) {
    PathOf(c.n);
    std::set<int> seen;
    // The widest span has 12 points, so 400 draws miss a given one with a chance of about 1 in
    // 10^15.
    for (int i = 0; i < 400; ++i) seen.insert(t->RandomPathIndex(c.span));
    if (c.first < 0) {
      EXPECT_EQ(seen, std::set<int>{-1}) << "n " << c.n;
      EXPECT_EQ(t->RandomPathTile(c.span), nullptr);
      continue;
    }
    // The set is sorted: its first and last elements are the lowest and highest index drawn.
    EXPECT_EQ(*seen.begin(), c.first) << "n " << c.n;
    EXPECT_EQ(*seen.rbegin(), c.last) << "n " << c.n;
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.last - c.first + 1)) << "every point can come up";
    EXPECT_NE(t->RandomPathTile(c.span), nullptr);
  }
}

TEST_F(TurretHelpersTest, APooledEffectLandsUnderItsLayerAtThePoint) {
  TurretBase* t = Turret();
  for (int layer = 0; layer < 5; ++layer) {
    // x changes with the layer, so a position left over from the previous effect would show.
    eng::Vector3 at{10.0f * layer, -5, 0};
    Recycle_Obj* r = t->PlayEffectAt(Recycle_Obj::OBJ_NAME::Spark1, at, layer);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject()->parent(), board().GameLayers[layer].get());
    EXPECT_FLOAT_EQ(r->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(r->transform().position().y, at.y);
    EXPECT_TRUE(r->IsPlaying);
    EXPECT_TRUE(r->gameObject()->activeSelf());
  }
  // Fetching without playing hands the same object out again: nothing is reserved.
  eng::GameObject* a = t->FetchEffect(Recycle_Obj::OBJ_NAME::Blood, {}, 1);
  EXPECT_EQ(t->FetchEffect(Recycle_Obj::OBJ_NAME::Blood, {}, 1), a);
}

TEST_F(TurretHelpersTest, ABulletFiredApartFromTheShotTimerLeavesTheTimerAlone) {
  TurretBase* t = Turret();
  Monster* m = Spawn(901);
  m->SetConnetSetting(6, 0.5f, m->mHp);
  // Holds the monster at its place, halfway toward path point 6.
  m->SetStop(true);
  // A value other than 0 reveals a restart of the timer as well as an advance.
  t->time = 0.25f;
  Bullet* b = t->FireBullet(m->gameObject(), t->position());
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(t->time, 0.25f);
  EXPECT_EQ(b->mTarget.get(), m->gameObject());
  EXPECT_EQ(b->mTurret.get(), t);
  EXPECT_EQ(b->gameObject()->parent(), board().GameLayers[2].get());
  // The first bullet is still playing, which reserves it in the pool, unlike the effect that was
  // only fetched above.
  Bullet* second = t->FireBullet(m->gameObject(), t->position());
  EXPECT_NE(second, b) << "a played bullet is not handed out again";
}
