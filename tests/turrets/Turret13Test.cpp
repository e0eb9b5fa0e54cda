#include "tests/turrets/KindFixture.h"

// Kinds 13 and 35 raise the SP a monster pays at its death by the same rule.
class BountyKindsTest : public KindFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { KindFixture::SetUp(); }
  void TearDown() override { KindFixture::TearDown(); }
};

TEST_P(BountyKindsTest, HitsBeforeTheKillingOneRaiseThePayment) {
  struct Case {
    int hpLeft;   // the monster dies on hit number hpLeft / 100 rounded up
    int extraSp;  // above its own charge
  };
  for (const Case& c : {Case{350, 6}, Case{100, 0}}) {
    SetUp();
    Kind(GetParam(), {.buff00 = 2.9f});
    TurretBase* t = Turret(4);
    Monster* m = Mob(5.0f, c.hpLeft);
    int charge = m->mSpCharge;
    int sp = player().sp();
    while (!m->mIsDeath) t->Boom(m->gameObject());
    EXPECT_EQ(player().sp() - sp, charge + c.extraSp) << "kind " << GetParam() << " hp " << c.hpLeft;
    TearDown();
  }
  SetUp();
}

INSTANTIATE_TEST_SUITE_P(Kinds13And35, BountyKindsTest, ::testing::Values(13, 35));
