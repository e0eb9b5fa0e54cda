#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Records every lifecycle call as "<tag>.<callback>".
class Recorder : public eng::Component {
  ENG_COMPONENT(Recorder)
 public:
  std::string tag = "r";
  void Awake() override { Calls().push_back(tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
  void Start() override { Calls().push_back(tag + ".Start"); }
  void FixedUpdate() override { Calls().push_back(tag + ".FixedUpdate"); }
  void Update() override { Calls().push_back(tag + ".Update"); }
  void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
  }
};

TEST_F(LifecycleTest, OneFrameThenDestroyRunsEveryCallbackInOrder) {
  auto* go = eng::GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  // Awake and OnEnable come at once when the component joins an active object.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Calls().clear();

  eng::Engine::Get().RunFrames(1);  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  Calls().clear();

  eng::Engine::Get().RunFrames(1);  // 2/60 s: the first 0.02 s fixed step is due
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  Calls().clear();

  eng::Handle<Recorder> h(r);
  eng::Destroy(go);
  EXPECT_TRUE(h) << "destroy waits for the end of the frame";
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(h);
  ASSERT_GE(Calls().size(), 2u);
  EXPECT_EQ(Calls()[Calls().size() - 2], "r.OnDisable");
  EXPECT_EQ(Calls().back(), "r.OnDestroy");
}

}  // namespace
