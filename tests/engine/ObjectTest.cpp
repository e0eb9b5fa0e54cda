/*
 * Checks the object tree: copying templates, handles, lookup by path and component, sibling order
 * and messages. Two components serve as probes. Turret carries plain fields and handles so that a
 * copy can be compared with its template, and Listener writes down each message it receives.
 * Destroy takes effect at the end of a frame, so those tests run one before looking, while
 * DestroyImmediate, reparenting and messages show their effect at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// A component with plain fields and handles, to see what a copy keeps and redirects.
class Turret : public eng::Component {
  ENG_COMPONENT(Turret)
 public:
  int damage = 1;
  std::string label = "t";
  eng::Handle<eng::GameObject> muzzle;  // a child of the same template
  eng::Handle<Turret> self;             // the component itself
  eng::Handle<eng::GameObject> target;  // an object outside the template
  std::vector<eng::Handle<eng::GameObject>> parts;
  bool muzzleSeenInAwake = false;
  // How often this very component woke (a copied field would not tell).
  int AwakeCount() const { return static_cast<int>(std::count(Woken().begin(), Woken().end(), this)); }
  // The pointers are only compared, never followed, so entries of destroyed turrets do no harm.
  // The list must be cleared before each test, though, because a new turret may get the address of
  // an old one.
  static std::vector<const Turret*>& Woken() {
    static std::vector<const Turret*> w;
    return w;
  }
  // On a template the flag stays false, because AddComponent wakes the turret before a test has
  // set its muzzle. A copy wakes with its handles in place, so a true flag can only come from its
  // own Awake. The muzzle must resolve, carry no Turret and have a counterpart under the own
  // object.
  void Awake() override {
    Woken().push_back(this);
    // The whole copy exists before any of it wakes.
    muzzleSeenInAwake = muzzle && muzzle->GetComponent<Turret>() == nullptr && gameObject()->Find("Muzzle");
  }
};

// Answers messages by name and remembers what it heard.
class Listener : public eng::Component {
  ENG_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  // Logs the message, then a colon and the argument if it has a string, a number or an object; an
  // object argument must not be null. Only BUTTON_UP_EVENT counts as handled, so tests can tell a
  // message that was heard from one that was answered.
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override {
    std::string text(message);
    if (auto* s = std::get_if<std::string>(&arg)) text += ":" + *s;
    if (auto* i = std::get_if<int>(&arg)) text += ":" + std::to_string(*i);
    if (auto* o = std::get_if<eng::Object*>(&arg)) text += ":" + (*o)->name();
    heard.push_back(text);
    return message == "BUTTON_UP_EVENT";
  }
};

class ObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Turret::Woken().clear();
  }
};

TEST_F(ObjectTest, InstantiateCopiesFieldsAndRedirectsInnerHandlesToTheCopy) {
  auto* outside = eng::GameObject::Create("Enemy");
  auto* tmpl = eng::GameObject::Create("Turret");
  auto* muzzle = eng::GameObject::Create("Muzzle", tmpl);
  auto* hidden = eng::GameObject::Create("Hidden", tmpl);
  hidden->SetActive(false);
  tmpl->transform().localPosition = {3, 4, 0};
  tmpl->set_tag("Tower");
  // The template is active, so this turret wakes here, before the fields below are filled in.
  auto* t = tmpl->AddComponent<Turret>();
  t->damage = 7;
  t->label = "fire";
  t->muzzle = muzzle;
  t->self = t;
  t->target = outside;
  // One handle inside the template and one outside, to show that the elements of a vector are
  // redirected one by one.
  t->parts = {muzzle, outside};

  auto* parent = eng::GameObject::Create("Slot");
  eng::GameObject* copy = eng::Instantiate(tmpl, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Turret");
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->tag(), "Tower");
  EXPECT_EQ(copy->transform().localPosition->x, 3);
  ASSERT_EQ(copy->childCount(), 2);
  EXPECT_FALSE(copy->Find("Hidden")->activeSelf());

  auto* ct = copy->GetComponent<Turret>();
  ASSERT_NE(ct, nullptr);
  EXPECT_NE(ct, t);
  EXPECT_EQ(ct->damage, 7);
  EXPECT_EQ(ct->label, "fire");
  EXPECT_EQ(ct->muzzle.get(), copy->Find("Muzzle"));
  EXPECT_EQ(ct->self.get(), ct);
  EXPECT_EQ(ct->target.get(), outside) << "handles to objects outside the template stay";
  ASSERT_EQ(ct->parts.size(), 2u);
  EXPECT_EQ(ct->parts[0].get(), copy->Find("Muzzle"));
  EXPECT_EQ(ct->parts[1].get(), outside);
  EXPECT_EQ(ct->AwakeCount(), 1);
  EXPECT_TRUE(ct->muzzleSeenInAwake);

  // The template is untouched and the copies live on their own.
  EXPECT_EQ(t->muzzle.get(), muzzle);
  EXPECT_EQ(t->self.get(), t);
  // If a handle in the copy still led into the template, it would read null after this frame.
  eng::Destroy(tmpl);
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(ct->muzzle.get(), copy->Find("Muzzle"));
  EXPECT_EQ(ct->self.get(), ct);
}

TEST_F(ObjectTest, InstantiateOfAnInactiveTemplateWakesNothingUntilActivated) {
  auto* tmpl = eng::GameObject::Create("Template");
  // The template wakes here, while it is still active. The copy is made from the inactive template
  // and has to wait for its own activation.
  tmpl->AddComponent<Turret>();
  tmpl->SetActive(false);
  eng::GameObject* copy = eng::Instantiate(tmpl);
  auto* ct = copy->GetComponent<Turret>();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(ct->AwakeCount(), 0);
  copy->SetActive(true);
  EXPECT_EQ(ct->AwakeCount(), 1);
}

TEST_F(ObjectTest, HandlesReadNullAfterTheEndOfTheFrameAndCompareByObject) {
  auto* go = eng::GameObject::Create("A");
  auto* c = go->AddComponent<Turret>();
  eng::Handle<eng::GameObject> hg(go);
  // Handles convert to a base class from a raw pointer and from another handle, and all of them
  // follow the same object.
  eng::Handle<eng::Component> hc(c);  // a handle to a base class
  eng::Handle<eng::Object> ho(hg);
  eng::Handle<eng::GameObject> same(go);
  EXPECT_TRUE(hg == same);
  EXPECT_TRUE(hg == go);
  EXPECT_FALSE(hg == nullptr);

  eng::Destroy(go);
  eng::Destroy(go);  // twice is harmless
  EXPECT_TRUE(hg && hc && ho);
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(ho);
  EXPECT_TRUE(hg == nullptr);
  EXPECT_EQ(hg.get(), nullptr);
  // Two handles to the same object stay equal after it is gone.
  EXPECT_TRUE(hg == same);
}

TEST_F(ObjectTest, FindByPathNameAndComponentIncludingInactive) {
  auto* ui = eng::GameObject::Create("UI");
  auto* panel = eng::GameObject::Create("Panel", ui);
  auto* button = eng::GameObject::Create("Button", panel);
  button->AddComponent<Listener>();
  panel->SetActive(false);

  // The path starts below the object it is called on, while Path() includes the root's name.
  // Inactive objects are found too.
  EXPECT_EQ(ui->Find("Panel/Button"), button);
  EXPECT_EQ(ui->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(ui->Find(""), nullptr);
  EXPECT_EQ(ui->FindDeep("Button"), button);
  // The button's own flag is true. It is skipped because its parent is inactive.
  EXPECT_EQ(ui->FindDeep("Button", false), nullptr);
  EXPECT_EQ(button->Path(), "UI/Panel/Button");
  // The defaults differ: FindDeep includes inactive objects unless told not to, while this lookup
  // leaves them out unless asked.
  EXPECT_EQ(ui->GetComponentInChildren<Listener>(), nullptr);
  EXPECT_NE(ui->GetComponentInChildren<Listener>(true), nullptr);
  // The search upwards begins at the object itself, and here it finds a component on an inactive
  // object.
  EXPECT_EQ(button->GetComponentInParent<Listener>(), button->GetComponent<Listener>());
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->FindRoot("UI"), ui);
  EXPECT_EQ(button->scene(), eng::SceneManager::GetActiveScene());
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
  auto* root = eng::GameObject::Create("Root");
  auto* a = eng::GameObject::Create("A", root);
  auto* b = eng::GameObject::Create("B", root);
  auto* c = eng::GameObject::Create("C", root);
  // The order goes from A B C to C A B here, and to C B A once A is moved last.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), a);
  // An index past the end gives null.
  EXPECT_EQ(root->GetChild(3), nullptr);

  auto* other = eng::GameObject::Create("Other");
  other->SetActive(false);
  // B leaves its old parent's list and takes on the inactive state of the new one.
  b->SetParent(other);
  EXPECT_EQ(root->childCount(), 2);
  EXPECT_EQ(b->parent(), other);
  EXPECT_FALSE(b->activeInHierarchy());
  // A loop in the tree is refused.
  root->SetParent(a);
  // A is a child of Root, so the call must leave Root at the top level.
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(ObjectTest, SendMessageReachesTheObjectsComponentsWithEachKindOfArgument) {
  auto* go = eng::GameObject::Create("Screen");
  auto* l1 = go->AddComponent<Listener>();
  auto* l2 = go->AddComponent<Listener>();
  auto* sender = eng::GameObject::Create("PlayButton");
  // The result is true if a component answered true. The first answer does not end the delivery,
  // since the second listener must have heard the same four messages.
  EXPECT_TRUE(eng::SendMessage(go, "BUTTON_UP_EVENT", std::string("Play")));
  EXPECT_FALSE(eng::SendMessage(go, "Refresh"));
  // The cast passes the sender as the object kind of argument, which is the one Listener looks
  // for.
  EXPECT_TRUE(eng::SendMessage(go, "BUTTON_UP_EVENT", static_cast<eng::Object*>(sender)));
  eng::SendMessage(go, "Count", 3);
  std::vector<std::string> want = {"BUTTON_UP_EVENT:Play", "Refresh", "BUTTON_UP_EVENT:PlayButton", "Count:3"};
  EXPECT_EQ(l1->heard, want);
  EXPECT_EQ(l2->heard, want);
  // A null target is allowed and counts as not handled.
  EXPECT_FALSE(eng::SendMessage(nullptr, "BUTTON_UP_EVENT"));
}

TEST_F(ObjectTest, BroadcastReachesActiveDescendantsAndUpwardsReachesAncestors) {
  auto* root = eng::GameObject::Create("Root");
  auto* mid = eng::GameObject::Create("Mid", root);
  auto* leaf = eng::GameObject::Create("Leaf", mid);
  auto* off = eng::GameObject::Create("Off", root);
  auto* lr = root->AddComponent<Listener>();
  auto* lm = mid->AddComponent<Listener>();
  auto* ll = leaf->AddComponent<Listener>();
  auto* lo = off->AddComponent<Listener>();
  off->SetActive(false);

  // The broadcast includes the object it starts from.
  EXPECT_TRUE(eng::BroadcastMessage(root, "BUTTON_UP_EVENT"));
  EXPECT_EQ(lr->heard.size(), 1u);
  EXPECT_EQ(lm->heard.size(), 1u);
  EXPECT_EQ(ll->heard.size(), 1u);
  EXPECT_TRUE(lo->heard.empty()) << "inactive objects hear nothing";

  // The way up starts with the leaf's own components and goes on to the root.
  eng::SendMessageUpwards(leaf, "Up");
  EXPECT_EQ(lr->heard.back(), "Up");
  EXPECT_EQ(lm->heard.back(), "Up");
  EXPECT_EQ(ll->heard.back(), "Up");
  // An inactive object is also deaf to a message sent to it directly.
  EXPECT_FALSE(eng::SendMessage(off, "BUTTON_UP_EVENT"));
}

// Destroys its own object when it hears a message, in the middle of a broadcast.
class SelfDestroyer : public eng::Component {
  ENG_COMPONENT(SelfDestroyer)
 public:
  // The object and this component with it are destroyed by the call, so nothing may touch a member
  // afterwards; only a constant is returned.
  bool OnMessage(std::string_view, const eng::MessageArg&) override {
    eng::DestroyImmediate(gameObject());
    return true;
  }
};

TEST_F(ObjectTest, BroadcastSurvivesAnObjectDestroyedByTheMessage) {
  auto* root = eng::GameObject::Create("Root");
  auto* doomed = eng::GameObject::Create("Doomed", root);
  doomed->AddComponent<SelfDestroyer>();
  // This listener and the child below die while the broadcast is still under way. The walk has to
  // pass over both and still reach After, the next sibling.
  doomed->AddComponent<Listener>();
  eng::GameObject::Create("Child", doomed)->AddComponent<Listener>();
  auto* after = eng::GameObject::Create("After", root)->AddComponent<Listener>();
  EXPECT_TRUE(eng::BroadcastMessage(root, "Ping"));
  // The object has left the tree already, without a frame in between.
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_EQ(after->heard.size(), 1u);
}

}  // namespace
