#include "tests/turrets/KindFixture.h"

class Turret29Test : public KindFixture {};

TEST_F(Turret29Test, TheBonusCountsTilesToThePathTileLastPassed) {
  struct Case {
    int moveIndex;  // the path point the monster walks toward; it last passed the one before
    int distance;
  };
  // The turret stands on (3, 1); path point i is tile (i, 0).
  const std::vector<Case> cases = {
      {4, 1},  // passed (3, 0): next to the turret
      {5, 1},  // passed (4, 0): diagonal
      {7, 3},  // passed (6, 0): three columns and one row away
      {1, 3},  // passed (0, 0)
      {0, 3},  // put back before the first point: counted from the first
  };
  for (const auto& c : cases) {
    SetUp();
    Kind(29, {.buff00 = 10.5f});
    TurretBase* t = Turret(3);
    Monster* m = Mob(5.0f);
    m->SetConnetSetting(c.moveIndex, 0.5f, 1000);
    t->Boom(m->gameObject());
    EXPECT_EQ(Hits(m), (HitList{{0, 100 + 10 * c.distance}})) << "move index " << c.moveIndex;
    TearDown();
  }
  SetUp();
}
