/*
 * Drives the trigger pass by hand: a test places colliders whose Recorder writes its callbacks
 * into one shared log, calls Physics2D::Step and compares the log with the lines it expects. The
 * log belongs to the fixture and is reached through g_log, which is valid only from SetUp to
 * TearDown. Logs are mostly compared as whole vectors, so the order of the callbacks counts as
 * well as their number. The log is cleared between steps so that a comparison covers a single
 * pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
// Null outside a running test. Add dereferences it unchecked, so callbacks may arrive only between
// SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

class Recorder : public eng::Component {
  ENG_COMPONENT(Recorder)

 public:
  void OnTriggerEnter2D(eng::Collider2D* o) override { Add("enter", o); }
  void OnTriggerStay2D(eng::Collider2D* o) override { Add("stay", o); }
  void OnTriggerExit2D(eng::Collider2D* o) override { Add("exit", o); }
  // The listener comes first and the collider it met second, so one meeting of A and B gives two
  // lines, "A enter B" and "B enter A".
  void Add(const char* what, eng::Collider2D* o) { g_log->push_back(name() + " " + what + " " + o->name()); }
};

// Leaves isTrigger and the layer at their defaults; a test that needs others sets them on the
// returned object before its next Step.
eng::GameObject* Circle(const std::string& name, float x, float r) {
  auto* go = eng::GameObject::Create(name);
  go->transform().localPosition = {x, 0, 0};
  go->AddComponent<eng::CircleCollider2D>()->radius = r;
  go->AddComponent<Recorder>();
  return go;
}
}  // namespace

class Physics2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Physics2D::Reset();
    g_log = &log;
  }
  void TearDown() override {
    // The world is emptied while g_log still points at the log, so a callback raised by the
    // clearing would have somewhere to write.
    eng::World::Get().Clear();
    eng::Physics2D::Reset();
    g_log = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(Physics2DTest, EnterStayExitInCreationOrder) {
  // A and B are 15 apart with radii summing to 20, so they touch; C is 85 from B and 100 from A.
  auto* a = Circle("A", 0, 10);
  Circle("B", 15, 10);
  Circle("C", 100, 10);
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));
  log.clear();
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A stay B", "B stay A"}));
  log.clear();
  // A is now 80 from B and 5 from C, so one pass both ends a contact and starts another; the exits
  // are expected before the enters.
  a->transform().localPosition = {95, 0, 0};
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A exit B", "B exit A", "A enter C", "C enter A"}));
}

TEST_F(Physics2DTest, DisabledOrInactiveCollidersLeaveTheirContacts) {
  auto* a = Circle("A", 0, 10);
  auto* b = Circle("B", 5, 10);
  eng::Physics2D::Step();
  log.clear();
  b->GetComponent<eng::CircleCollider2D>()->set_enabled(false);
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A exit B", "B exit A"}));
  log.clear();
  b->GetComponent<eng::CircleCollider2D>()->set_enabled(true);
  // B's collider is back, but A goes before the next pass. Their contact already ended in the
  // previous step, so neither an enter nor a second exit is due.
  a->SetActive(false);
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());  // an inactive object hears nothing
}

TEST_F(Physics2DTest, BoxAndCircleShapesAndScale) {
  auto* box = eng::GameObject::Create("Box");
  box->AddComponent<eng::BoxCollider2D>()->size = {20, 20};
  box->AddComponent<Recorder>();
  auto* c = Circle("C", 14, 5);  // 10 + 5 > 14: touches the box's side
  eng::Physics2D::Step();
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  // The circle spans 9 to 19 on both axes and the box ends at 10, so their bounding boxes still
  // overlap. Only a true distance to the corner, the root of 4*4 + 4*4, tells them apart.
  c->transform().localPosition = {14, 14, 0};  // corner distance about 5.66 > 5
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Box exit C", "C exit Box"}));
  log.clear();
  c->transform().localScale = {2, 2, 2};  // radius 10 now reaches the corner
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Box enter C", "C enter Box"}));
}

TEST_F(Physics2DTest, ALayerThatIgnoresItselfMeetsOnlyTheOtherLayersPresent) {
  constexpr int kCrowd = 8;
  // Kept so that the last line can put the rule back. The checks in between are EXPECTs, which
  // carry on after a failure, so that line is still reached.
  bool was = eng::Physics2D::GetIgnoreLayerCollision(kCrowd, kCrowd);
  eng::Physics2D::IgnoreLayerCollision(kCrowd, kCrowd, true);
  auto* a = Circle("A", 0, 10);
  auto* b = Circle("B", 5, 10);
  // At 5 apart with radii of 10 the two overlap, so only the layer rule can keep them from
  // meeting.
  a->layer = b->layer = kCrowd;
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(eng::Physics2D::contactCount(), 0u);
  // C is 12 from A and 17 from B, against a radius sum of 15.
  auto* c = Circle("C", -12, 5);  // reaches A only
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A enter C", "C enter A"}));
  log.clear();
  c->SetActive(false);
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A exit C"}));  // the inactive one hears nothing
  log.clear();
  c->SetActive(true);
  c->layer = kCrowd;  // now one of the crowd: it meets nobody
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());
  // A collider of another layer that is in the pass but fails its checks brings its layer in
  // and still meets nobody.
  c->layer = 0;
  auto* cc = c->GetComponent<eng::CircleCollider2D>();
  cc->isTrigger = false;
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());
  // Restored so that the pending destruction alone is what keeps C out of the next pass.
  cc->isTrigger = true;
  eng::Destroy(c);  // the end of the frame has not come yet
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(eng::Physics2D::contactCount(), 0u);
  eng::Physics2D::IgnoreLayerCollision(kCrowd, kCrowd, was);
}

TEST_F(Physics2DTest, PointQueriesListTheCollidersInCreationOrder) {
  std::vector<eng::GameObject*> made;
  // The centres lie at x 0, 1 or 2, so all the circles cover the query point (1, 0).
  for (int i = 0; i < 100; ++i) made.push_back(Circle("C" + std::to_string(i), static_cast<float>(i % 3), 10));
  // Removing every second circle leaves gaps, and "Late" is made afterwards: it must still be
  // listed last, not in the place of a destroyed one.
  for (int i = 0; i < 100; i += 2) eng::DestroyImmediate(made[static_cast<size_t>(i)]);
  made[1]->SetActive(false);
  made.push_back(Circle("Late", 0, 10));
  std::vector<std::string> expected;
  // Starts at 3 because the even ones are destroyed and C1 is inactive: 49 odd names remain, then
  // "Late".
  for (int i = 3; i < 100; i += 2) expected.push_back("C" + std::to_string(i));
  expected.push_back("Late");
  std::vector<std::string> got;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(1, 0)) got.push_back(c->name());
  EXPECT_EQ(got, expected);
}

// The pass looks only at colliders awake on active objects; every way of leaving and coming
// back must take a collider out of the pass and put it in again.
TEST_F(Physics2DTest, AColliderThatLeavesAndComesBackMeetsAgain) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject*)> leave, back;
    bool stillHears;  // B's object stays active, so B hears its own exit
  };
  // The lambdas capture this variable by reference, because the loop makes a new shelf for each
  // case after the table is built.
  eng::GameObject* shelf = nullptr;  // an inactive holder
  const std::vector<Case> cases = {
      {"collider disabled", [](eng::GameObject* b) { b->GetComponent<eng::CircleCollider2D>()->set_enabled(false); },
       [](eng::GameObject* b) { b->GetComponent<eng::CircleCollider2D>()->set_enabled(true); }, true},
      {"object deactivated", [](eng::GameObject* b) { b->SetActive(false); },
       [](eng::GameObject* b) { b->SetActive(true); }, false},
      {"moved under an inactive parent", [&](eng::GameObject* b) { b->SetParent(shelf, true); },
       [](eng::GameObject* b) { b->SetParent(nullptr, true); }, false},
      {"parent deactivated",
       [&](eng::GameObject* b) {
         // The shelf is woken first so that B is moved under an active parent; switching the shelf
         // off is then what takes B out.
         shelf->SetActive(true);
         b->SetParent(shelf, true);
         shelf->SetActive(false);
       },
       [&](eng::GameObject*) { shelf->SetActive(true); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    shelf = eng::GameObject::Create("Shelf");
    shelf->SetActive(false);
    Circle("A", 0, 10);
    auto* b = Circle("B", 5, 10);
    eng::Physics2D::Step();
    log.clear();
    k.leave(b);
    eng::Physics2D::Step();
    std::vector<std::string> exits = {"A exit B"};
    if (k.stillHears) exits.push_back("B exit A");
    EXPECT_EQ(log, exits);
    log.clear();
    k.back(b);
    eng::Physics2D::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));
    // TearDown runs once per test, not per case, so each round clears up here; otherwise the old A
    // and B would meet the next pair.
    eng::World::Get().Clear();
    eng::Physics2D::Reset();
    log.clear();
  }
  // A copy of a collider made under an inactive parent joins when the parent wakes; a destroyed
  // one leaves for good.
  auto* a = Circle("A", 0, 10);
  auto* holder = eng::GameObject::Create("Holder");
  holder->SetActive(false);
  eng::GameObject* copy = eng::Instantiate(a, holder);
  // Renamed so that the log can tell the copy from A, which stands at the same spot.
  copy->set_name("Copy");
  eng::Physics2D::Step();
  EXPECT_TRUE(log.empty());
  holder->SetActive(true);
  eng::Physics2D::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A enter Copy", "Copy enter A"}));
  log.clear();
  eng::DestroyImmediate(copy);
  eng::Physics2D::Step();
  // Unlike a disabled collider, a destroyed one gives its partner no exit line, yet the contact
  // must still be gone.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(eng::Physics2D::contactCount(), 0u);
}
