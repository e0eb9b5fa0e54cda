/*
 * Feeds pointer, text and key input to a small UI and checks which objects react and in what
 * order. The pointer tests attach a recording component to boxes on the canvas and compare one
 * shared log with the expected sequence, or ask the raycast directly. The others watch how far a
 * scroll view moves, what an input field holds and how often a button fires. The surface is 720 by
 * 1280, so {360, 640} is its centre and hits a box placed at {0, 0}.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextComposition.h"
#include "tests/engine/UiTestFixture.h"

namespace uitest {

namespace {
// Writes down every pointer event it receives.
class Recorder : public eng::Component,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler {
  ENG_COMPONENT(Recorder)
 public:
  // Borrowed, not owned. It must be set before the first event arrives, because Note uses it
  // without a check.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
  void OnPointerEnter(eng::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(eng::PointerEventData&) override { Note("exit"); }
  void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
  // Tells a press cut short by a drag from an ordinary release.
  void OnPointerUp(eng::PointerEventData& e) override { Note(e.dragging ? "up-dragged" : "up"); }
  void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
};
}  // namespace

class UiEventTest : public UiTest {
 protected:
  // The position is that of the box's centre relative to its parent's centre.
  eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    // The image is what makes the box a target for raycasts; its raycastTarget flag can turn that
    // off again.
    go->AddComponent<eng::Image>();
    return go;
  }
  // All recorders write to the same list, so the order of events across objects can be checked
  // too.
  Recorder* Record(eng::GameObject* go) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log_;
    return r;
  }
  std::vector<std::string> log_;
};

TEST_F(UiEventTest, APressAndReleaseOnOneElementIsAClick) {
  eng::GameObject* canvas = MakeCanvas();
  Record(Box("A", canvas, {0, 0}, {200, 100}));
  Click({360, 640});
  EXPECT_EQ(log_, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));
}

TEST_F(UiEventTest, MovingAwayBeforeTheReleaseExitsAndGivesNoClick) {
  eng::GameObject* canvas = MakeCanvas();
  Record(Box("A", canvas, {0, 0}, {200, 100}));
  Press({360, 640});
  // A covers x 260 to 460 and y 590 to 690, so this point is outside it. The release still reaches
  // A as the pressed object, but without a click.
  MoveTo({100, 100});
  Release({100, 100});
  EXPECT_EQ(log_, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:up"}));
}

TEST_F(UiEventTest, TheFrontmostElementTakesThePointerAndMasksClipHits) {
  eng::GameObject* canvas = MakeCanvas();
  Record(Box("Back", canvas, {0, 0}, {400, 400}));
  eng::GameObject* front = Box("Front", canvas, {0, 0}, {100, 100});
  Record(front);
  // Both boxes cover the centre, and the later sibling lies in front.
  EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), front);
  // Front ends at x 410 and Back at 560, so x 510 belongs to Back alone.
  EXPECT_EQ(eng::EventSystem::Raycast({360 + 150, 640})->name(), "Back");
  // A child outside its masking parent cannot be hit where the parent does not reach.
  eng::GameObject* clip = Box("Clip", canvas, {-250, 0}, {100, 100});
  clip->AddComponent<eng::RectMask2D>();
  // Keeps the clip box itself from being hit, so only its child can answer.
  clip->GetComponent<eng::Image>()->raycastTarget = false;
  eng::GameObject* inside = Box("Inside", clip, {0, 0}, {300, 40});
  // Clip covers x 60 to 160 and Inside x -40 to 260. At 110 the two overlap; at 10 the child is
  // there but the mask cuts it off.
  EXPECT_EQ(eng::EventSystem::Raycast({110, 640}), inside);
  EXPECT_EQ(eng::EventSystem::Raycast({10, 640}), nullptr);
  // A canvas group that does not block lets the pointer through to what is behind.
  front->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(eng::EventSystem::Raycast({360, 640})->name(), "Back");
  // A hidden element is not hit.
  front->GetComponent<eng::CanvasGroup>()->blocksRaycasts = true;
  // Blocking was switched back on just before, so being inactive is the only reason left for the
  // miss.
  front->SetActive(false);
  EXPECT_EQ(eng::EventSystem::Raycast({360, 640})->name(), "Back");
}

TEST_F(UiEventTest, ADragTakenByAScrollViewEndsThePressOfTheButtonInIt) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* view = Box("View", canvas, {0, 0}, {400, 400});
  view->AddComponent<eng::RectMask2D>();
  eng::GameObject* content = eng::GameObject::Create("Content", view);
  auto* crt = content->AddComponent<eng::RectTransform>();
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({1, 1});
  crt->set_pivot({0.5f, 1});
  // The width follows the view's because the anchors span it. The height is 1200 in a view of 400,
  // which leaves 800 to scroll.
  crt->set_sizeDelta({0, 1200});
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->content = crt;
  scroll->movementType = eng::ScrollRect::MovementType::Clamped;
  // Without this the content could glide on after the release and blur the distances measured
  // below.
  scroll->inertia = false;
  // The item sits 100 below the view's top edge (the content's centre is 600 below its top).
  Record(Box("Item", content, {0, 500}, {300, 80}));
  float y0 = crt->anchoredPosition().y;
  // The view's top edge is at 640 + 200 = 840, so 740 is the middle of the item.
  Press({360, 640 + 100});
  for (int i = 1; i <= 5; ++i) MoveTo({360, 640 + 100 + 30.0f * static_cast<float>(i)});
  Release({360, 640 + 250});
  // Five moves of 30 make 150, and the content follows the pointer one to one.
  EXPECT_NEAR(crt->anchoredPosition().y - y0, 150, 0.5f);
  ASSERT_GE(log_.size(), 3u);
  EXPECT_EQ(log_[1], "Item:down");
  // The up event comes straight after the down, before any exit, because the scroll view ends the
  // press when it takes over the drag.
  EXPECT_EQ(log_[2], "Item:up-dragged");
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "Item:click"), 0);
  // Clamped: dragging past the end stops at the end.
  Press({360, 640});
  for (int i = 1; i <= 20; ++i) MoveTo({360, 640 + 100.0f * static_cast<float>(i)});
  Release({360, 640 + 2000});
  eng::Engine::Get().RunFrames(2);
  // The pointer travels 2000, but the content stops after 1200 - 400 = 800.
  EXPECT_NEAR(crt->anchoredPosition().y - y0, 800, 0.5f);
  // The normalized position counts from the bottom: 0 is the end of the content and 1 its start.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.01f);
  scroll->set_verticalNormalizedPosition(1);
  EXPECT_NEAR(crt->anchoredPosition().y, y0, 0.5f);
}

TEST_F(UiEventTest, AnInputFieldTakesTypedTextUpToItsLimitInCodePoints) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* box = Box("Field", canvas, {0, 0}, {400, 80});
  auto* text = eng::GameObject::Create("Text", box)->AddComponent<eng::Text>();
  auto* field = box->AddComponent<eng::InputField>();
  field->textComponent = text;
  field->characterLimit = 8;
  std::string ended;
  field->onEndEdit = [&](const std::string& t) { ended = t; };
  // The field has no focus yet, so this text must be dropped and not kept for later.
  eng::Input::FeedText("ignored");
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(field->text(), "");
  Click({360, 640});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(eng::EventSystem::currentSelectedGameObject(), box);
  eng::Input::FeedText("한글abc");
  eng::Engine::Get().RunFrames(1);
  // Five code points are in already, so of these only "def" fits the limit of 8. The result is 12
  // bytes long in UTF-8, which shows that bytes are not what is counted.
  eng::Input::FeedText("defgh\x01");
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(field->text(), "한글abcdef");
  // An input method's unfinished syllable shows after the text but is not part of it.
  eng::TextComposition::Set("ㅎ");
  eng::Engine::Get().RunFrames(1);
  // Searching backwards from position 0 tests for a prefix, so the label may show something more
  // after the syllable.
  EXPECT_EQ(text->text().rfind("한글abcdefㅎ", 0), 0u);
  EXPECT_EQ(field->text(), "한글abcdef");
  // The composition is cleared first, so the Backspace acts on the field's own text and removes
  // the "f".
  eng::TextComposition::Set({});
  eng::Input::FeedKey(eng::KeyCode::Backspace, true);
  eng::Engine::Get().RunFrames(1);
  eng::Input::FeedKey(eng::KeyCode::Backspace, false);
  EXPECT_EQ(field->text(), "한글abcde");
  eng::Input::FeedKey(eng::KeyCode::Return, true);
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(field->isFocused());
  // Return ends the editing: the callback gets the final text, and the label is back to exactly
  // that text.
  EXPECT_EQ(ended, "한글abcde");
  EXPECT_EQ(text->text(), "한글abcde");
}

TEST_F(UiEventTest, ButtonsSendTheirMethodToTheirTarget) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* b = Box("Ok", canvas, {0, 0}, {200, 100});
  auto* btn = b->AddComponent<eng::Button>();
  int clicks = 0;
  btn->onClick = [&] { ++clicks; };
  Click({360, 640});
  EXPECT_EQ(clicks, 1);
  btn->interactable = false;
  // A button that is not interactable ignores the click, so the count stays at 1.
  Click({360, 640});
  EXPECT_EQ(clicks, 1);
}

}  // namespace uitest
