/*
 * Checks that the world position, rotation and scale a transform hands out always equal a plain
 * recomputation from the local values, down to the last bit. One helper type walks the parent
 * chain without storing anything, and the tests change a small hierarchy and compare both answers
 * after the changes. One test reads everything after each change, another reads a single value or
 * none so that stale state can pile up, and the last recreates parents whose memory may be reused.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// The world values computed afresh through the whole parent chain, the way an uncached query
// does: the cache must give the same bits after any change.
struct Fresh {
  // Multiplies from the root downwards, component by component. The grouping matters: float
  // products round differently when grouped in another way, and the results are compared by their
  // bits.
  static eng::Vector3 Scale(const eng::GameObject* g) {
    const eng::Transform& t = g->transform();
    if (!g->parent()) return t.localScale;
    eng::Vector3 p = Scale(g->parent());
    return {p.x * t.localScale->x, p.y * t.localScale->y, p.z * t.localScale->z};
  }
  // Adds up degrees from the root down. The sum starts at 0.0f, so a root with a rotation of -0.0f
  // still yields plain zero.
  static float Rotation(const eng::GameObject* g) {
    return (g->parent() ? Rotation(g->parent()) : 0.0f) + g->transform().localRotation;
  }
  // Takes a point in the object's own space to the world: scale first, then turn about z, then add
  // the object's world position. With scale {2, 1, 1}, a rotation of 90 and the object at the
  // origin, {1, 0, 0} becomes {2, 0, 0} and then about {0, 2, 0}. The z value is scaled and
  // shifted but not turned.
  static eng::Vector3 Point(const eng::GameObject* g, eng::Vector3 local) {
    eng::Vector3 s = Scale(g);
    float r = Rotation(g) * eng::Mathf::Deg2Rad;
    float c = std::cos(r), sn = std::sin(r);
    float x = local.x * s.x, y = local.y * s.y;
    eng::Vector3 o = Position(g);
    return {o.x + x * c - y * sn, o.y + x * sn + y * c, o.z + local.z * s.z};
  }
  // A local position is a point in the parent's space, so this and Point call each other one level
  // higher each time until a root, whose local position is its world position. An object's own
  // scale and rotation therefore do not affect where it is.
  static eng::Vector3 Position(const eng::GameObject* g) {
    return g->parent() ? Point(g->parent(), g->transform().localPosition) : g->transform().localPosition;
  }
};

// Comparing the bits is stricter than comparing floats: 0.0f and -0.0f are equal as floats but
// differ here.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

void ExpectSameBits(eng::Vector3 a, eng::Vector3 b, const char* what) {
  EXPECT_EQ(Bits(a.x), Bits(b.x)) << what << " x " << a.x << " vs " << b.x;
  EXPECT_EQ(Bits(a.y), Bits(b.y)) << what << " y " << a.y << " vs " << b.y;
  EXPECT_EQ(Bits(a.z), Bits(b.z)) << what << " z " << a.z << " vs " << b.z;
}

// Reads the objects in the order given, which decides whether a parent or its child is the first
// to be asked after a change.
void ExpectMatchesFresh(const std::vector<eng::GameObject*>& objects) {
  for (eng::GameObject* g : objects) {
    SCOPED_TRACE(g->Path());
    const eng::Transform& t = g->transform();
    ExpectSameBits(t.position(), Fresh::Position(g), "position");
    ExpectSameBits(t.lossyScale(), Fresh::Scale(g), "scale");
    EXPECT_EQ(Bits(t.rotation()), Bits(Fresh::Rotation(g)));
    // Three different non-zero components, one of them negative, so that a swapped axis or a lost
    // sign shows up.
    ExpectSameBits(t.TransformPoint({3, -7, 2}), Fresh::Point(g, {3, -7, 2}), "point");
  }
}

class TransformTest : public EngineTest {};

// Three levels under a root, and an object of its own to move them under.
struct Chain {
  // The members are initialised in the order they are declared, so each parent exists before the
  // child that names it.
  eng::GameObject* root = eng::GameObject::Create("Root");
  eng::GameObject* a = eng::GameObject::Create("A", root);
  eng::GameObject* b = eng::GameObject::Create("B", a);
  eng::GameObject* c = eng::GameObject::Create("C", b);
  eng::GameObject* other = eng::GameObject::Create("Other");
};

TEST_F(TransformTest, CachedWorldValuesFollowEveryKindOfChangeBitForBit) {
  const Chain chain;
  eng::GameObject *root = chain.root, *a = chain.a, *b = chain.b, *c = chain.c, *other = chain.other;
  root->transform().localPosition = {10, 20, 1};
  a->transform().localPosition = {5, 0, 0};
  b->transform().localPosition = {-3, 4, 0};
  c->transform().localPosition = {1, 1, 1};
  other->transform().localPosition = {100, -50, 0};
  std::vector<eng::GameObject*> all = {root, a, b, c, other};
  ExpectMatchesFresh(all);  // fill the caches before the changes

  // The changes run in list order on the same objects and add up, so each starts from the state
  // the earlier ones left.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"a field written at the root",
       [&] {
         root->transform().localPosition = {11, 21, 1};
       }},
      {"one member moved in the middle",
       [&] {
         a->transform().localPosition += {2.5f, 0, 0};
       }},
      {"a scale written as a whole",
       [&] {
         b->transform().localScale = {2, 0.5f, 1};
       }},
      {"the same bits written again",
       [&] {
         // The values do not change here, so the world values must stay as they were after the
         // previous entry.
         b->transform().localScale = {2, 0.5f, 1};
       }},
      {"a rotation in the middle", [&] { a->transform().localRotation = 30; }},
      {"a rotation changed in steps", [&] { a->transform().localRotation += 0.25f; }},
      {"back to no rotation", [&] { a->transform().localRotation = 0; }},
      {"a negative zero rotation", [&] { b->transform().localRotation = -0.0f; }},
      {"a zero scale",
       [&] {
         c->transform().localScale = {0, 0, 0};
       }},
      {"the world position set on the leaf",
       [&] {
         // The leaf still has the zero scale from the entry before. That does not matter to its
         // position, which depends on the scale and rotation of its parents, here with b at {2,
         // 0.5, 1}.
         c->transform().set_position({7, 8, 9});
       }},
      {"the world rotation set on the leaf", [&] { c->transform().set_rotation(45); }},
      {"the leaf moved under another parent", [&] { c->SetParent(other); }},
      {"moved back keeping its world place", [&] { c->SetParent(b, true); }},
      {"a middle object made a root", [&] { b->SetParent(nullptr); }},
  };
  // Every other change is read leaf first, so a level rebuilds before its parent was asked.
  std::vector<eng::GameObject*> leafFirst(all.rbegin(), all.rend());
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].what);
    changes[i].apply();
    ExpectMatchesFresh(i % 2 ? leafFirst : all);
  }
}

// Between changes only one value is read (or none), so a level's rotation may change several
// times before anything needs its sine and cosine, and a turned level is read for its own
// position while its children wait.
TEST_F(TransformTest, PartialReadsBetweenTurnsAndMovesGiveTheFreshValues) {
  const Chain chain;
  eng::GameObject *root = chain.root, *a = chain.a, *b = chain.b, *c = chain.c, *other = chain.other;
  root->transform().localPosition = {10, 20, 1};
  // With the root already turned, every level of the chain has a rotation above it or of its own
  // from the start.
  root->transform().localRotation = 10;
  a->transform().localPosition = {5, 2, 0};
  b->transform().localPosition = {-3, 4, 0};
  c->transform().localPosition = {1, 1, 1};
  std::vector<eng::GameObject*> all = {root, a, b, c, other};
  // Fills the caches, so the steps below begin with stored values that can go stale.
  ExpectMatchesFresh(all);

  enum class Read { Nothing, Position, Rotation, Point };
  // A null object means that nothing is read after the step, which leaves its change pending for
  // the next one.
  struct Step {
    const char* what;
    std::function<void()> apply;
    eng::GameObject* read;
    Read how;
  };
  // The first entry turns a and reads a's own position, which must not move, as only the root's
  // rotation enters it. That read must not make b and c look up to date, since a's turn does move
  // them.
  const std::vector<Step> steps = {
      {"a turned, its own position read", [&] { a->transform().localRotation = 30; }, a, Read::Position},
      {"a turned again, nothing read", [&] { a->transform().localRotation = 45; }, nullptr, Read::Nothing},
      {"a turned a third time, the leaf read", [&] { a->transform().localRotation = 50; }, c, Read::Position},
      {"b turned to its parent's rotation", [&] { b->transform().localRotation = 0.5f; }, c, Read::Point},
      {"b back to none: it shares a's rotation", [&] { b->transform().localRotation = 0; }, c, Read::Position},
      {"a turned and then moved",
       [&] {
         // This entry and the next write the same two fields in opposite orders, so noticing one
         // change must not hide the other.
         a->transform().localRotation = -20;
         a->transform().localPosition = {6, 2, 0};
       },
       c, Read::Position},
      {"a moved and then turned",
       [&] {
         a->transform().localPosition = {7, 2, 0};
         a->transform().localRotation = -25;
       },
       b, Read::Rotation},
      {"the root turned, the middle read", [&] { root->transform().localRotation = 90; }, b, Read::Position},
      {"the root turned, a point of a read", [&] { root->transform().localRotation = 91; }, a, Read::Point},
      {"a turned to zero", [&] { a->transform().localRotation = 0; }, c, Read::Point},
      {"a turned, then b moved under another parent",
       [&] {
         // The turn of a is still unread when b leaves it, so c must follow the new parent and not
         // a.
         a->transform().localRotation = 12;
         b->SetParent(other);
       },
       c, Read::Position},
      {"b moved back keeping its world place", [&] { b->SetParent(a, true); }, c, Read::Point},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply();
    if (!step.read) continue;
    const eng::Transform& t = step.read->transform();
    switch (step.how) {
      case Read::Position:
        ExpectSameBits(t.position(), Fresh::Position(step.read), "position");
        break;
      case Read::Rotation:
        EXPECT_EQ(Bits(t.rotation()), Bits(Fresh::Rotation(step.read)));
        break;
      case Read::Point:
        ExpectSameBits(t.TransformPoint({3, -7, 2}), Fresh::Point(step.read, {3, -7, 2}), "point");
        break;
      // Not reached with the steps above, as the one that reads nothing has no object and is
      // skipped earlier.
      case Read::Nothing:
        break;
    }
  }
  // Catches the levels that no step has read since they last changed.
  ExpectMatchesFresh(all);
}

TEST_F(TransformTest, AChildOfANewParentAtAFreedAddressReadsTheNewParent) {
  // Outlives all the rounds, so only the parents beneath it come and go.
  auto* keep = eng::GameObject::Create("Keep");
  for (int i = 0; i < 20; ++i) {
    auto* parent = eng::GameObject::Create("Parent", keep);
    // The x value differs in each round, so a position kept from the previous parent would be off
    // by one.
    parent->transform().localPosition = {static_cast<float>(i), 0, 0};
    auto* child = eng::GameObject::Create("Child", parent);
    child->transform().localPosition = {0, 1, 0};
    EXPECT_EQ(child->transform().position(), (eng::Vector3{static_cast<float>(i), 1, 0}));
    // Destroying at once lets the next round's parent land at the same address, where a cache that
    // knows its parent only by pointer would take the new one for the old.
    eng::DestroyImmediate(parent);
  }
}

}  // namespace
