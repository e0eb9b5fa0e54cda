/*
 * Checks how many explosions a hit sets off around the path point the target walks toward, and
 * whom they hurt.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret48Test : public KindFixture {};

TEST_F(Turret48Test, ExplosionsCoverTwoPointsEachSideClippedToThePath) {
  // The span is moveIndex - 2 to moveIndex + 2, cut at 0 and 11: index 6 gives points 4 to 8, five
  // explosions; index 10 gives 8 to 11, four.
  struct Case {
    int moveIndex;
    int explosions;
  };
  // Twelve path points, 0..11.
  for (const Case& c : {Case{1, 4}, Case{0, 3}, Case{6, 5}, Case{10, 4}, Case{11, 3}}) {
    SetUp();
    Kind(48, {.buff00 = 20});
    TurretBase* t = Turret(4);
    Monster* m = Mob(5.0f);
    m->SetConnetSetting(c.moveIndex, 0.5f, 1000);
    t->Boom(m->gameObject());
    EXPECT_EQ(Playing(K::Fire_Explosion), c.explosions) << "move index " << c.moveIndex;
    EXPECT_EQ(Hits(m), (HitList{{0, 100}}));
    TearDown();
  }
  SetUp();
}

TEST_F(Turret48Test, TheExplosionsHurtTheMonstersOnThosePoints) {
  Kind(48, {.buff00 = 20});
  TurretBase* t = Turret(4);
  // Holds the shot timer, so the step below adds no shot of the turret's own.
  t->isTouchMove = true;
  Monster* target = Mob(5.5f);  // walking toward point 6
  Monster* near = Mob(7.5f);
  Monster* far = Mob(10.5f);
  t->Boom(target->gameObject());
  Step();
  HitList nearHits = Hits(near);  // it may stand in two neighbouring explosions
  EXPECT_FALSE(nearHits.empty());
  for (const Hit& h : nearHits) EXPECT_EQ(h, Hit(1, 20));
  EXPECT_TRUE(Hits(far).empty());
}
