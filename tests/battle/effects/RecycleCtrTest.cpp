#include <functional>
#include <string>
#include <vector>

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

namespace {
// An effect whose update runs a given action and leaves its name in a shared log.
class ScriptedEffect : public Recycle_Obj {
  ENG_COMPONENT(ScriptedEffect)
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  void Play() override { IsPlaying = true; }
  void Stop() override { IsPlaying = false; }
  void UpdateObj(float) override {
    log->push_back(name());
    if (onUpdate) onUpdate();
  }
};

// A pool of scripted effects of one kind, each named and playing as it is handed out.
struct ScriptedPool {
  eng::GameObject* go = eng::GameObject::Create("Pool");
  RecycleCtr* pool = go->AddComponent<RecycleCtr>();
  eng::GameObject* templ = eng::GameObject::Create("Template");
  std::vector<std::string> log;
  ScriptedPool() {
    templ->AddComponent<ScriptedEffect>()->objName = Kind::Spark1;
    pool->mPrefabs[static_cast<int>(Kind::Spark1)] = templ;
  }
  ScriptedEffect* Play(const std::string& name) {
    auto* e = pool->Get<ScriptedEffect>(Kind::Spark1);
    e->gameObject()->set_name(name);
    e->log = &log;
    e->Play();
    return e;
  }
};
}  // namespace

TEST_F(BattleFixture, PoolPassVisitsPlayingEffectsInCreationOrderAsTheyAreAtTheirTurn) {
  ScriptedPool sp;
  RecycleCtr* pool = sp.pool;
  std::vector<std::string>& log = sp.log;
  std::vector<ScriptedEffect*> fx;
  // Six effects, made in order a..f; each is handed out only once the one before plays.
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) fx.push_back(sp.Play(n));
  ScriptedEffect *a = fx[0], *b = fx[1], *c = fx[2], *d = fx[3], *e = fx[4], *f = fx[5];
  b->Stop();
  // During its turn c starts b (already passed), has a new effect g made (it comes last), stops
  // d (still ahead) and removes e from the pool.
  ScriptedEffect* g = nullptr;
  c->onUpdate = [&] {
    b->Play();
    g = sp.Play("g");  // none is free: a new one
    d->Stop();
    pool->RemoveObject(e->gameObject());
    c->onUpdate = nullptr;
  };
  pool->UpdateObj(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "f", "g"}));
  log.clear();
  pool->UpdateObj(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "f", "g"}));
  // A stopped effect is handed out again and joins the pass where it was made.
  a->Stop();
  EXPECT_EQ(pool->Get<ScriptedEffect>(Kind::Spark1), a);
  log.clear();
  pool->UpdateObj(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "f", "g"}));
  // An effect moved out of the pool's object outlives the pool and can still be stopped.
  f->gameObject()->SetParent(nullptr);
  eng::DestroyImmediate(sp.go);
  f->Stop();
  EXPECT_FALSE(f->IsPlaying);
  // A copy of an effect belongs to no pool and plays on its own.
  eng::GameObject* copy = eng::Instantiate(f->gameObject());
  copy->GetComponent<ScriptedEffect>()->Play();
  EXPECT_TRUE(copy->GetComponent<ScriptedEffect>()->IsPlaying);
  eng::DestroyImmediate(copy);
  eng::DestroyImmediate(f->gameObject());
  eng::DestroyImmediate(sp.templ);
}

// The pass over more effects than one word of bits holds, with effects destroyed behind the
// pool's back: before the pass, during an earlier effect's turn, and the last one of a word.
TEST_F(BattleFixture, PoolPassCrossesWordsAndSkipsEffectsDestroyedOutsideThePool) {
  ScriptedPool sp;
  RecycleCtr* pool = sp.pool;
  std::vector<std::string>& log = sp.log;
  std::vector<ScriptedEffect*> fx;
  for (int i = 0; i < 140; ++i) fx.push_back(sp.Play(std::to_string(i)));
  for (int i = 0; i < 140; ++i)
    if (i % 3 && i != 63 && i != 64 && i != 127 && i != 139) fx[static_cast<size_t>(i)]->Stop();
  // Left playing: every third, the last of the first two words, the first of the second, the
  // last made.
  eng::DestroyImmediate(fx[3]->gameObject());
  fx[6]->onUpdate = [&] { eng::DestroyImmediate(fx[9]->gameObject()); };
  eng::DestroyImmediate(fx[127]->gameObject());
  std::vector<std::string> expected;
  for (int i = 0; i < 140; ++i)
    if ((i % 3 == 0 || i == 63 || i == 64 || i == 139) && i != 3 && i != 9) expected.push_back(std::to_string(i));
  pool->UpdateObj(0.02f);
  EXPECT_EQ(log, expected);
  // The destroyed ones are gone from the pool; a request reuses the first stopped effect.
  EXPECT_EQ(pool->CountListed(Kind::Spark1), 137);
  EXPECT_EQ(pool->Get<ScriptedEffect>(Kind::Spark1), fx[1]);
  fx[6]->onUpdate = nullptr;
  log.clear();
  pool->UpdateObj(0.02f);
  EXPECT_EQ(log, expected);
  eng::DestroyImmediate(sp.go);
  eng::DestroyImmediate(sp.templ);
}
