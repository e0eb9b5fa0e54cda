/*
 * Pins down when the engine calls a component's lifecycle methods and in what order. Small
 * components append a line to one shared list from each callback; a test builds objects, runs
 * whole frames by hand and compares the list with the expected lines. The list is cleared between
 * steps so that each comparison covers one step only. Frames advance by 1/60 s against a 0.02 s
 * fixed step, so the number of frames run so far decides whether FixedUpdate shows up in an
 * expected list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using Lines = std::vector<std::string>;

// The one log that all the components below write to. It is static and outlives a test, so
// LifecycleTest::SetUp has to empty it.
Lines& Calls() {
  static Lines calls;
  return calls;
}

// Records every lifecycle call as "<tag>.<callback>"; optional actions run inside Update.
class Recorder : public eng::Component {
  ENG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  std::string tag;
  // Runs after the Update line is logged, so whatever it creates or destroys is logged behind that
  // line.
  std::function<void()> onUpdate;
  void Awake() override { Calls().push_back(tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
  void Start() override { Calls().push_back(tag + ".Start"); }
  void FixedUpdate() override { Calls().push_back(tag + ".FixedUpdate"); }
  void Update() override {
    Calls().push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
};

// The calls made by one component, in order.
Lines Of(const std::string& tag) {
  // The dot is part of the prefix, so the tag "b" does not also collect the lines of "b1".
  Lines out;
  for (auto& c : Calls())
    if (c.rfind(tag + ".", 0) == 0) out.push_back(c);
  return out;
}

// Runs whole frames at once. Expected lists depend on how many frames ran before, because fixed
// steps fall due by the total time.
void Frame(int n = 1) { eng::Engine::Get().RunFrames(n); }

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
  EXPECT_EQ(Calls(), (Lines{"r.Awake", "r.OnEnable"}));
  Calls().clear();

  Frame();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(Calls(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
  Calls().clear();

  Frame();  // 2/60 s: the first 0.02 s fixed step is due
  EXPECT_EQ(Calls(), (Lines{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  Calls().clear();

  // The raw pointers die with the object at the end of the next frame; the handle can still be
  // asked afterwards.
  eng::Handle<Recorder> h(r);
  eng::Destroy(go);
  EXPECT_TRUE(h) << "destroy waits for the end of the frame";
  EXPECT_TRUE(go->IsDestroyRequested());
  // The third frame reaches 0.05 s. Steps fall at 0.02 and 0.04 s and the first already ran, so
  // exactly one FixedUpdate is due.
  Frame();
  EXPECT_FALSE(h);
  EXPECT_EQ(Calls(), (Lines{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsUpdateInCreationOrder) {
  auto* a = eng::GameObject::Create("A");
  auto* b = eng::GameObject::Create("B");
  // The components are added in another order than their objects, which shows that the order of
  // the components counts: b1 comes before a1 although A is older than B. Each pass also finishes
  // for all three before the next pass begins.
  b->AddComponent<Recorder>("b1");
  a->AddComponent<Recorder>("a1");
  b->AddComponent<Recorder>("b2");
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (Lines{"b1.Start", "a1.Start", "b2.Start", "b1.Update", "a1.Update", "b2.Update", "b1.LateUpdate",
                            "a1.LateUpdate", "b2.LateUpdate"}));
}

// Components that override only some passes, and subclasses that add passes with or without
// their own ENG_COMPONENT: each pass still reaches exactly the overriding components, in
// creation order.
class UpdateOnly : public eng::Component {
  ENG_COMPONENT(UpdateOnly)
 public:
  explicit UpdateOnly(std::string t = "u") : tag(std::move(t)) {}
  std::string tag;
  void Update() override { Calls().push_back(tag + ".Update"); }
};
class LateOnly : public eng::Component {
  ENG_COMPONENT(LateOnly)
 public:
  explicit LateOnly(std::string t = "l") : tag(std::move(t)) {}
  std::string tag;
  void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
};
class NoPass : public eng::Component {
  ENG_COMPONENT(NoPass)
};
// Inherits Update and adds FixedUpdate, with its own macro.
class FixedToo : public UpdateOnly {
  ENG_COMPONENT(FixedToo)
 public:
  explicit FixedToo(std::string t = "f") : UpdateOnly(std::move(t)) {}
  void FixedUpdate() override { Calls().push_back(tag + ".FixedUpdate"); }
};
// Adds LateUpdate but keeps its base's macro.
class LateWithoutMacro : public UpdateOnly {
 public:
  explicit LateWithoutMacro(std::string t) : UpdateOnly(std::move(t)) {}
  void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
};

TEST_F(LifecycleTest, EachPassReachesTheComponentsThatOverrideItInCreationOrder) {
  auto* go = eng::GameObject::Create("G");
  // The count is compared with this starting value, so components that already live do not matter.
  size_t before = eng::World::Get().liveComponentCount();
  go->AddComponent<LateOnly>("l1");
  go->AddComponent<NoPass>();
  go->AddComponent<UpdateOnly>("u1");
  go->AddComponent<FixedToo>("f1");
  go->AddComponent<LateWithoutMacro>("w1");
  go->AddComponent<LateOnly>("l2");
  EXPECT_EQ(eng::World::Get().liveComponentCount(), before + 6);
  Frame();  // Start
  Calls().clear();
  // The second frame is the first with a fixed step due. It must also call the components that did
  // not exist before this test's first frame.
  eng::Engine::Get().RunFrame();
  // Fixed steps are split off so that the test does not depend on how many run in the frame, only
  // on who receives them.
  Lines fixed, rest;
  for (auto& c : Calls()) (c.find(".FixedUpdate") != std::string::npos ? fixed : rest).push_back(c);
  EXPECT_FALSE(fixed.empty());
  for (auto& f : fixed) EXPECT_EQ(f, "f1.FixedUpdate");
  EXPECT_EQ(rest, (Lines{"u1.Update", "f1.Update", "w1.Update", "l1.LateUpdate", "w1.LateUpdate", "l2.LateUpdate"}));
  // Takes effect at once, so the count falls from 6 to 5 added components without a frame in
  // between. The next frame must then skip the removed entry in both passes it was part of.
  eng::DestroyImmediate(go->GetComponent<FixedToo>());
  EXPECT_EQ(eng::World::Get().liveComponentCount(), before + 5);
  Calls().clear();
  Frame();
  EXPECT_EQ(Of("f1"), Lines{});
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  auto* spawner = eng::GameObject::Create("Spawner")->AddComponent<Recorder>("s");
  eng::Handle<Recorder> spawned;
  // The handle doubles as a once-only guard: it is empty in the first frame and filled afterwards,
  // so a single object is spawned.
  spawner->onUpdate = [&] {
    if (!spawned) spawned = eng::GameObject::Create("Spawned")->AddComponent<Recorder>("n");
  };
  Frame();
  EXPECT_EQ(Of("n"), (Lines{"n.Awake", "n.OnEnable"})) << "no Update or LateUpdate before Start";
  Calls().clear();
  Frame();
  // Start comes before the fixed step as well, not just before Update.
  EXPECT_EQ(Of("n"), (Lines{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneUpdateNeverStarts) {
  auto* spawner = eng::GameObject::Create("Spawner")->AddComponent<Recorder>("s");
  eng::Handle<eng::GameObject> made;
  spawner->onUpdate = [&] {
    // Limits the creation to one frame. The remaining frames are there to show that no late Start
    // arrives for the dead object.
    if (eng::Time::frameCount() != 1) return;
    auto* go = eng::GameObject::Create("Brief");
    go->AddComponent<Recorder>("n");
    made = go;
    eng::Destroy(go);
  };
  Frame(3);
  EXPECT_FALSE(made);
  EXPECT_EQ(Of("n"), (Lines{"n.Awake", "n.OnEnable", "n.OnDisable", "n.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateLetsTheFrameFinishThenDestroysAtItsEnd) {
  auto* killer = eng::GameObject::Create("Killer")->AddComponent<Recorder>("k");
  auto* victimGo = eng::GameObject::Create("Victim");
  victimGo->AddComponent<Recorder>("v");
  eng::Handle<eng::GameObject> victim(victimGo);
  // Lets both components start first, so the destroy hits a component that is already running.
  Frame();
  killer->onUpdate = [&] {
    // The handle reads null once the victim is gone, so later frames do not destroy it again.
    if (victim) eng::Destroy(victim.get());
  };
  Calls().clear();
  Frame();
  EXPECT_FALSE(victim);
  // The passes the victim still gets in this frame are left open. Only the end of its log is
  // fixed: OnDisable, then OnDestroy. The size check guards the indexing below.
  Lines v = Of("v");
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[v.size() - 2], "v.OnDisable");
  EXPECT_EQ(v.back(), "v.OnDestroy");
  Calls().clear();
  Frame();
  EXPECT_TRUE(Of("v").empty());
  // Only the killer is left.
  EXPECT_EQ(eng::World::Get().liveComponentCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  auto* go = eng::GameObject::Create("A");
  auto* keep = go->AddComponent<Recorder>("keep");
  auto* drop = go->AddComponent<Recorder>("drop");
  Frame();
  eng::Destroy(drop);
  Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), keep);
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_EQ(Of("drop").back(), "drop.OnDestroy");
  // Its last line is an ordinary pass, so the removal of its neighbour neither disabled nor
  // destroyed it.
  EXPECT_EQ(Of("keep").back(), "keep.LateUpdate");
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutNewAwakeOrStart) {
  auto* root = eng::GameObject::Create("Root");
  auto* child = eng::GameObject::Create("Child", root);
  root->AddComponent<Recorder>("p");
  child->AddComponent<Recorder>("c");
  Frame();
  Calls().clear();

  root->SetActive(false);
  // The child is inactive only through its parent; its own flag stays true. That is why activating
  // the root alone brings it back. Both directions call the parent before the child.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Calls(), (Lines{"p.OnDisable", "c.OnDisable"}));
  Calls().clear();
  Frame(3);
  EXPECT_TRUE(Calls().empty()) << "inactive objects get no updates";

  root->SetActive(true);
  EXPECT_EQ(Calls(), (Lines{"p.OnEnable", "c.OnEnable"}));
  Calls().clear();
  // This is frame 5, at about 0.083 s. Frame 4 ended at about 0.067 s, and only the step at 0.08 s
  // lies between them, so one FixedUpdate is expected.
  Frame();
  EXPECT_EQ(Of("p"), (Lines{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectWakesOnlyWhenActivated) {
  auto* go = eng::GameObject::Create("Hidden");
  go->SetActive(false);
  go->AddComponent<Recorder>("h");
  Frame(2);
  EXPECT_TRUE(Calls().empty());
  go->SetActive(true);
  EXPECT_EQ(Calls(), (Lines{"h.Awake", "h.OnEnable"}));
  Frame();
  // Index 2 follows Awake and OnEnable, so Start is the first call of the frame.
  EXPECT_EQ(Of("h")[2], "h.Start");
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButGetsNoStartOrUpdateUntilEnabled) {
  auto* go = eng::GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>("d");
  // The object is active, so Awake and OnEnable have already run and disabling adds OnDisable at
  // once. Enabling later must repeat OnEnable but not Awake, and the Start that was held back
  // comes in the next frame.
  r->set_enabled(false);
  EXPECT_EQ(Calls(), (Lines{"d.Awake", "d.OnEnable", "d.OnDisable"}));
  Calls().clear();
  Frame(2);
  EXPECT_TRUE(Calls().empty());
  r->set_enabled(true);
  Frame();
  EXPECT_EQ(Calls(), (Lines{"d.OnEnable", "d.Start", "d.FixedUpdate", "d.Update", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndClearsEveryHandle) {
  auto* root = eng::GameObject::Create("Root");
  auto* child = eng::GameObject::Create("Child", root);
  auto* grandChild = eng::GameObject::Create("GrandChild", child);
  grandChild->AddComponent<Recorder>("g");
  // The handles point below the root, at two depths and at a component, so they turn null only if
  // the destroy walks down the whole subtree.
  eng::Handle<eng::GameObject> hc(child), hg(grandChild);
  eng::Handle<Recorder> hr(grandChild->GetComponent<Recorder>());
  Frame();
  eng::Destroy(root);
  EXPECT_TRUE(hc && hg && hr);
  Frame();
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hr);
  EXPECT_EQ(Of("g").back(), "g.OnDestroy");
  EXPECT_EQ(eng::World::Get().liveComponentCount(), 0u);
}

}  // namespace
