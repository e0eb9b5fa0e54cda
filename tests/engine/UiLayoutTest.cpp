/*
 * Builds object trees from JSON layouts and scenes and checks the result, the order of setup and
 * the errors reported. A test component with one field of each kind is registered under a type
 * name, the tests write layout files that use it, and the loader creates the objects and fills its
 * fields. The same faulty file goes through both the loader and the checker, which report it in
 * different ways. The last test is about sound: it reads the event list that the silent audio
 * backend keeps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestFixture.h"

using nlohmann::json;

namespace uitest {

namespace {
// A component of our own with the kinds of fields layouts set.
class Panel : public eng::Component {
  ENG_COMPONENT(Panel)
 public:
  eng::Handle<eng::GameObject> target;
  eng::Handle<eng::Image> icon;
  std::vector<eng::SpritePtr> frames;
  std::vector<int> numbers;
  float speed = 0;
  std::string label;
  // Stays false unless both references already resolve when Awake runs, which makes the loader's
  // order of work visible afterwards.
  bool refsSetBeforeAwake = false;
  void Awake() override { refsSetBeforeAwake = target && icon; }
};

void RegisterPanel() {
  // The function names each key the component understands. A key in the file that it does not ask
  // for is reported as unknown, as "colour" is in the test with the broken layout.
  eng::LayoutRegistry::Register<Panel>("TestPanel", [](Panel& p, eng::LayoutReader& r) {
    r.Ref("target", p.target);
    r.Ref("icon", p.icon);
    r.Sprites("frames", p.frames);
    r.Field("numbers", p.numbers);
    r.Field("speed", p.speed);
    r.Field("label", p.label);
  });
}

// Gives a node with a 100 by 100 rectangle. The empty array defaults let a plain object be written
// with its name alone.
json Node(const std::string& name, json components = json::array(), json children = json::array()) {
  return {{"name", name}, {"rect", {{"size", {100, 100}}}}, {"components", components}, {"children", children}};
}
}  // namespace

class UiLayoutTest : public UiTest {
 protected:
  // The base fixture is set up first, and the type is registered before any test loads a layout
  // that names it.
  void SetUp() override {
    UiTest::SetUp();
    RegisterPanel();
  }
};

TEST_F(UiLayoutTest, ALayoutBuildsItsTreeWithReferencesSetBeforeAnythingWakes) {
  // The panel sits on the root but refers to objects further down the tree, so its references can
  // be resolved only once the children exist. The paths start below the layout's own root.
  Write("Prefab/Popup/Demo",
        Node("Demo",
             {{{"type", "TestPanel"},
               {"target", {{"ref", "Body/Button"}}},
               {"icon", {{"ref", "Body/Icon"}}},
               {"frames", {{{"sprite", "Sprite/Rank/Rank_01"}}, {{"sprite", "Sprite/Rank/Rank_02"}}}},
               {"numbers", {1, 2, 3}},
               {"speed", 2.5},
               {"label", "hi"}}},
             {Node("Body", json::array(),
                   {Node("Button"), Node("Icon", {{{"type", "Image"},
                                                   {"sprite", {{"sprite", "Sprite/Icon/Coin"}}},
                                                   {"color", "#FF000080"},
                                                   {"nativeSize", true}}})}),
              {{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "Text"}, {"text", "안녕"}}}}}}));
  eng::GameObject* canvas = MakeCanvas();
  eng::LogCapture logs;
  eng::GameObject* root = eng::Layout::Instantiate("Prefab/Popup/Demo", canvas);
  ASSERT_TRUE(root);
  EXPECT_EQ(eng::Layout::lastErrors(), 0);
  auto* p = root->GetComponent<Panel>();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->refsSetBeforeAwake);
  EXPECT_EQ(p->target.get(), root->Find("Body/Button"));
  EXPECT_EQ(p->icon->gameObject(), root->Find("Body/Icon"));
  // Stops the test here if the list is short, as the next line reads its second entry.
  ASSERT_EQ(p->frames.size(), 2u);
  EXPECT_EQ(p->frames[1]->name, "Rank_02");
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  // The last two digits of the colour are the alpha: 0x80 is 128, so 128 / 255 or about 0.5.
  EXPECT_NEAR(p->icon->color.a, 128.0f / 255.0f, 1e-4f);
  // The native size of the sprite replaces the 100 by 100 that Node wrote into the rectangle.
  EXPECT_EQ(eng::RectTransform::Of(p->icon->gameObject())->size(), eng::Vector2(64, 64));
  EXPECT_FALSE(root->Find("Hidden")->activeSelf());
  // An inactive object is still built in full, with the fields of its components set.
  EXPECT_EQ(root->Find("Hidden")->GetComponent<eng::Text>()->text(), "안녕");
}

TEST_F(UiLayoutTest, MissingSpritesFontsReferencesAndTypesAreErrorsNamingFileAndPath) {
  // Holds six separate faults: a reference to no object, a word where a number belongs, an unknown
  // field, a missing sprite, a missing font and an unknown component type.
  Write("Prefab/Popup/Broken", json::parse(R"({"name": "Broken", "rect": {"size": [100, 100]},
      "components": [{"type": "TestPanel", "target": {"ref": "Nope/Child"}, "speed": "fast", "colour": 1}],
      "children": [
        {"name": "Pic", "components": [{"type": "Image", "sprite": {"sprite": "Sprite/UI/NoSuchPicture"}}]},
        {"name": "Words", "components": [{"type": "Text", "font": {"font": "Font/NoSuchFont"}}]},
        {"name": "Odd", "components": [{"type": "NoSuchComponent"}]}]})"));
  eng::GameObject* canvas = MakeCanvas();
  eng::LogCapture logs;
  eng::GameObject* root = eng::Layout::Instantiate("Prefab/Popup/Broken", canvas);
  ASSERT_TRUE(root) << "a layout with faults still builds what it can";
  EXPECT_EQ(eng::Layout::lastErrors(), 6);
  std::string all;
  // Joined into one text, so the messages may come in any order.
  for (auto& l : logs.lines()) all += l.text + "\n";
  for (const char* want : {"layout Prefab/Popup/Broken: Canvas/Broken/Pic: Image: field 'sprite': sprite "
                           "'Sprite/UI/NoSuchPicture' not found",
                           "Canvas/Broken/Words: Text: field 'font': font 'Font/NoSuchFont' not found",
                           "Canvas/Broken: TestPanel: field 'target': no object at 'Nope/Child'",
                           "Canvas/Broken: TestPanel: field 'speed' has the wrong type",
                           "Canvas/Broken: TestPanel: unknown field 'colour'",
                           "Canvas/Broken/Odd: unknown component type 'NoSuchComponent'"})
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n--- in ---\n" << all;

  // The checker finds the same faults without building anything.
  std::vector<std::string> errors, notes;
  // Paths in the checker's messages start at the layout's own root, "Broken/Pic", while the
  // loader's start at the canvas it was built under.
  eng::Layout::Check("Prefab/Popup/Broken", errors, notes);
  std::string found;
  for (auto& e : errors) found += e + "\n";
  EXPECT_NE(found.find("Broken/Pic (Image.sprite): sprite 'Sprite/UI/NoSuchPicture' not found"), std::string::npos)
      << found;
  EXPECT_NE(found.find("font 'Font/NoSuchFont' not found"), std::string::npos) << found;
  EXPECT_NE(found.find("no object at 'Nope/Child'"), std::string::npos) << found;
  // A component type that is not registered is only a note for the checker, though the loader
  // counts it as an error.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("NoSuchComponent"), std::string::npos);
  eng::Layout::Check("Prefab/Popup/Missing", errors, notes);
  EXPECT_NE(errors.back().find("Prefab/Popup/Missing: the file is missing"), std::string::npos);
}

TEST_F(UiLayoutTest, NestedLayoutsAndScenesLoadFromFiles) {
  // The item's own reference resolves in its file, wherever the item is nested.
  Write("Prefab/Item", json::parse(R"({"name": "Item", "components": [{"type": "Image"},
      {"type": "TestPanel", "target": {"ref": "Label"}}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "x"}]}]})"));
  // Item is nested twice under other names. A reference that starts with a slash is looked up from
  // the scene's roots, one without it from the root of the file it stands in.
  Write("Scenes/Shop", json::parse(R"({"roots": [{"name": "UI",
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [720, 1280]}],
      "children": [
        {"name": "First", "prefab": "Prefab/Item", "rect": {"pos": [0, 200]}},
        {"name": "Second", "prefab": "Prefab/Item"},
        {"name": "Holder", "components": [{"type": "TestPanel", "target": {"ref": "/UI/Second/Label"}}]}]}]})"));
  // Has to come before LoadScene, so that the scene's content is read from its file.
  eng::Layout::InstallSceneLoader();
  eng::SceneManager::LoadScene("Shop");
  // The new scene is looked at only after a frame has run.
  eng::Engine::Get().RunFrames(1);
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  ASSERT_EQ(s->name(), "Shop");
  eng::GameObject* ui = s->FindRoot("UI");
  ASSERT_TRUE(ui);
  ASSERT_TRUE(ui->Find("First/Label"));
  EXPECT_EQ(ui->Find("Holder")->GetComponent<Panel>()->target.get(), ui->Find("Second/Label"));
  // Both copies ask for "Label", and each must get its own and not the other's.
  EXPECT_EQ(ui->Find("First")->GetComponent<Panel>()->target.get(), ui->Find("First/Label"));
  // The rectangle given where the item is nested applies to the item's root.
  EXPECT_NEAR(eng::RectTransform::Of(ui->Find("First"))->anchoredPosition().y, 200, 0.01f);
  std::vector<std::string> errors, notes;
  eng::Layout::Check("Scenes/Shop", errors, notes);
  // The message is evaluated only when the check fails, and then there is a first error to print.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // A template is built once, kept inactive, and copied with its children.
  eng::GameObject* t = eng::Layout::Template("Prefab/Item");
  ASSERT_TRUE(t);
  EXPECT_EQ(t, eng::Layout::Template("Prefab/Item"));
  EXPECT_FALSE(t->activeInHierarchy());
  // The template stays inactive, yet a copy placed under an active parent is active and can be
  // used at once.
  eng::GameObject* copy = eng::Instantiate(t, ui);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_TRUE(copy->Find("Label")->GetComponent<eng::Text>());
}

TEST_F(UiLayoutTest, SoundSourcesPlayLoopAndMuteOnTheSilentBackend) {
  // The checks below read recorded events, so the test needs the backend that plays nothing.
  ASSERT_TRUE(eng::Audio::backend().silent());
  auto* src = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
  auto tap = eng::AudioClip::Load("Sound/Button");
  auto loop = eng::AudioClip::Load("Sound/PvpSearch");
  ASSERT_TRUE(tap && loop);
  EXPECT_EQ(tap, eng::AudioClip::Load("Sound/Button")) << "one clip object per path";
  EXPECT_FALSE(eng::AudioClip::Load("Sound/NoSuchSound"));
  // Starts from an empty list, so the count of three below covers only this test's calls.
  eng::Audio::events().clear();
  src->PlayOneShot(tap, 0.5f);
  // Clip and loop flag are set before Play, since the recorded event carries both.
  src->clip = loop;
  src->loop = true;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  src->set_mute(true);
  // A muted sound is still recorded, only marked as such.
  src->PlayOneShot(tap);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  auto& ev = eng::Audio::events();
  // One entry for each of the two one-shots and one for Play; muting and stopping add none.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_TRUE(ev[0].oneShot && !ev[0].muted && ev[0].volume == 0.5f);
  EXPECT_TRUE(ev[1].loop && ev[1].clip == "PvpSearch");
  EXPECT_TRUE(ev[2].muted);
}

}  // namespace uitest
