/*
 * Drives the UI manager through its popup stack, back key, screen registration and scene changes.
 * The fixture writes small layout files whose screens record each call in a shared list, so a test
 * can compare both the stack's names and the exact order of calls. Popups are created under the
 * canvas's "UIPopup" object and looked up there by name. Some tests clear the list midway, so that
 * only the calls of the next step are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

namespace {
// A screen that notes what the manager asks of it.
class NoteScreen : public UIScreen {
  ENG_COMPONENT(NoteScreen)
 public:
  // Static because the layout loader makes the screens, and a test gets no chance to hand each one
  // its list. It is null outside a test, and the methods then record nothing.
  static std::vector<std::string>* notes;
  bool consumesBack = true;
  void setExtraValue(int v) override {
    if (notes) notes->push_back(gameObject()->name() + ":extra" + std::to_string(v));
  }
  bool backkey() override {
    if (notes) notes->push_back(gameObject()->name() + ":back");
    // A screen that does not consume the key also stays open, which is how "Keeper" is still on
    // the stack after a back key.
    if (consumesBack) close();
    return consumesBack;
  }
};
std::vector<std::string>* NoteScreen::notes = nullptr;
}  // namespace

class UIManagerTest : public UiCoreTest {
 protected:
  void SetUp() override {
    UiCoreTest::SetUp();
    eng::LayoutRegistry::Register<NoteScreen>("NoteScreen", [](NoteScreen& s, eng::LayoutReader& r) {
      r.Field("_isPopup", s._isPopup);
      r.Field("consumesBack", s.consumesBack);
    });
    NoteScreen::notes = &notes_;
    // The four popups differ only in name, except that "Keeper" lets the back key pass.
    for (const char* n : {"PopA", "PopB", "PopC", "Keeper"})
      Write(std::string("Prefab/Popup/") + n,
            {{"name", n},
             {"rect", "fill"},
             {"components",
              {{{"type", "NoteScreen"}, {"_isPopup", true}, {"consumesBack", std::string(n) != "Keeper"}}}}});
    Write("Prefab/Scene/Home", {{"name", "Home"}, {"rect", "fill"}, {"components", {{{"type", "NoteScreen"}}}}});
    m_ = UIManager::Instance();
  }
  void TearDown() override {
    // The list belongs to this fixture, so the pointer is dropped before the base class takes the
    // world down.
    NoteScreen::notes = nullptr;
    UiCoreTest::TearDown();
  }
  eng::GameObject* Popup(const std::string& n) { return canvas_->Find("UIPopup/" + n); }
  std::vector<std::string> StackNames() {
    std::vector<std::string> out;
    // The stack holds handles, which turn null when their object is destroyed; such an entry is
    // shown as "<dead>" instead of being followed.
    for (auto& h : m_->_popupStack) out.push_back(h ? h->gameObject()->name() : "<dead>");
    return out;
  }
  UIManager* m_ = nullptr;
  std::vector<std::string> notes_;
};

TEST_F(UIManagerTest, ShowingThePopupOnTopOnlyPassesTheExtraValueAgain) {
  m_->showPopup("PopA", 3);
  ASSERT_TRUE(Popup("PopA"));
  EXPECT_EQ(notes_, (std::vector<std::string>{"PopA:extra3"}));
  m_->showPopup("PopA", 7);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PopA"}));
  EXPECT_EQ(notes_.back(), "PopA:extra7");
  // One child means the second call reused the object instead of building another.
  EXPECT_EQ(canvas_->Find("UIPopup")->childCount(), 1);
}

TEST_F(UIManagerTest, APopupOpenBelowTheTopIsPushedAgainAndClosingWalksBack) {
  m_->showPopup("PopA");
  m_->showPopup("PopB");
  m_->showPopup("PopA");
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PopA", "PopB", "PopA"}));
  EXPECT_EQ(canvas_->Find("UIPopup")->childCount(), 2) << "the same object serves both entries";
  EXPECT_EQ(canvas_->Find("UIPopup")->GetChild(1), Popup("PopA")) << "brought to the front";
  m_->closePopup();
  // Closing the top entry hides PopA although the lowest entry still refers to it. Only when PopB
  // closes as well does that lowest entry switch the object on again.
  EXPECT_FALSE(Popup("PopA")->activeSelf());
  EXPECT_TRUE(Popup("PopB")->activeSelf());
  m_->closePopup();
  EXPECT_FALSE(Popup("PopB")->activeSelf());
  EXPECT_TRUE(Popup("PopA")->activeSelf()) << "the first entry shows its object again";
  m_->closePopup();
  EXPECT_TRUE(StackNames().empty());
  m_->closePopup();  // an empty stack is left alone
}

TEST_F(UIManagerTest, CloseAllPopupHidesEveryOne) {
  for (const char* n : {"PopA", "PopB", "PopC"}) m_->showPopup(n);
  m_->closeAllPopup();
  EXPECT_FALSE(m_->isAlreadyPopup());
  for (const char* n : {"PopA", "PopB", "PopC"}) EXPECT_FALSE(Popup(n)->activeSelf()) << n;
}

TEST_F(UIManagerTest, TheBackKeyGoesToTheTopPopupThenFallsThroughToTheTopScreen) {
  m_->showScreen("Home");
  m_->showPopup("Keeper");
  notes_.clear();
  m_->OnBackKey();
  // Keeper answers false, so the key goes on to the screen below the popups.
  EXPECT_EQ(notes_, (std::vector<std::string>{"Keeper:back", "Home:back"}));
  m_->showPopup("PopA");
  notes_.clear();
  m_->OnBackKey();
  // PopA consumes the key, so neither Keeper nor a screen is asked.
  EXPECT_EQ(notes_, (std::vector<std::string>{"PopA:back"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Keeper"}));
  m_->clear();
  notes_.clear();
  m_->OnBackKey();
  EXPECT_TRUE(notes_.empty());
}

TEST_F(UIManagerTest, RegisteringANameTwiceKeepsTheFirstScreen) {
  eng::GameObject* a = eng::GameObject::Create("Main", canvas_->Find("UIScreen"));
  eng::GameObject* b = eng::GameObject::Create("Other", canvas_->Find("UIScreen"));
  auto* sa = a->AddComponent<UIScreen>();
  auto* sb = b->AddComponent<UIScreen>();
  m_->registScreen("Main", sa);
  m_->registScreen("Main", sb);
  // The second registration under "Main" neither replaces the first screen nor adds a stack entry.
  EXPECT_EQ(m_->find("Main"), sa);
  EXPECT_EQ(m_->_screenStack.size(), 1u);
  EXPECT_EQ(m_->GetScreenObject("Main"), a);
}

TEST_F(UIManagerTest, AfterASceneChangeAPopupIsMadeAfreshAndADeadTopIsForgotten) {
  // The next scene brings its own canvas and "UIPopup" parent, since the fixture's canvas goes
  // away with the old scene.
  eng::SceneManager::Register("Next", [](eng::Scene&) {
    eng::GameObject* ui = eng::GameObject::Create("UI");
    ui->AddComponent<eng::RectTransform>();
    ui->AddComponent<eng::Canvas>();
    eng::RectTransform::Ensure(eng::GameObject::Create("UIPopup", ui))->FillParent();
  });
  m_->showPopup("PopA");
  eng::Handle<eng::GameObject> first = Popup("PopA");
  m_->changeScene("Next");
  RunFrames(2);
  // The handle has turned null: the popup died with its scene, so the next showPopup has to build
  // a new one.
  EXPECT_FALSE(first);
  EXPECT_EQ(UIManager::Instance(), m_) << "the manager outlives scenes";
  m_->showPopup("PopA");
  eng::GameObject* ui = eng::SceneManager::GetActiveScene()->FindRoot("UI");
  ASSERT_TRUE(ui->Find("UIPopup/PopA"));
  // A scene left without changeScene leaves a dead popup on top: the stack starts again.
  m_->showPopup("PopB", 5, true);
  // Loading the scene directly bypasses the manager, whose stack still holds the entries of the
  // destroyed popups.
  eng::SceneManager::LoadScene("Next");
  RunFrames(2);
  notes_.clear();
  m_->showPopup("PopC", 9, true);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PopC"}));
  // When the top is dead, the popup gets the extra value 0 and not the 9 passed here.
  EXPECT_EQ(notes_, (std::vector<std::string>{"PopC:extra0"}));
}

TEST_F(UIManagerTest, AMissingTemplateIsLoggedAndChangesNothing) {
  m_->showPopup("PopA");
  // Capturing starts after PopA is shown, so only the failing call's lines are searched.
  eng::LogCapture logs;
  m_->showPopup("NoSuchPopup");
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PopA"}));
  bool found = false;
  for (auto& l : logs.lines()) found |= l.text == "can not load UI 'NoSuchPopup'";
  EXPECT_TRUE(found);
}

}  // namespace coretest
