/*
 * Checks which text and which font the game shows for a language. Keyed messages are loaded from
 * JSON by LocalizingManager and follow the device locale, which the tests override through
 * NativeLanguage. Numbered texts come from the RandomText table and follow the language set on
 * GameManager, while fonts follow the language code on the fixture's online_. Components that read
 * their settings on activation are put on an inactive object, filled in, and then activated. The
 * locale override is process-wide, so the fixture drops it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "core/LanguageText.h"
#include "core/LocalizingManager.h"
#include "core/NativeLanguage.h"
#include "core/QK/Localization/LocalizationFont.h"
#include "core/QK/Localization/LocalizationFontManager.h"
#include "core/TextLocalize.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

class UiTextsTest : public UiCoreTest {
 protected:
  // The override is static and would carry over into the next test, so it is cleared before the
  // base fixture takes the rest down.
  void TearDown() override {
    NativeLanguage::SetDeviceLocale(std::nullopt);
    UiCoreTest::TearDown();
  }
  // The object stays inactive while the component is added, so loading waits for SetActive(true),
  // when _jsonFile is already filled. On an active object the manager would start before it had
  // its file.
  LocalizingManager* Messages() {
    eng::GameObject* go = eng::GameObject::Create("Messages");
    go->SetActive(false);
    auto* m = go->AddComponent<LocalizingManager>();
    m->_jsonFile = *eng::Resources::LoadText("Text/LocalizingMessages");
    go->SetActive(true);
    return m;
  }
};

TEST_F(UiTextsTest, TheDeviceLocaleChoosesTheKeyedMessageLanguage) {
  using L = LocalizingManager::Language;
  // Chinese needs the locale as well as the code: zh with zh-CN gives zhs, while zh with zh-TW,
  // zh-HK or no region gives zht. The codes in and id both give id. A code without texts here,
  // such as pl, an empty one or Error gives en. The last two rows pin that a code need not match
  // exactly: zhs alone gives zht and fin gives id.
  struct Case {
    const char* code;
    const char* locale;
    L want;
  } cases[] = {
      {"zh", "zh-CN", L::zhs}, {"zh", "zh-TW", L::zht}, {"zh", "zh-HK", L::zht}, {"zh", "zh", L::zht},
      {"in", "in-ID", L::id},  {"id", "id-ID", L::id},  {"pl", "pl-PL", L::en},  {"", "", L::en},
      {"Error", "", L::en},    {"ko", "ko-KR", L::ko},  {"hi", "hi-IN", L::hi},  {"th", "th-TH", L::th},
      {"ja", "ja-JP", L::ja},  {"zhs", "", L::zht},     {"fin", "fi", L::id},
  };
  for (auto& c : cases) EXPECT_EQ(LocalizingManager::LanguageOf(c.code, c.locale), c.want) << c.code << " " << c.locale;
}

// Every keyed message asks for the device language; the log names it when it changes, not at each call.
TEST_F(UiTextsTest, TheDeviceLanguageIsLoggedWhenItChangesNotAtEachMessage) {
  LocalizingManager* m = Messages();
  NativeLanguage::SetDeviceLocale("ko-KR");
  // This lookup runs before the capture starts, so the first report of ko is not counted below.
  m->GetValue("OK");
  eng::LogCapture log;
  NativeLanguage::SetDeviceLocale("ja-JP");
  // Five lookups in one language must leave a single line; the return to ko then adds the second.
  for (int i = 0; i < 5; ++i) m->GetValue("OK");
  NativeLanguage::SetDeviceLocale("ko-KR");
  m->GetValue("Cancel");
  std::vector<std::string> named;
  // Other log lines are allowed here, so the comparison takes just those carrying the language
  // mark.
  for (const auto& line : log.lines())
    if (line.text.find("[getLanguage]") != std::string::npos) named.push_back(line.text);
  EXPECT_EQ(named, (std::vector<std::string>{"[getLanguage] ja", "[getLanguage] ko"}));
}

TEST_F(UiTextsTest, KeyedMessagesFollowTheDeviceAtEachCall) {
  LocalizingManager* m = Messages();
  NativeLanguage::SetDeviceLocale("zh-CN");
  EXPECT_EQ(m->GetValue("OK"), "确定");
  NativeLanguage::SetDeviceLocale("zh-TW");
  EXPECT_EQ(m->GetValue("OK"), "確定");
  NativeLanguage::SetDeviceLocale("in-ID");
  EXPECT_EQ(m->GetValue("Cancel"), "Batal");
  // There are no Polish texts, so the lookup falls back to English. An unknown key gives an empty
  // string, not the key itself.
  NativeLanguage::SetDeviceLocale("pl-PL");
  EXPECT_EQ(m->GetValue("Cancel"), "Cancel");
  EXPECT_EQ(m->GetValue("NoSuchKey"), "");
  // Every message has its sixteen texts.
  for (auto& msg : m->_data.Message)
    for (auto* t : msg.ByLanguage()) EXPECT_FALSE(t->empty()) << msg.Key;
  // A text shows the message when it is enabled, and again only when enabled again.
  NativeLanguage::SetDeviceLocale("ko-KR");
  eng::GameObject* go = eng::GameObject::Create("Label", canvas_);
  go->SetActive(false);
  auto* text = go->AddComponent<eng::Text>();
  go->AddComponent<TextLocalize>()->_ID = "Close";
  go->SetActive(true);
  EXPECT_EQ(text->text(), "닫기");
  NativeLanguage::SetDeviceLocale("ja-JP");
  EXPECT_EQ(text->text(), "닫기");
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(text->text(), "閉じる");
}

TEST_F(UiTextsTest, ThePlainCLocaleGivesEnglishMessagesAndNoFailedQuery) {
  LocalizingManager* m = Messages();
  // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
  // itself is later used just for its null test, which tells an unset variable from an empty one
  // when the environment is put back.
  const char* old = std::getenv("LC_ALL");
  std::string saved = old ? old : "";
  // Without an override the language is taken from the environment, where LC_ALL wins over LANG
  // and the other LC_ variables.
  NativeLanguage::SetDeviceLocale(std::nullopt);
  for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
    setenv("LC_ALL", locale, 1);
    eng::LogCapture logs;
    EXPECT_EQ(NativeLanguage::GetTwoLetterISOLanguage(), "en") << locale;
    EXPECT_EQ(m->GetValue("Cancel"), "Cancel") << locale;
    for (auto& l : logs.lines()) EXPECT_EQ(l.text.find("Error"), std::string::npos) << locale << ": " << l.text;
  }
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST_F(UiTextsTest, ARepeatedKeyIsReportedAndTheLoadGoesOn) {
  eng::GameObject* go = eng::GameObject::Create("Messages");
  go->SetActive(false);
  auto* m = go->AddComponent<LocalizingManager>();
  // The second A must not replace the first, and B after it must still be loaded.
  m->_jsonFile = R"({"Message": [{"Key": "A", "English": "first"}, {"Key": "A", "English": "second"},
                                 {"Key": "B", "English": "bee", "Korean": "비"}]})";
  // The repeated key is reported while loading, which SetActive(true) sets off, so the capture has
  // to be in place before that.
  eng::LogCapture logs;
  go->SetActive(true);
  bool warned = false;
  for (auto& l : logs.lines()) warned |= l.text == "SameKey : A";
  EXPECT_TRUE(warned);
  NativeLanguage::SetDeviceLocale("en-US");
  EXPECT_EQ(m->GetValue("A"), "first");
  EXPECT_EQ(m->GetValue("B"), "bee");
  EXPECT_TRUE(m->_isInit);
}

TEST_F(UiTextsTest, NumberedTextsUseTheGameLanguageWithChineseRowsAndLineBreaks) {
  // The break is stored as a backslash and an n, and comes back as a real newline. The game's zhs
  // and zht are looked up as zhCN and zhTW; the row named zhs is a decoy that fails the test if
  // the game's own code is used as it stands.
  SetTable("RandomText", {{"7", "en", "Line one\\nLine two"},
                          {"7", "zhCN", "简体"},
                          {"7", "zhTW", "繁體"},
                          {"7", "zhs", "wrong"},
                          {"7", "ko", "한국어"}});
  // This must be asked before the XmlLocalization object below is created, since afterwards number
  // 7 has a text.
  EXPECT_EQ(XmlLocalization::GetValues(7), "") << "no numbered texts before the localiser exists";
  StartGame();
  eng::GameObject::Create("Localization")->AddComponent<XmlLocalization>();
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm);
  gm->set_myLanguage("en");
  EXPECT_EQ(XmlLocalization::GetValues(7), "Line one\nLine two");
  gm->set_myLanguage("zhs");
  EXPECT_EQ(XmlLocalization::GetValues(7), "简体");
  gm->set_myLanguage("zht");
  EXPECT_EQ(XmlLocalization::GetValues(7), "繁體");
  gm->set_myLanguage("ko");
  eng::GameObject* go = eng::GameObject::Create("Label", canvas_);
  go->SetActive(false);
  auto* text = go->AddComponent<eng::Text>();
  go->AddComponent<LanguageText>()->Index = 7;
  go->SetActive(true);
  EXPECT_EQ(text->text(), "한국어");
  EXPECT_EQ(text->font()->name(), "GmarketSansTTFMedium");
  EXPECT_EQ(XmlLocalization::GetValues(8), "") << "a missing number is empty";
}

TEST_F(UiTextsTest, PassFontsStayAndArialIsAlwaysReplacedByTheLanguageFont) {
  namespace QL = QK::Localization;
  eng::GameObject* mgo = eng::GameObject::Create("Fonts");
  mgo->SetActive(false);
  auto* fm = mgo->AddComponent<QL::LocalizationFontManager>();
  fm->passFonts = {eng::Font::Load("Font/GmarketSansTTFMedium")};
  fm->font_th = eng::Font::Load("Font/NotoSansThai");
  fm->default_font = eng::Font::Load("Font/NotoSans");
  mgo->SetActive(true);
  online_.languageCode = "th";
  // The manager takes the language code over while frames run, so one has to pass before
  // m_GameLanguage is checked.
  RunFrames(1);
  EXPECT_EQ(fm->m_GameLanguage, QL::LocalizationFontManager::Language::th);
  // A pass means the font is left alone. That holds for null and for a listed font; Arial and an
  // unlisted font are both refused.
  EXPECT_TRUE(fm->IsPass(nullptr));
  EXPECT_TRUE(fm->IsPass(eng::Font::Load("Font/GmarketSansTTFMedium")));
  EXPECT_FALSE(fm->IsPass(eng::Font::Builtin("Arial.ttf")));
  EXPECT_FALSE(fm->IsPass(eng::Font::Load("Font/NotoSansKR")));

  // Builds a label whose LocalizationFont first acts on activation, after the text's font is
  // settled. A null argument leaves the text with the font it starts with.
  auto label = [&](eng::FontPtr f) {
    eng::GameObject* go = eng::GameObject::Create("T", canvas_);
    go->SetActive(false);
    auto* t = go->AddComponent<eng::Text>();
    if (f) t->set_font(f);
    go->AddComponent<QL::LocalizationFont>();
    go->SetActive(true);
    return t;
  };
  // The replaced label also has best fit switched on, while the label with a pass font keeps both
  // its font and its sizing.
  eng::Text* arial = label(nullptr);
  EXPECT_EQ(arial->font()->name(), "NotoSansThai");
  EXPECT_TRUE(arial->resizeTextForBestFit);
  eng::Text* kept = label(eng::Font::Load("Font/GmarketSansTTFMedium"));
  EXPECT_EQ(kept->font()->name(), "GmarketSansTTFMedium");
  EXPECT_FALSE(kept->resizeTextForBestFit);
  // Without a font for the language the default is used; without a default, the built-in one.
  fm->m_GameLanguage = QL::LocalizationFontManager::Language::ru;
  EXPECT_EQ(fm->GetFont()->name(), "NotoSans");
  fm->default_font = nullptr;
  // GetFont stores its last fallback in default_font, so the field is checked after this call;
  // before it, the field is null.
  EXPECT_EQ(fm->GetFont()->name(), "Arial.ttf");
  EXPECT_EQ(fm->default_font->name(), "Arial.ttf");
}

}  // namespace coretest
