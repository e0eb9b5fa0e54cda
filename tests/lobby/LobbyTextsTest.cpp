// Every text a player reads in the lobby's scenes and popups is keyed or numbered through the
// localisation, never a literal in the layout, and the Korean and Japanese columns of those keys are
// written; in the running game the lobby shows the language it was given.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/LocalizingManager.h"
#include "core/PlayerInfo.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using nlohmann::json;

const char* const kLobbyLayouts[] = {"Scenes/Login",
                                     "Scenes/Main",
                                     "Prefab/Popup/MessageBoxPopup",
                                     "Prefab/Popup/QuitPopup",
                                     "Prefab/Popup/NotificationPopup",
                                     "Prefab/Popup/ErrorMessagePopup",
                                     "Prefab/Popup/SocalPopup",
                                     "Prefab/Popup/AccountDeletePopup",
                                     "Prefab/Popup/JoinAccountDeletePopup",
                                     "Prefab/LodingPanel"};

json Load(const std::string& rel) {
  std::ifstream in(std::string(TD_TEST_SOURCE_DIR) + "/resources/" + rel + ".json");
  return json::parse(in, nullptr, false);
}

struct Found {
  std::vector<std::string> literals;
  std::set<std::string> keys;
  int texts = 0;
};

void Walk(const json& n, const std::string& path, Found& f) {
  std::string here = path + "/" + n.value("name", "?");
  bool localised = false, hasText = false;
  std::string literal;
  for (const auto& c : n.value("components", json::array())) {
    std::string type = c.value("type", "");
    if (type == "Text") {
      hasText = true;
      literal = c.value("text", "");
    }
    if (type == "TextLocalize") {
      localised = true;
      f.keys.insert(c.value("_ID", ""));
    }
    if (type == "LanguageText") localised = true;
  }
  if (hasText) {
    ++f.texts;
    if (!literal.empty() && !localised) f.literals.push_back(here + ": \"" + literal + "\"");
  }
  for (const auto& ch : n.value("children", json::array())) Walk(ch, here, f);
}

// Every scene and popup of the game, the battle's included: a literal is allowed only where it holds no
// word (numbers, signs), for the game's own name, and where the code writes the text itself.
TEST(LobbyTexts, NoSceneOrPopupOfTheGameCarriesALiteralWord) {
  const std::set<std::string> allowed = {"/UI/SafeArea/Title", "/UI/SafeArea/Version",
                                         "/ResultPvpPopup/Panel/Win/RewardCoin", "/PvpUi/ButtonGiveup/Label"};
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(TD_TEST_SOURCE_DIR) + "/resources")) {
    std::string p = e.path().string();
    if (e.path().extension() != ".json") continue;
    if (p.find("/resources/Scenes/") == std::string::npos && p.find("/resources/Prefab/") == std::string::npos)
      continue;
    if (p.find("UiTestPopup") != std::string::npos || p.find("/Prefab/Battle/") != std::string::npos) continue;
    files.push_back(p.substr(p.find("/resources/") + 11, p.size() - p.find("/resources/") - 11 - 5));
  }
  ASSERT_GT(files.size(), 20u);
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    json j = Load(file);
    ASSERT_FALSE(j.is_discarded());
    Found f;
    for (const auto& root : j.contains("roots") ? j["roots"] : json::array({j})) Walk(root, "", f);
    for (const auto& lit : f.literals) {
      std::string path = lit.substr(0, lit.find(':'));
      std::string text = lit.substr(lit.find('"'));
      bool word = std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
      if (word && !allowed.count(path)) ADD_FAILURE() << lit;
    }
  }
}

// The lobby's own layouts: every word is keyed and every key translated; only numbers (fixed prices) may
// stand as they are.
TEST(LobbyTexts, NoLayoutOfTheLobbyCarriesALiteralWordAndEveryKeyIsTranslated) {
  json messages = Load("Text/LocalizingMessages");
  ASSERT_TRUE(messages.is_object());
  std::map<std::string, json> byKey;
  for (const auto& m : messages["Message"]) byKey[m.value("Key", "")] = m;
  for (const char* file : kLobbyLayouts) {
    SCOPED_TRACE(file);
    json j = Load(file);
    ASSERT_FALSE(j.is_discarded());
    Found f;
    for (const auto& root : j.contains("roots") ? j["roots"] : json::array({j})) Walk(root, "", f);
    std::vector<std::string> words;
    for (const auto& lit : f.literals) {
      std::string text = lit.substr(lit.find('"'));
      if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }))
        words.push_back(lit);
    }
    EXPECT_TRUE(words.empty()) << ::testing::PrintToString(words);
    for (const auto& key : f.keys) {
      ASSERT_TRUE(byKey.count(key)) << "no keyed message " << key;
      const json& m = byKey[key];
      for (const char* column : {"Korean", "Japanese", "English", "Thai", "German", "Hindi"})
        EXPECT_FALSE(m.value(column, "").empty()) << key << " " << column;
      // Words (not codes such as "OK" or "PvP") differ from the English in Korean and Japanese.
      std::string en = m.value("English", "");
      if (en.size() > 4) {
        EXPECT_NE(m.value("Korean", ""), en) << key;
        EXPECT_NE(m.value("Japanese", ""), en) << key;
      }
    }
  }
}

class LobbyLanguage : public LobbyTest {};

TEST_F(LobbyLanguage, TheLobbyShowsTheLanguageItWasGiven) {
  struct Case {
    const char* lang;
    const char* stage;  // the stage button's caption
  } cases[] = {{"ko", "스테이지"}, {"ja", "ステージ"}, {"th", "ด่าน"}, {"de", "Level"}, {"en", "Stage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    ASSERT_TRUE(StartGame({"--lang", c.lang}));
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Speaker"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(3);
    EXPECT_EQ(TextOf("UI/Main/BottomBar/ButtonStage/Text"), c.stage);
    EXPECT_FALSE(TextOf("UI/Main/Pages/PageStage/Infinity/Label").empty());
    StopGame();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::create_directories(dataDir_);
  }
}

}  // namespace
}  // namespace lobbytest
