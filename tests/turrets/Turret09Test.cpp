#include "battle/board/BattleText.h"
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret09Test : public KindFixture {
 protected:
  KindRow Row(float chance) { return {.buff00 = chance, .buff01 = 2.0f, .param00 = 40}; }
};

TEST_F(Turret09Test, TheChanceDecidesTheFreezeAndTheHitLandsEitherWay) {
  for (float chance : {0.0f, 100.0f}) {
    SetUp();
    Kind(9, Row(chance));
    TurretBase* t = Turret(4);
    for (int i = 0; i < 20; ++i) {
      Monster* m = Mob(5.0f);
      t->Boom(m->gameObject());
      EXPECT_EQ(m->isIce, chance > 0) << chance;
      EXPECT_EQ(Hits(m), (HitList{{0, 100}}));
    }
    EXPECT_EQ(Playing(K::Ice), chance > 0 ? 20 : 0);
    TearDown();
  }
  SetUp();
}

TEST_F(Turret09Test, AFrozenMonsterIsNotFrozenAgainUntilItThaws) {
  Kind(9, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  t->Boom(m->gameObject());
  EXPECT_EQ(Playing(K::Ice), 1);
  EXPECT_NEAR(m->mSlowSpeed, 0.6f, 1e-6);
  Step(200);  // the hold (2 s, unscaled) and the thaw
  EXPECT_FALSE(m->isIce);
  t->Boom(m->gameObject());
  EXPECT_TRUE(m->isIce);
}

TEST_F(Turret09Test, InPvpTheOwnFreezeIsReportedAsMessage76) {
  host.mode = BattleMode::Pvp;
  host.connected = true;
  Kind(9, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.5f);
  t->Boom(m->gameObject());
  ASSERT_EQ(host.sent.size(), 1u);
  auto f = battletext::Split(host.sent[0], '|');
  ASSERT_EQ(f.size(), 6u) << host.sent[0];
  EXPECT_EQ(f[0], "76");
  EXPECT_EQ(f[1], std::to_string(m->index));
  EXPECT_NEAR(std::stof(f[2]), m->mMoveTime, 1e-4);
  EXPECT_EQ(std::stof(f[3]), 2.0f);
  EXPECT_EQ(std::stof(f[4]), 40.0f);
  EXPECT_EQ(f[5], "True");
  Step(200);
  ASSERT_EQ(host.sent.size(), 2u);
  EXPECT_EQ(host.sent[1].substr(host.sent[1].rfind('|')), "|False");
}

TEST_F(Turret09Test, OutsidePvpNothingIsSent) {
  Kind(9, Row(100));
  host.connected = true;
  TurretBase* t = Turret(4);
  t->Boom(Mob(5.0f)->gameObject());
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(Turret09Test, OnTheMirroredBoardTheTurretNeverFreezes) {
  host.mode = BattleMode::Pvp;
  host.connected = true;
  Kind(9, Row(100), 1);
  TurretBase* t = Turret(4);
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  EXPECT_FALSE(m->isIce);
  EXPECT_EQ(Playing(K::Ice), 0);
  EXPECT_TRUE(host.sent.empty());
}
