#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret53Test : public KindFixture {};

TEST_F(Turret53Test, AMarkedMonsterStrikesEveryMonsterAtItsDeath) {
  Kind(53, {.buff00 = 35.8f});
  TurretBase* t = Turret(4);
  Monster* marked = Mob(5.0f, 150);
  Monster* a = Mob(2.0f);
  Monster* b = Mob(8.0f);
  t->Boom(marked->gameObject());
  EXPECT_TRUE(marked->isLightning_53);
  EXPECT_EQ(marked->Ligh_Atk_53, 35);
  EXPECT_TRUE(Hits(a).empty());  // the mark does nothing while the monster lives
  t->Boom(marked->gameObject());
  EXPECT_TRUE(marked->mIsDeath);
  EXPECT_EQ(Hits(a), (HitList{{1, 35}}));
  EXPECT_EQ(Hits(b), (HitList{{1, 35}}));
  EXPECT_EQ(Playing(K::All_Spark), 1);
}

TEST_F(Turret53Test, ALaterMarkOverwritesAndTheWaveCascades) {
  Kind(53, {.buff00 = 35});
  TurretBase* t = Turret(4);
  Monster* marked = Mob(5.0f, 150);
  Monster* weak = Mob(3.0f, 120);
  Monster* other = Mob(8.0f);
  t->Boom(weak->gameObject());
  marked->Ligh_Atk_53 = 1;
  t->Boom(marked->gameObject());
  EXPECT_EQ(marked->Ligh_Atk_53, 35);
  // Marked monster dies: its wave kills the marked weak one, whose wave strikes again.
  t->Boom(marked->gameObject());
  EXPECT_TRUE(weak->mIsDeath);
  EXPECT_EQ(Hits(other), (HitList{{1, 35}, {1, 35}}));
}

TEST_F(Turret53Test, TheMarkIsNeverTheThunderItemsShare) {
  // A mark of -1 (a missing cell reads so) used to strike for 30 % of every monster's HP.
  Kind(53, {.buff00 = -1});
  TurretBase* t = Turret(4);
  Monster* marked = Mob(5.0f, 100);
  Monster* other = Mob(8.0f);
  t->Boom(marked->gameObject());
  ASSERT_TRUE(marked->mIsDeath);
  EXPECT_EQ(Hits(other), (HitList{{1, -1}}));
  // The item keeps its own wave.
  board().Spark30PercentAllDamage();
  EXPECT_EQ(Hits(other), (HitList{{1, TurretBase::TruncToInt(0.3f * static_cast<float>(other->mHp))}}));
}

TEST_F(Turret53Test, AMarkedMonsterThatLeaksDoesNothing) {
  Kind(53, {.buff00 = 35});
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* marked = Mob(10.9f);
  Monster* other = Mob(1.0f);
  t->Boom(marked->gameObject());
  eng::Handle<Monster> h = marked;
  int lives = player().hp();
  marked->SetStop(false);
  Step(100);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_LT(player().hp(), lives);
  EXPECT_TRUE(Hits(other).empty());
}
