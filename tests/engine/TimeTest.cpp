/*
 * Runs the engine for a set number of frames and compares its clocks and fixed steps with values
 * worked out by hand. A counting component tallies the fixed steps of each frame and notes whether
 * the time values fit the callback they are read in. The tests vary the time scale and the frame
 * rate, then check step totals, the cap on slow frames and the frame counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// Counts fixed steps per frame and checks the clocks each callback sees.
class StepCounter : public eng::Component {
  ENG_COMPONENT(StepCounter)
 public:
  int stepsThisFrame = 0;
  std::vector<int> perFrame;
  bool deltaOk = true;
  void FixedUpdate() override {
    ++stepsThisFrame;
    // During a fixed step the ordinary delta must read as the fixed one. The flag is only ever
    // cleared, so one bad callback in a run is enough to fail.
    if (eng::Time::deltaTime() != eng::Time::fixedDeltaTime() || !eng::Time::inFixedTimeStep()) deltaOk = false;
  }
  // Closes the frame's tally. This relies on a frame's fixed steps running before its LateUpdate.
  void LateUpdate() override {
    perFrame.push_back(stepsThisFrame);
    stepsThisFrame = 0;
    if (eng::Time::inFixedTimeStep()) deltaOk = false;
  }
  int Total() const {
    int t = 0;
    for (int n : perFrame) t += n;
    return t;
  }
};

class TimeTest : public EngineTest {
 protected:
  StepCounter* Counter() { return eng::GameObject::Create("Counter")->AddComponent<StepCounter>(); }
};

TEST_F(TimeTest, FixedStepsOfTwentyMillisecondsAtSixtyFrames) {
  auto* c = Counter();
  eng::Engine::Get().RunFrames(60);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
  // A frame adds about 16.7 ms and a step needs 20 ms: after frame 1 there is too little for a
  // step, after frame 2 there are 33.3 ms and one step runs. Over the whole second 1.0 / 0.02
  // gives 50.
  EXPECT_EQ((std::vector<int>(c->perFrame.begin(), c->perFrame.begin() + 6)), (std::vector<int>{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(c->Total(), 50);
  EXPECT_TRUE(c->deltaOk);
  EXPECT_EQ(eng::Time::frameCount(), 60);
  EXPECT_NEAR(eng::Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(eng::Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(eng::Time::deltaTime(), 1.0 / 60, 1e-7);
}

TEST_F(TimeTest, TimeScaleTwoDoublesTheStepsAndScaledTimeOnly) {
  auto* c = Counter();
  eng::Time::set_timeScale(2);
  eng::Engine::Get().RunFrames(60);
  EXPECT_EQ(c->Total(), 100);
  // At scale 2 a frame adds 33.3 ms of scaled time, which is one or two steps of 20 ms.
  for (int n : c->perFrame) EXPECT_LE(n, 2);
  EXPECT_NEAR(eng::Time::time(), 2.0, 1e-5);
  EXPECT_NEAR(eng::Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(eng::Time::unscaledDeltaTime(), 1.0 / 60, 1e-7);
}

TEST_F(TimeTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  auto* c = Counter();
  eng::Engine::Get().RunFrames(10);
  int before = c->Total();
  float t = eng::Time::time();
  eng::Time::set_timeScale(0);
  eng::Engine::Get().RunFrames(30);
  EXPECT_EQ(c->Total(), before);
  // Compared exactly, since a paused clock must not drift at all.
  EXPECT_EQ(eng::Time::time(), t);
  EXPECT_EQ(eng::Time::deltaTime(), 0);
  EXPECT_GT(eng::Time::unscaledDeltaTime(), 0);
  eng::Time::set_timeScale(-3);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "a negative scale reads as a pause";
}

TEST_F(TimeTest, SlowFramesAreCappedAndLeaveNoBacklog) {
  auto* c = Counter();
  // A huge time scale feeds far more than the cap of fixed steps into each frame.
  eng::Time::set_timeScale(100);
  // Uncapped, each frame would add 100 / 60 = 1.67 s, or about 83 steps.
  eng::Engine::Get().RunFrames(3);
  int cap = static_cast<int>(std::ceil(eng::Time::maximumDeltaTime() / eng::Time::fixedDeltaTime()));
  EXPECT_EQ(cap, 17);
  for (int n : c->perFrame) EXPECT_EQ(n, cap);
  eng::Time::set_timeScale(1);
  // Drops the capped frames so that the loop below judges only those run at normal scale.
  c->perFrame.clear();
  eng::Engine::Get().RunFrames(6);
  for (int n : c->perFrame) EXPECT_LE(n, 1) << "the steps beyond the cap were dropped, not queued";
}

TEST_F(TimeTest, LowerFrameRatesRunSeveralStepsPerFrame) {
  Restart(10);
  auto* c = Counter();
  eng::Engine::Get().RunSeconds(2);
  EXPECT_EQ(eng::Time::frameCount(), 20);
  // Each frame lasts 0.1 s and holds five steps of 0.02 s, so 20 frames give 100.
  EXPECT_EQ(c->Total(), 100);
  EXPECT_EQ(c->perFrame.back(), 5);
  EXPECT_NEAR(eng::Time::realtimeSinceStartupAsDouble(), 1.9, 1e-9) << "the virtual clock at the start of frame 20";
}

TEST_F(TimeTest, RunUntilStopsAsSoonAsTheConditionHolds) {
  EXPECT_TRUE(eng::Engine::Get().RunUntil([] { return eng::Time::frameCount() >= 7; }, 100));
  EXPECT_EQ(eng::Time::frameCount(), 7);
  // The condition never holds, so all 5 frames are used up: 7 + 5 = 12.
  EXPECT_FALSE(eng::Engine::Get().RunUntil([] { return false; }, 5));
  EXPECT_EQ(eng::Time::frameCount(), 12);
}

}  // namespace
