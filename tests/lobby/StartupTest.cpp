// The start-up of the running game: every manager kept across scenes is placed once and bound, the
// analytics log of a first run holds "FirstEntry", and `td --lang` wins over the process locale.
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/XmlLocalization.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "lobby/KeptManagers.h"
#include "online/CurrencyManager.h"
#include "online/FirebaseManager.h"
#include "shop/VZ/SupportTools.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// A file that can't be opened gives an empty string rather than an error, since the failed stream
// has nothing to insert. Callers therefore learn that a file was written from the texts they
// expect to find in it, not from the texts they expect to be absent.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Walks the roots of the active scene and of the kept scene, and compares type names as text. The
// name must match exactly, so a component of a derived type isn't counted under its base's name.
int CountComponents(const char* type) {
  int n = 0;
  for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
    if (!s) continue;
    for (auto& root : s->roots())
      for (auto* c : root->GetComponentsInChildren<eng::Component>(true))
        if (std::string(c->TypeName()) == type) ++n;
  }
  return n;
}

class Startup : public LobbyTest {};

TEST_F(Startup, EveryKeptManagerIsPlacedOnceAndTheLinksReachThem) {
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  std::vector<std::string> present = KeptManagers::Present();
  for (const char* name : {"PlayFabManager", "CurrencyManager", "FirebaseManager", "SocialManager", "SoundManager",
                           "LocalizingManager", "XmlLocalization", "Adapter"}) {
    // Two separate facts are checked: the name is listed by Present(), and the scenes hold one
    // such component. The list alone would not reveal a second copy.
    EXPECT_NE(std::find(present.begin(), present.end(), name), present.end()) << name;
    EXPECT_EQ(CountComponents(name), 1) << name << " is placed exactly once";
  }
  // Placing again (a second start-up pass, a return to "Preload") adds nothing.
  KeptManagers::Place();
  EXPECT_EQ(CountComponents("CurrencyManager"), 1);
  EXPECT_EQ(CountComponents("FirebaseManager"), 1);
  // The profile's links reach the placed wallet and analytics.
  auto& link = CoreOnlineLink::Get();
  // The links are checked for being set before getRuby is called below, and the assert ends the
  // test if one is missing.
  ASSERT_TRUE(link.getRuby && link.useRuby && link.logEvent);
  EXPECT_EQ(link.getRuby(), CurrencyManager::Instance()->GetRuby());
  ASSERT_NE(FirebaseManager::Instance(), nullptr);
}

TEST_F(Startup, LangOptionWinsOverTheProcessLocale) {
  // Set before StartGame so that the German locale is already in place when the language is
  // chosen. The last argument, 1, replaces any value the variable had.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  ASSERT_TRUE(StartGame({"--lang", "ko"}));
  EXPECT_EQ(VZ::SupportTools::getLanguageCode(), "ko");
  EXPECT_EQ(GameManager::Instance()->myLanguage(), "ko");
  ASSERT_TRUE(XmlLocalization::Instance());
  EXPECT_EQ(XmlLocalization::Instance()->m_GameLanguage, XmlLocalization::Language::ko);
  // A change after start-up has to reach XmlLocalization through the setter alone: no frame is run
  // between this call and the check.
  GameManager::Instance()->set_myLanguage("ja");
  EXPECT_EQ(XmlLocalization::Instance()->m_GameLanguage, XmlLocalization::Language::ja);
  // The environment belongs to the whole process, so the variable would otherwise carry over into
  // later tests.
  unsetenv("LC_ALL");
}

#ifdef TD_PROGRAM
TEST_F(Startup, TdHeadlessOnAFreshFolderPlacesTheManagersAndLogsTheFirstEntry) {
  auto data = dataDir_ / "td";
  // The two locale variables apply to the child process only, and the quotes keep a path with
  // spaces as one argument. Output is discarded, so the checks below work from the files the
  // program leaves in its data folder.
  std::string cmd = "LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 '" + std::string(TD_PROGRAM) +
                    "' --headless --frames 240 --seed 3 --lang ja --data '" + data.string() + "' >/dev/null 2>&1";
  // The call returns once the program has ended, so both files can be read without waiting.
  int status = std::system(cmd.c_str());
  // The value from std::system is a wait status, not an exit code: on Linux an exit code of 1
  // arrives as 256. WEXITSTATUS has a meaning only after WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string log = ReadFile(data / "td.log");
  for (const char* name : {"PlayFabManager", "CurrencyManager", "FirebaseManager", "SocialManager", "SoundManager"})
    EXPECT_NE(log.find(std::string("Kept across scenes: ") + name), std::string::npos) << name;
  EXPECT_NE(log.find("language code : ja"), std::string::npos) << "--lang ja, whatever LANG says";
  EXPECT_EQ(log.find("language code : de"), std::string::npos);
  EXPECT_EQ(log.find("[error] layout"), std::string::npos) << "every layout of the first run reads cleanly";
  std::string analytics = ReadFile(data / "analytics.jsonl");
  EXPECT_NE(analytics.find("\"FirstEntry\""), std::string::npos) << analytics;
}
#endif

}  // namespace
}  // namespace lobbytest
