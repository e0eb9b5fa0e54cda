#include "battle/effects/Bullet.h"
#include "battle/effects/Fire_Explosion.h"
#include "battle/effects/Ice.h"
#include "battle/effects/Line_Spark.h"
#include "tests/battle/BattleFixture.h"

using Kind = Recycle_Obj::OBJ_NAME;

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
}

TEST_F(BattleFixture, PoolHandsOutOneObjectUntilItPlaysAndReusesStoppedOnes) {
  Build(kMap, kNoSpawn);
  RecycleCtr& pool = *side.pool;
  eng::GameObject* a = pool.GetObject(Kind::Spark1);
  eng::GameObject* b = pool.GetObject(Kind::Spark1);
  EXPECT_EQ(a, b);  // nothing is reserved before Play
  a->GetComponent<Recycle_Obj>()->Play();
  eng::GameObject* c = pool.GetObject(Kind::Spark1);
  EXPECT_NE(a, c);
  EXPECT_EQ(pool.CountListed(Kind::Spark1), 2);
  // A flash stops when its animation has run once, and is handed out again.
  Step(60);
  EXPECT_EQ(pool.CountPlaying(Kind::Spark1), 0);
  EXPECT_EQ(pool.GetObject(Kind::Spark1), a);
  EXPECT_EQ(pool.CountListed(Kind::Spark1), 2);
}

TEST_F(BattleFixture, EveryKindKeepsItsSlotAndNumber) {
  Build(kMap, kNoSpawn);
  for (int i = 0; i < Recycle_Obj::kKindCount; ++i) {
    eng::GameObject* go = side.pool->mPrefabs[i].get();
    if (!go) continue;  // the skill effects come with their turret kinds
    EXPECT_EQ(static_cast<int>(go->GetComponent<Recycle_Obj>()->objName), i) << Recycle_Obj::KindName(Kind(i));
  }
  for (Kind k : {Kind::Line_Spark3, Kind::Spark3, Kind::BatteryOff}) EXPECT_TRUE(side.pool->mPrefabs[int(k)]) << int(k);
}

TEST_F(BattleFixture, StopAllStopsFreeEffectsToo) {
  Build(kMap, kNoSpawn);
  Monster* m = Spawn(601);
  auto* ice = side.pool->Get<Ice>(Kind::Ice);
  ice->Setting(m->gameObject(), 3, 50, true);
  ice->Play();
  EXPECT_TRUE(m->isIce);
  board().StopObject();
  EXPECT_FALSE(ice->IsPlaying);
  EXPECT_FALSE(m->isIce);
  // A free freeze whose last monster still exists clears its flag again.
  m->SetActIce(true, 20);
  board().StopObject();
  EXPECT_FALSE(m->isIce);
}

TEST_F(BattleFixture, BulletHomesAndHitsOnceAndAGoneTargetMeansNoHit) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});
  TurretBase* t = Place(0, 3, 1);
  t->isTouchMove = true;    // held: it shoots nothing of its own
  Monster* m = Spawn(601);  // 110 HP
  auto* bullet = side.pool->Get<Bullet>(Kind::Bullet);
  bullet->gameObject()->SetActive(true);
  bullet->Init(m->gameObject(), t);
  bullet->Play();
  // Flying toward a moving target: the hit deals the turret's attack once.
  int hp = m->hp;
  ASSERT_LT(t->totalAtk(), hp);
  Step(20);
  EXPECT_FALSE(bullet->IsPlaying);
  EXPECT_EQ(m->hp, hp - t->totalAtk());
  auto* second = side.pool->Get<Bullet>(Kind::Bullet);
  EXPECT_EQ(second, bullet);  // back in the pool
  second->Init(m->gameObject(), t);
  second->Play();
  m->Damage(1000, 0);
  Step(20);
  EXPECT_FALSE(second->IsPlaying);
}

TEST_F(BattleFixture, ExplosionHurtsEachMonsterInsideOnce) {
  Build(kMap, kNoSpawn);
  Monster* near1 = Spawn(601, 0);
  Monster* near2 = Spawn(601, 1);
  Monster* far = Spawn(601, 2);
  near1->SetConnetSetting(1, 0, 110);
  near2->SetConnetSetting(1, 0.2f, 110);
  far->SetConnetSetting(12, 0, 110);
  for (Monster* m : {near1, near2, far}) m->SetStop(true);
  auto* boom = side.pool->Get<Fire_Explosion>(Kind::Fire_Explosion);
  boom->transform().set_position(near1->transform().position());
  boom->gameObject()->SetActive(true);
  boom->Init(30);
  boom->Play();
  Step(40);
  EXPECT_FALSE(boom->IsPlaying);
  EXPECT_EQ(near1->hp, 80);
  EXPECT_EQ(near2->hp, 80);
  EXPECT_EQ(far->hp, 110);
}

TEST_F(BattleFixture, PathLightningKeepsStartCornersAndEnd) {
  std::vector<TileIndex> idx = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}};
  std::vector<eng::Vector2> pts = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}};
  auto out = Line_Spark::ReducePath(idx, pts);
  EXPECT_EQ(out, (std::vector<eng::Vector2>{{0, 0}, {2, 0}, {2, 2}, {3, 2}}));
}

TEST_F(BattleFixture, ThunderHitsEveryMonsterForAThirdOfItsHp) {
  Build(kMap, kNoSpawn);
  Monster* a = Spawn(601, 0);
  Monster* b = Spawn(901, 1);
  board().Spark30PercentAllDamage();
  EXPECT_EQ(a->hp, 110 - 33);
  EXPECT_EQ(b->hp, 1500 - 450);
  EXPECT_EQ(side.pool->CountPlaying(Kind::All_Spark), 1);
}
