/*
 * Presses buttons with simulated pointer input and checks which message reaches the panel and
 * which look the button shows. A small popup is written as a layout, opened through the UIManager
 * and given a listening panel with two buttons, one that sends on release and one that sends on
 * the press. The tests then move the pointer, disable, rename or retarget a button, and read the
 * listener's list. The last test does the same for the leaner SpUpgrade_Button_Script, which is
 * built in code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Button_Script.h"
#include "core/SpUpgrade_Button_Script.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

namespace {
// A panel that notes the names its buttons send.
class Listener : public UIScreen {
  ENG_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  // Stores the message and the name as "message:name". An argument that is not a string is left
  // out of the list, but the message still counts as handled.
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override {
    if (auto* s = std::get_if<std::string>(&arg)) heard.push_back(std::string(message) + ":" + *s);
    return true;
  }
};

// Builds the layout of one button, 200 by 100, centred at x. Button_Script has to stay the second
// component, because SetUp fills in its remaining fields through index 1. At rest the Up child is
// active, and Down and Dis are not.
nlohmann::json ButtonNode(const std::string& name, float x) {
  nlohmann::json j = nlohmann::json::parse(R"({"rect": {"size": [200, 100]}, "components": [
      {"type": "Image", "sprite": {"sprite": "Sprite/UI/Button_Green"}},
      {"type": "Button_Script", "Panel_Transform": {"ref": "."}, "isSprChange": true, "isActiveAction": true,
       "mSprButton_Idle": {"sprite": "Sprite/UI/Button_Green"},
       "mSprButton_Down": {"sprite": "Sprite/UI/Button_Green_Down"},
       "mSprButton_Disable": {"sprite": "Sprite/UI/Button_Gray"}}],
    "children": [{"name": "Up", "rect": "fill"}, {"name": "Down", "rect": "fill", "active": false},
                 {"name": "Dis", "rect": "fill", "active": false}]})");
  j["name"] = name;
  j["rect"]["pos"] = {x, 0};
  return j;
}
}  // namespace

class ButtonScriptTest : public UiCoreTest {
 protected:
  void SetUp() override {
    UiCoreTest::SetUp();
    // The type has to be registered before showPopup, since the layout refers to it by name.
    eng::LayoutRegistry::Register<Listener>("Listener",
                                            [](Listener& l, eng::LayoutReader& r) { r.Field("_isPopup", l._isPopup); });
    // At -150 and 150 with a width of 200, the buttons cover -250 to -50 and 50 to 250, so a press
    // on one cannot hit the other.
    auto ok = ButtonNode("ButtonOk", -150);
    auto hold = ButtonNode("ButtonHold", 150);
    hold["components"][1]["Button_Type"] = "DOWN_EVENT";
    // The references contain the button's own name, such as "ButtonOk/Up", so they are added after
    // ButtonNode has set it. They must also come before Write, which copies both nodes into the
    // panel.
    for (auto* b : {&ok, &hold}) {
      (*b)["components"][1]["m_UpObject"] = {{"ref", (*b)["name"].get<std::string>() + "/Up"}};
      (*b)["components"][1]["m_DownObject"] = {{"ref", (*b)["name"].get<std::string>() + "/Down"}};
      (*b)["components"][1]["m_DisObject"] = {{"ref", (*b)["name"].get<std::string>() + "/Dis"}};
    }
    Write("Prefab/Popup/Panel", {{"name", "Panel"},
                                 {"rect", "fill"},
                                 {"components", {{{"type", "Listener"}, {"_isPopup", true}}}},
                                 {"children", {ok, hold}}});
    UIManager::Instance()->showPopup("Panel");
    // A layout error would leave objects missing, so setup stops here before the lookups below use
    // them.
    ASSERT_EQ(eng::Layout::lastErrors(), 0);
    panel_ = canvas_->Find("UIPopup/Panel")->GetComponent<Listener>();
    ok_ = canvas_->Find("UIPopup/Panel/ButtonOk")->GetComponent<Button_Script>();
  }
  Listener* panel_ = nullptr;
  Button_Script* ok_ = nullptr;
};

TEST_F(ButtonScriptTest, AReleaseOnTheButtonSendsItsNameAndThePressShowsThePressedLook) {
  eng::Vector2 p = CentreOf("UIPopup/Panel/ButtonOk");
  Press(p);
  // The press alone changes the look but sends nothing; the message waits for the release.
  EXPECT_TRUE(panel_->heard.empty());
  EXPECT_NEAR(ok_->transform().localScale->x, 0.95f, 1e-5f);
  EXPECT_EQ(ok_->GetComponent<eng::Image>()->sprite->name, "Button_Green_Down");
  EXPECT_TRUE(canvas_->Find("UIPopup/Panel/ButtonOk/Down")->activeSelf());
  EXPECT_FALSE(canvas_->Find("UIPopup/Panel/ButtonOk/Up")->activeSelf());
  Release(p);
  EXPECT_EQ(panel_->heard, (std::vector<std::string>{"BUTTON_UP_EVENT:ButtonOk"}));
  EXPECT_NEAR(ok_->transform().localScale->x, 1.0f, 1e-5f);
  EXPECT_EQ(ok_->GetComponent<eng::Image>()->sprite->name, "Button_Green");
}

TEST_F(ButtonScriptTest, DraggingAwayBeforeTheReleaseSendsNothing) {
  eng::Vector2 p = CentreOf("UIPopup/Panel/ButtonOk");
  Press(p);
  // The button reaches 50 from its centre, so 300 is well outside it.
  MoveTo({p.x, p.y + 300});
  EXPECT_NEAR(ok_->transform().localScale->x, 1.0f, 1e-5f) << "leaving shows the resting look";
  Release({p.x, p.y + 300});
  // Coming back after the release must not count as a late click.
  MoveTo(p);
  EXPECT_TRUE(panel_->heard.empty());
}

TEST_F(ButtonScriptTest, APressKindButtonSendsOnThePressAndADisabledOneNothing) {
  eng::Vector2 hold = CentreOf("UIPopup/Panel/ButtonHold");
  Press(hold);
  // DOWN_EVENT moves the moment of sending to the press, yet this script's message is still named
  // BUTTON_UP_EVENT.
  EXPECT_EQ(panel_->heard, (std::vector<std::string>{"BUTTON_UP_EVENT:ButtonHold"}));
  Release(hold);
  EXPECT_EQ(panel_->heard.size(), 1u);

  ok_->SetDisable(true);
  EXPECT_EQ(ok_->GetComponent<eng::Image>()->sprite->name, "Button_Gray");
  EXPECT_TRUE(canvas_->Find("UIPopup/Panel/ButtonOk/Dis")->activeSelf());
  EXPECT_FALSE(canvas_->Find("UIPopup/Panel/ButtonOk/Up")->activeSelf());
  Tap("UIPopup/Panel/ButtonOk");
  // Still the one entry from ButtonHold: the disabled button sent nothing, and the next check
  // shows that it did not stay shrunk either.
  EXPECT_EQ(panel_->heard.size(), 1u);
  EXPECT_NEAR(ok_->transform().localScale->x, 1.0f, 1e-5f);
  ok_->SetDisable(false);
  EXPECT_EQ(ok_->GetComponent<eng::Image>()->sprite->name, "Button_Green");
  EXPECT_TRUE(canvas_->Find("UIPopup/Panel/ButtonOk/Up")->activeSelf());
  EXPECT_FALSE(canvas_->Find("UIPopup/Panel/ButtonOk/Dis")->activeSelf());
  Tap("UIPopup/Panel/ButtonOk");
  EXPECT_EQ(panel_->heard.back(), "BUTTON_UP_EVENT:ButtonOk");
}

TEST_F(ButtonScriptTest, CodeCanPressAButtonAndRetargetIt) {
  // Changes the name that is sent, not the object's own, which is why the Tap below still finds it
  // as ButtonOk.
  ok_->Change_OJ_Name("Renamed");
  ok_->ButtonClick();
  EXPECT_EQ(panel_->heard, (std::vector<std::string>{"BUTTON_UP_EVENT:Renamed"}));
  eng::GameObject* other = eng::GameObject::Create("Other", canvas_);
  auto* l = other->AddComponent<Listener>();
  ok_->Panel_Transform = other;
  Tap("UIPopup/Panel/ButtonOk");
  EXPECT_EQ(l->heard, (std::vector<std::string>{"BUTTON_UP_EVENT:Renamed"}));
  // The new idle sprite shows at once, without waiting for a press.
  ok_->ChangeStateSprites(eng::SpriteCache::Load("Sprite/UI/Button_Red"), nullptr, nullptr);
  EXPECT_EQ(ok_->GetComponent<eng::Image>()->sprite->name, "Button_Red");
}

TEST_F(ButtonScriptTest, TheLeanButtonRelaysItsOwnNamesOnly) {
  eng::GameObject* b = eng::GameObject::Create("Lean", canvas_);
  // Placed at a height of 400, clear of the two popup buttons at height 0.
  eng::RectTransform::Ensure(b)->set_sizeDelta({100, 100});
  eng::RectTransform::Of(b)->set_anchoredPosition({0, 400});
  b->AddComponent<eng::Image>();
  auto* lean = b->AddComponent<SpUpgrade_Button_Script>();
  lean->Panel_Transform = panel_->gameObject();
  // This name is sent in place of the object's name, "Lean".
  lean->Transform_Name = "Up1";
  Tap("Lean");
  EXPECT_EQ(panel_->heard, (std::vector<std::string>{"BUTTON_UP_EVENT:Up1"}));
  // Unlike Button_Script, the lean button also changes the message name with its type.
  lean->Button_Type = BUTTON_TYPE::DOWN_EVENT;
  Tap("Lean");
  EXPECT_EQ(panel_->heard.back(), "BUTTON_DOWN_EVENT:Up1");
}

}  // namespace coretest
