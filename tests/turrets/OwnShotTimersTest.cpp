// The kinds that run their own shot timer fire only when it is strictly past their interval.
#include "tests/turrets/KindFixture.h"
#include "turrets/Turret08.h"
#include "turrets/Turret20.h"

using K = Recycle_Obj::OBJ_NAME;

class OwnShotTimersTest : public KindFixture {};

TEST_F(OwnShotTimersTest, NoShotAtTheIntervalAndAShotJustPastIt) {
  struct Case {
    int kind;
    const char* mode;  // "" or the state the turret is put in
    float interval;    // the limit the timer must pass
  };
  const std::vector<Case> cases = {
      {8, "", 1.0f},  {8, "wind", 0.5f}, {20, "", 1.0f}, {20, "rage", 0.3f},
      {22, "", 1.0f}, {36, "", 1.0f},    {49, "", 1.0f}, {58, "", 1.0f},
  };
  for (const auto& c : cases) {
    SetUp();
    Kind(c.kind, {.buff00 = 1000, .buff01 = 1000, .param00 = 0.3f});
    TurretBase* t = Turret(4);
    Mob(5.0f);
    if (std::string(c.mode) == "wind") {
      auto* w = dynamic_cast<Turret08*>(t);
      w->isWind = true;
      w->addSpeed = 0.5f;
    }
    if (std::string(c.mode) == "rage") dynamic_cast<Turret20*>(t)->isHulk = true;
    t->time = c.interval;
    Step(1, 0.0f);
    EXPECT_EQ(Playing(K::Bullet), 0) << c.kind << " " << c.mode;
    Step(1, 0.001f);
    EXPECT_GT(Playing(K::Bullet), 0) << c.kind << " " << c.mode;
    EXPECT_EQ(t->time, 0) << c.kind << " " << c.mode;
    TearDown();
  }
  SetUp();
}
