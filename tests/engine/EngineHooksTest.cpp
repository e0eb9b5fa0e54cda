#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using Phase = eng::Engine::Phase;

TEST_F(EngineTest, HooksChangedWhileRunningTakeEffectAtTheRightMoment) {
  eng::Engine& e = eng::Engine::Get();
  std::vector<std::string> ran;
  int late = 0, added = 0;
  std::vector<int> extra;
  // The first hook removes itself and the third; it adds a hook of its own phase and, on its
  // first run, enough hooks to make the list move while it still runs.
  int first = 0;
  std::string label(64, 'a');  // a capture the hook reads after the list grew
  first = e.AddHook(Phase::AfterLateUpdate, [&, label] {
    ran.push_back("first");
    e.RemoveHook(first);
    e.RemoveHook(late);
    added = e.AddHook(Phase::AfterLateUpdate, [&] { ran.push_back("added"); });
    for (int i = 0; i < 64; ++i) extra.push_back(e.AddHook(Phase::Render, [] {}));
    ran.push_back(label.substr(0, 3));
  });
  int second = e.AddHook(Phase::AfterLateUpdate, [&] { ran.push_back("second"); });
  late = e.AddHook(Phase::AfterLateUpdate, [&] { ran.push_back("third"); });

  e.RunFrames(1);
  // The added hook waits for the next run; the removed third never runs.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "aaa", "second"}));
  ran.clear();
  e.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "added"}));

  // Outside a run a removal is immediate.
  e.RemoveHook(added);
  ran.clear();
  e.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
  e.RemoveHook(second);
  for (int id : extra) e.RemoveHook(id);
}

}  // namespace
