// Area strikes: a cloud or a spike with a shared tick hurts one monster per tick, a meteor hits
// only the monsters walking from its path point to the next.
#include "battle/effects/Wk_Imapact.h"
#include "battle/effects/Wk_SmokeGas.h"
#include "battle/effects/Wk_Spike.h"
#include "tests/battle/effects/EffectFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class AreaStrikeTest : public EffectFixture {};

TEST_F(AreaStrikeTest, ACloudFormsWithoutHarmThenTicksOnOneMonsterAtATime) {
  struct Case {
    float life;
    int ticks;  // shared by the two monsters inside
  };
  // The forming animation takes 8 frames of 3 steps (0.48 s); the trigger then reports the
  // monsters inside from its next pass on, the first report ticks at once, then one tick every
  // 13 steps.
  for (Case c : {Case{0.2f, 0}, Case{1.0f, 2}, Case{2.0f, 6}}) {
    SetUp();
    Monster* a = MobAt(6);
    Monster* b = MobAt(6);
    auto* gas = Effect<Wk_SmokeGas>(K::Smoke_Gas, 6);
    gas->Init(c.life, 10);
    gas->Play();
    Step(150);
    EXPECT_FALSE(gas->IsPlaying) << c.life;
    EXPECT_EQ(Total(a) + Total(b), 10 * c.ticks) << "cloud of " << c.life << " s";
    EXPECT_EQ(side.pool->GetObject(K::Smoke_Gas), gas->gameObject());
    TearDown();
  }
  SetUp();
}

TEST_F(AreaStrikeTest, ASpikeLastsFourSecondsWithItsFirstTickAtOnce) {
  Monster* a = MobAt(3);
  auto* spike = Effect<Wk_Spike>(K::Spike, 3);
  spike->Init(2);
  spike->Play();
  Step(2);  // entered in the first pass, reported inside in the second
  EXPECT_EQ(Total(a), 2) << "the first tick is due at once";
  MoveTo(a, 8);  // walks out: no more ticks
  Step(50);
  EXPECT_EQ(Total(a), 0);
  MoveTo(a, 3);
  Step(150);
  EXPECT_FALSE(spike->IsPlaying);
  int ticks = Total(a) / 2;
  EXPECT_GE(ticks, 10);
  EXPECT_LE(ticks, 12);
}

TEST_F(AreaStrikeTest, AnImpactHitsOnlyTheMonstersBetweenItsPointAndTheNext) {
  Monster* on = Mob(4.5f);                   // from point 4 to 5
  Monster* before = Mob(3.5f);               // from point 3 to 4
  Monster* after = Mob(5.2f);                // from point 5 to 6
  eng::Handle<Monster> weak = Mob(4.2f, 5);  // killed by the first impact
  auto* first = Effect<Wk_Imapact>(K::Impact, 4);
  first->Init(&board(), 40, 4);
  first->Play();
  auto* second = Effect<Wk_Imapact>(K::Impact, 4);
  ASSERT_NE(second, first);
  second->Init(&board(), 40, 4);
  second->Play();
  Step(30);
  EXPECT_EQ(Total(on), 80);
  EXPECT_EQ(Total(before), 0);
  EXPECT_EQ(Total(after), 0);
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(first->IsPlaying);
  EXPECT_FALSE(second->IsPlaying);
}
