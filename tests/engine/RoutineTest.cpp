/*
 * Checks when routines start, resume, end and get freed. A routine runs inside StartCoroutine up
 * to its first wait, and after that the engine resumes it while RunFrames steps the frames. Tests
 * watch this through counters, frame numbers and the shared event list, and many end by checking
 * routineCount to see that nothing is left in the world. A routine belongs to the component that
 * started it, so stopping, deactivating or destroying that owner ends it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using Lines = std::vector<std::string>;

// The list is static and outlives each test, so SetUp clears it.
Lines& Events() {
  static Lines e;
  return e;
}
// Stamps the entry with the current frame, as in "Update@2".
void Note(const std::string& what) { Events().push_back(what + "@" + std::to_string(eng::Time::frameCount())); }

// Owns routines and marks where its Update and LateUpdate fall.
class Runner : public eng::Component {
  ENG_COMPONENT(Runner)
 public:
  bool trace = false;
  // Filled in by the test once StartCoroutine has returned, so a routine cannot read its own id
  // here during its first step.
  eng::RoutineId id;
  void Update() override {
    if (trace) Note("Update");
  }
  void LateUpdate() override {
    if (trace) Note("LateUpdate");
  }
};

// Counts once at the start and once per frame after that, so n frames leave steps at n + 1. The
// counter is held by reference and must outlive the last resumption.
eng::Routine Steps(int& steps) {
  for (;;) {
    ++steps;
    co_await eng::NextFrame{};
  }
}

// Callers start doneFrame at -1, which stays if the wait never ends.
eng::Routine WaitScaled(float seconds, int64_t& doneFrame) {
  co_await eng::WaitForSeconds{seconds};
  doneFrame = eng::Time::frameCount();
}

eng::Routine WaitReal(float seconds, int64_t& doneFrame) {
  co_await eng::WaitForSecondsRealtime{seconds};
  doneFrame = eng::Time::frameCount();
}

void Frames(int n) { eng::Engine::Get().RunFrames(n); }

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Events().clear();
    runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenAfterEachFramesUpdate) {
  runner->trace = true;
  int steps = 0;
  runner->StartCoroutine(Steps(steps));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
  auto routine = [](Runner*) -> eng::Routine {
    Note("first");
    co_await eng::NextFrame{};
    Note("second");
    co_await eng::WaitForEndOfFrame{};
    Note("endOfFrame");
  };
  // Drops the Update and LateUpdate entries of frame 1. The new routine then starts while the
  // frame count is still 1, hence "first@1".
  Events().clear();
  runner->StartCoroutine(routine(runner));
  Frames(1);
  EXPECT_EQ(Events(), (Lines{"first@1", "Update@2", "second@2", "LateUpdate@2", "endOfFrame@2"}));
}

TEST_F(RoutineTest, StartedInUpdateItWaitsForTheNextFrame) {
  struct Starter : public eng::Component {
    ENG_COMPONENT(Starter)
   public:
    int steps = 0;
    bool begun = false;
    void Update() override {
      // The first step runs inside this call; the flag keeps later frames from starting a second
      // routine.
      if (!begun) StartCoroutine(Steps(steps));
      begun = true;
    }
  };
  auto* s = runner->gameObject()->AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(s->steps, 1) << "a wait never ends in the frame that issued it";
  Frames(3);
  EXPECT_EQ(s->steps, 4);
}

struct ScaleCase {
  float timeScale;
  float seconds;
  int64_t scaledFrame;  // -1: never within the run
  int64_t realFrame;
};

// RoutineTest already brings in the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsIgnoreIt) {
  const ScaleCase& c = GetParam();
  eng::Time::set_timeScale(c.timeScale);
  int64_t scaled = -1, real = -1;
  runner->StartCoroutine(WaitScaled(c.seconds, scaled));
  runner->StartCoroutine(WaitReal(c.seconds, real));
  // 240 frames are four seconds, well past the latest expected frame of 61, so -1 means the wait
  // did not end at all.
  Frames(240);
  // At scale 2 a frame adds 2/60 s: 15 frames give 0.5 s, so a wait of 0.51 s ends in frame 16. At
  // scale 0 game time stands still.
  EXPECT_EQ(scaled, c.scaledFrame);
  // A real wait of 0.51 s is due in frame 32 at each scale tried, one frame later than the scaled
  // wait at scale 1.
  EXPECT_EQ(real, c.realFrame);
}

// At 60 frames a second; waits started before the first frame.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1, 0.51f, 31, 32}, ScaleCase{2, 0.51f, 16, 32},
                                           ScaleCase{0, 0.51f, -1, 32}, ScaleCase{1, 1.0f, 60, 61},
                                           ScaleCase{0.5f, 0.5f, 60, 31}, ScaleCase{1, 0, 1, 1}));

TEST_F(RoutineTest, TimeScaleChangedMidWaitTakesEffect) {
  int64_t done = -1;
  runner->StartCoroutine(WaitScaled(1.0f, done));
  Frames(30);  // half a second of game time
  eng::Time::set_timeScale(0);
  Frames(100);
  EXPECT_EQ(done, -1);
  // The remaining 0.5 s takes 15 frames at 2/60 s each, so the wait ends in frame 30 + 100 + 15 =
  // 145.
  eng::Time::set_timeScale(2);
  Frames(14);
  EXPECT_EQ(done, -1);
  Frames(2);
  EXPECT_EQ(done, 145);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
  bool open = false;
  int64_t untilFrame = -1, whileFrame = -1;
  // A lambda's captures live in the closure object, not in the coroutine's frame. The lambda is
  // therefore a named local that lasts through the waits; a temporary would leave the captures
  // dangling.
  auto until = [&]() -> eng::Routine {
    co_await eng::WaitUntil{[&] { return open; }};
    untilFrame = eng::Time::frameCount();
  };
  auto whileBusy = [&]() -> eng::Routine {
    co_await eng::WaitWhile{[&] { return !open; }};
    whileFrame = eng::Time::frameCount();
  };
  runner->StartCoroutine(until());
  runner->StartCoroutine(whileBusy());
  Frames(5);
  EXPECT_EQ(untilFrame, -1);
  open = true;
  Frames(1);
  EXPECT_EQ(untilFrame, 6);
  EXPECT_EQ(whileFrame, 6);
}

TEST_F(RoutineTest, FixedUpdateWaitsResumeOncePerFixedStep) {
  int resumes = 0;
  auto fixed = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::WaitForFixedUpdate{};
      EXPECT_TRUE(eng::Time::inFixedTimeStep());
      ++resumes;
    }
  };
  runner->StartCoroutine(fixed());
  Frames(60);
  // 60 frames make one second, and 50 resumes in it mean a fixed step of 0.02 s. Some frames thus
  // hold no fixed step.
  EXPECT_EQ(resumes, 50);
}

eng::Routine Inner(Lines& log, int frames) {
  log.push_back("inner begins");
  // With frames at 0 the loop never waits, and the awaiting routine goes on within the same frame.
  for (int i = 0; i < frames; ++i) co_await eng::NextFrame{};
  log.push_back("inner ends@" + std::to_string(eng::Time::frameCount()));
}

eng::Routine Outer(Lines& log, int innerFrames) {
  log.push_back("outer begins");
  co_await Inner(log, innerFrames);
  log.push_back("outer resumes@" + std::to_string(eng::Time::frameCount()));
  co_await Inner(log, 0);
  log.push_back("outer ends");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Lines log;
  runner->StartCoroutine(Outer(log, 3));
  EXPECT_EQ(log, (Lines{"outer begins", "inner begins"}));
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
  Frames(1);
  EXPECT_EQ(log, (Lines{"outer begins", "inner begins", "inner ends@3", "outer resumes@3", "inner begins",
                        "inner ends@3", "outer ends"}));
  // The count is read one frame later, so the test does not depend on when within frame 3 the
  // finished routine is dropped.
  Frames(1);
  EXPECT_EQ(eng::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineStopsTheInnerToo) {
  Lines log;
  eng::RoutineId id = runner->StartCoroutine(Outer(log, 5));
  Frames(2);
  runner->StopCoroutine(id);
  // The inner routine would have ended in frame 5; running to frame 12 shows that it is gone.
  Frames(10);
  EXPECT_EQ(log, (Lines{"outer begins", "inner begins"}));
  EXPECT_EQ(eng::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  int steps = 0;
  auto selfStopping = [](Runner* r, int& n) -> eng::Routine {
    ++n;
    co_await eng::NextFrame{};
    ++n;
    // Stopping does not cut the running step short: control returns here and the routine goes on
    // to its next wait, from which it is not resumed.
    r->StopCoroutine(r->id);
    co_await eng::NextFrame{};
    ++n;
  };
  runner->id = runner->StartCoroutine(selfStopping(runner, steps));
  ASSERT_TRUE(runner->id);
  Frames(5);
  EXPECT_EQ(steps, 2);

  // Stopping all of its owner's routines in its very first step.
  int other = 0;
  auto stopAll = [](Runner* r, int& n) -> eng::Routine {
    ++n;
    // Runs before StartCoroutine has returned, so the routine must already count as its owner's at
    // this point.
    r->StopAllCoroutines();
    co_await eng::NextFrame{};
    ++n;
  };
  runner->StartCoroutine(stopAll(runner, other));
  Frames(3);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(eng::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnersObjectStopsItsRoutinesForGood) {
  int steps = 0;
  runner->StartCoroutine(Steps(steps));
  Frames(2);
  EXPECT_EQ(steps, 3);
  runner->gameObject()->SetActive(false);
  Frames(3);
  runner->gameObject()->SetActive(true);
  // Activating the object again does not revive the routine: steps stays at 3, one from the start
  // and two from the frames.
  Frames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(eng::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesBelowIt) {
  auto* parent = eng::GameObject::Create("Parent");
  runner->gameObject()->SetParent(parent);
  int steps = 0;
  runner->StartCoroutine(Steps(steps));
  parent->SetActive(false);
  Frames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndFreesThem) {
  auto counter = std::make_shared<int>(0);
  // The routine's copy of the shared_ptr lives in its coroutine frame, so use_count shows whether
  // that frame has been freed.
  auto holder = [](std::shared_ptr<int> c) -> eng::Routine {
    for (;;) {
      ++*c;
      co_await eng::NextFrame{};
    }
  };
  runner->StartCoroutine(holder(counter));
  Frames(2);
  eng::Destroy(runner->gameObject());
  // Destroy is deferred: the test and the routine still hold one reference each.
  EXPECT_EQ(counter.use_count(), 2);
  Frames(1);
  EXPECT_EQ(*counter, 4) << "it still ran in the frame of the destroy call";
  EXPECT_EQ(counter.use_count(), 1) << "the routine's frame was freed";
  Frames(2);
  EXPECT_EQ(*counter, 4);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectImmediately) {
  auto doom = [](Runner* r) -> eng::Routine {
    co_await eng::NextFrame{};
    // The routine is still executing when its owner goes, so its coroutine frame has to last until
    // the next wait is reached.
    eng::DestroyImmediate(r->gameObject());
    co_await eng::NextFrame{};
    ADD_FAILURE() << "resumed after its owner was destroyed";
  };
  eng::Handle<Runner> h(runner);
  runner->StartCoroutine(doom(runner));
  Frames(3);
  EXPECT_FALSE(h);
  EXPECT_EQ(eng::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  runner->gameObject()->SetActive(false);
  eng::LogCapture cap;
  int steps = 0;
  eng::RoutineId id = runner->StartCoroutine(Steps(steps));
  EXPECT_FALSE(id);
  // A refused routine does not even run its first step.
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 1u);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  auto throwing = []() -> eng::Routine {
    co_await eng::NextFrame{};
    throw std::runtime_error("broken wave");
  };
  int steps = 0;
  eng::LogCapture cap;
  runner->StartCoroutine(throwing());
  runner->StartCoroutine(Steps(steps));
  Frames(3);
  EXPECT_TRUE(cap.Contains("broken wave", eng::LogLevel::Error));
  // One step at the start and three from the frames: the neighbour kept running after the throw in
  // frame 1.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(eng::World::Get().routineCount(), 1u);
}

}  // namespace
