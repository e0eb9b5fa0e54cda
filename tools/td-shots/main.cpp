// td-shots OUT_DIR [LANGUAGE]: plays the game in its window with td's own start-up and writes one picture per scene,
// page and popup that a player reaches: a fresh player's first run (start-up, sign-in with a refused
// name, the tutorial stage), then the lobby of a player with progress. Beside the pictures, shots.json
// names each and counts the characters no font could draw on it.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/UiSetup.h"
#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Backend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/PlayFabManager.h"

namespace fs = std::filesystem;

namespace {

struct Tour {
  fs::path out;
  nlohmann::json index = nlohmann::json::array();
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool want = false, taken = false;
  int failures = 0;

  std::string Scene() const {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  eng::GameObject* Find(const std::string& path) const {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    if (!s) return nullptr;
    size_t slash = path.find('/');
    eng::GameObject* root = s->FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
  }
  bool Active(const std::string& path) const {
    auto* go = Find(path);
    return go && go->activeInHierarchy();
  }
  bool Until(const std::function<bool()>& cond, int frames) { return eng::Engine::Get().RunUntil(cond, frames); }
  bool UntilScene(const std::string& name, int frames = 900) {
    bool ok = Until([&] { return Scene() == name; }, frames);
    if (!ok) Fail("scene " + name + " was not reached");
    return ok;
  }
  void Frames(int n) { eng::Engine::Get().RunFrames(n); }
  void Fail(const std::string& what) {
    ++failures;
    std::fprintf(stderr, "td-shots: %s\n", what.c_str());
  }
  bool Press(const std::string& path) {
    auto* go = Find(path);
    if (!go || !go->activeInHierarchy()) {
      Fail("no button at " + path);
      return false;
    }
    if (auto* b = go->GetComponent<Button_Script>()) {
      b->ButtonClick();
    } else if (auto* e = go->GetComponent<eng::Button>()) {
      e->Press();
    } else {
      Fail("no button at " + path);
      return false;
    }
    return true;
  }
  void Type(const std::string& path, const std::string& text) {
    auto* go = Find(path);
    if (auto* f = go ? go->GetComponent<eng::InputField>() : nullptr)
      f->set_text(text);
    else
      Fail("no input field at " + path);
  }
  void Popup(const std::string& name) {
    UIManager::Instance()->showPopup(name, 0, false);
    Frames(20);
  }
  void ClosePopups() {
    UIManager::Instance()->closeAllPopup();
    Frames(2);
  }
  // Characters that no font of their text's chain can show, over every text on the screen.
  int MissingGlyphs() {
    int missing = 0;
    for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
      if (!s) continue;
      for (auto& root : s->roots())
        for (auto* t : root->GetComponentsInChildren<eng::Text>(false))
          if (t->enabled() && !t->text().empty()) missing += t->CurrentLayout().missingGlyphs;
    }
    return missing;
  }
  void Shot(const std::string& name) {
    want = true;
    taken = false;
    Frames(2);
    want = false;
    if (!taken) {
      Fail("no frame was drawn for " + name);
      return;
    }
    std::string file = name + ".png";
    if (!stbi_write_png((out / file).string().c_str(), w, h, 4, rgba.data(), w * 4)) {
      Fail("cannot write " + file);
      return;
    }
    index.push_back({{"file", file}, {"scene", Scene()}, {"missingGlyphs", MissingGlyphs()}});
    std::printf("td-shots: %s\n", file.c_str());
  }
};

bool Start(const fs::path& data, const std::vector<std::string>& extra, Tour& tour) {
  eng::EngineConfig cfg;
  cfg.headless = false;
  cfg.seedSet = true;
  cfg.seed = 5;
  cfg.data = data.string();
  if (!eng::Engine::Get().Init(cfg)) return false;
  std::vector<std::string> args = {"td-shots"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  eng::CommandLine cl;
  GameSetup::Declare(cl);
  UiSetup::Declare(cl);
  std::string error;
  if (!cl.Parse(static_cast<int>(argv.size()), argv.data()) || !UiSetup::Start(cl, error) ||
      !GameSetup::Start(cl, error)) {
    std::fprintf(stderr, "td-shots: %s\n", error.empty() ? cl.error().c_str() : error.c_str());
    return false;
  }
  UiSetup::AfterGameStart(cl);
  eng::Renderer* r = eng::Engine::Get().renderer();
  if (!r) return false;
  r->beforePresent = [&tour](eng::Renderer& rr) {
    if (tour.want && !tour.taken) tour.taken = rr.ReadPixels(tour.rgba, tour.w, tour.h);
  };
  eng::SceneManager::LoadScene("Preload");
  return true;
}

// The agreement scene of a Korean first run: untouched, both ticked, then on.
void Agreement(Tour& t) {
  if (!t.Until([&] { return t.Scene() == "AgreeScene" || t.Scene() == "Login"; }, 600) || t.Scene() != "AgreeScene")
    return;
  t.Frames(20);
  t.Shot("01a-agree");
  t.Press("UI/Screen/Use/Box");
  t.Press("UI/Screen/Info/Box");
  t.Frames(2);
  t.Shot("01b-agree-ticked");
  t.Press("UI/Screen/ButtonStart");
}

// Stage 1's lesson: each panel as the player meets it, then the help pages.
void Lesson(Tour& t) {
  auto panel = [&](int n, double seconds) {
    std::string path = "UI/Tutorial/Step" + std::to_string(n);
    if (!t.Until([&] { return t.Active(path); }, static_cast<int>(seconds * 60) + 30)) {
      t.Fail("lesson panel " + std::to_string(n) + " never came");
      return false;
    }
    t.Frames(3);
    t.Shot("06" + std::string(1, static_cast<char>('a' + n - 1)) + "-game-lesson-" + std::to_string(n));
    return true;
  };
  if (!panel(1, 7)) return;
  t.Press("UI/Tutorial/Step1/Button_O_Step1");
  if (!panel(2, 1)) return;
  t.Press("UI/Tutorial/Layer2/ButtonRandom");
  t.Press("UI/Tutorial/Layer2/ButtonRandom");
  if (!panel(3, 4)) return;
  t.Press("UI/Tutorial/Step3/Button_O_Step3");
  if (!panel(4, 1)) return;
  t.Press("UI/Tutorial/Step4/Button_O_Step4");
  if (!panel(5, 7)) return;
  t.Press("UI/Tutorial/Layer5/ButtonSpUp3");
  if (!panel(6, 1)) return;
  t.Press("UI/Tutorial/Step6/Button_O_Step6");
  if (!panel(7, 1)) return;
  t.Frames(20);
  t.Shot("06h-game-lesson-hand");
  t.Popup("TutorialPopup");
  t.Shot("08-popup-help");
  t.Press("UI/UIPopup/TutorialPopup/Panel/Button_Next");
  t.Frames(2);
  t.Shot("08b-popup-help-page2");
  t.ClosePopups();
}

// The daily quests, from the main screen's quest button, with some reached and one claimed.
void Quests(Tour& t) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->Save_ClearQuest(1, 3);
  pi->Save_ClearQuest(2, 4);
  pi->Save_ClearQuest(3, 5);
  pi->Save_StateQuest(3, 2);
  t.Press("UI/Main/TopBar/ButtonQuest");
  t.Frames(20);
  t.Shot("34-popup-quests");
  t.ClosePopups();
}

// The attendance calendar from the social menu, before and after the day's claim.
void Attendance(Tour& t) {
  t.Press("UI/Main/TopBar/ButtonGame");
  t.Frames(5);
  t.Press("UI/UIPopup/SocalPopup/Panel/ButtonStepReward");
  t.Frames(20);
  t.Shot("35-popup-attendance");
  t.Press("UI/UIPopup/AttendanceStepPopup/Panel/Box0");
  t.Until([] { return false; }, 90);
  t.Shot("36-popup-attendance-claimed");
  t.ClosePopups();
}

// The consent scene and the options menu's consent popup.
void Consent(Tour& t) {
  t.Popup("GdprPopup");
  t.Shot("31-popup-consent");
  t.Press("UI/UIPopup/GdprPopup/Panel/First/ButtonNext");
  t.Frames(2);
  t.Shot("32-popup-consent-withdraw");
  t.ClosePopups();
  UIManager::Instance()->changeScene("GdprScene");
  if (!t.UntilScene("GdprScene")) return;
  t.Frames(20);
  t.Shot("33-consent");
}

void FirstRun(Tour& t) {
  t.Frames(10);
  t.Shot("01-preload");
  Agreement(t);
  if (!t.UntilScene("Login")) return;
  t.Frames(30);
  t.Shot("02-login-signin");
  t.Press("UI/Screen/TapSignin/ButtonSignin");
  t.Frames(2);
  t.Shot("03-login-loading");
  if (!t.Until([&] { return t.Active("UI/Screen/TapNickName"); }, 600)) return t.Fail("no nickname tab");
  t.Frames(10);
  t.Shot("04-login-nickname");
  t.Type("UI/Screen/TapNickName/Input", "ab");
  t.Press("UI/Screen/TapNickName/ButtonNickname");
  t.Frames(5);
  t.Shot("05-login-error");
  t.Press("UI/Screen/ErrorMessage/Panel/ButtonErrorMessage");
  t.Type("UI/Screen/TapNickName/Input", "Player1");
  t.Press("UI/Screen/TapNickName/ButtonNickname");
  if (!t.UntilScene("Game", 1200)) return;
  t.Frames(120);
  t.Shot("06-game-tutorial-stage");
  Lesson(t);
  t.Popup("PausePopup");
  t.Frames(60);
  t.Shot("07-game-pause");
  t.ClosePopups();
}

void Lobby(Tour& t) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(3);
  pi->set_ClearLevel(37);
  for (int s = 0; s < 36; ++s) pi->SetClearGradle(s, 1 + s % 3);
  pi->set_StageStar(5);
  pi->AddCoin(12500);
  GameManager::Instance()->MainPageIndex = 2;
  UIManager::Instance()->changeScene("Main");
  if (!t.UntilScene("Main")) return;
  t.Frames(90);
  t.Shot("10-main-stage");
  const char* pages[][2] = {{"ButtonShop", "11-main-shop"},
                            {"ButtonTurret", "12-main-deck"},
                            {"ButtonBattle", "13-main-pvp"},
                            {"ButtonRank", "14-main-rank"}};
  for (auto& p : pages) {
    t.Press(std::string("UI/Main/BottomBar/") + p[0]);
    t.Frames(80);
    t.Shot(p[1]);
  }
  t.Press("UI/Main/BottomBar/ButtonStage");
  t.Frames(80);
  GameManager* gm = GameManager::Instance();
  const char* kinds[] = {"20-popup-message-rubies", "21-popup-message-reward", "22-popup-message-coins",
                         "23-popup-message-items", "24-popup-message-notice"};
  for (int k = 0; k < 5; ++k) {
    gm->MessegeBoxType = k;
    gm->UUID_Reward_Ruby = k == 1 ? 100 : 0;
    gm->NotificationMessage =
        PlayFabManager::Instance ? PlayFabManager::Instance->GetLocalization(k == 3 ? 81 : 78) : "";
    t.Popup("MessageBoxPopup");
    t.Shot(kinds[k]);
    t.ClosePopups();
  }
  const char* popups[][2] = {{"QuitPopup", "25-popup-quit"},
                             {"NotificationPopup", "26-popup-notification"},
                             {"ErrorMessagePopup", "27-popup-error"},
                             {"SocalPopup", "28-popup-social"},
                             {"AccountDeletePopup", "29-popup-account-delete"},
                             {"JoinAccountDeletePopup", "30-popup-account-delete-pending"}};
  for (auto& p : popups) {
    t.Popup(p[0]);
    t.Shot(p[1]);
    t.ClosePopups();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: td-shots OUT_DIR [LANGUAGE]\n");
    return 2;
  }
  std::string lang = argc == 3 ? argv[2] : "en";
  Tour tour;
  tour.out = argv[1];
  std::error_code ec;
  fs::create_directories(tour.out, ec);
  fs::path data = tour.out / "data";
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  if (!Start(data, {"--lang", lang}, tour)) return 1;
  FirstRun(tour);
  Lobby(tour);
  Quests(tour);
  Attendance(tour);
  Consent(tour);
  eng::Engine::Get().Shutdown();
  fs::remove_all(data, ec);
  std::ofstream(tour.out / "shots.json") << tour.index.dump(1) << "\n";
  std::printf("td-shots: %zu pictures in %s\n", tour.index.size(), tour.out.string().c_str());
  return tour.failures == 0 ? 0 : 1;
}
