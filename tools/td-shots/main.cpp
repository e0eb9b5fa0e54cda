// td-shots OUT_DIR [LANGUAGE]: plays the game in its window with td's own start-up and writes one picture per scene,
// page and popup that a player reaches: a fresh player's first run (start-up, sign-in with a refused
// name, the tutorial stage), then, in a second run of the game, the lobby of a returning player with
// progress whose data folder is made from the fixture folder progress-player/, and a third run of that
// player with the cross-promotion catalogue served on 127.0.0.1. Beside the pictures,
// shots.json names each and counts the characters no font could draw on it.
//
// The fixture folder holds what a player's data folder holds, in readable form: prefs.json and
// gameservices-identity.json are copied as they are; record.json (the progress record, members left out
// keep a fresh record's values) is stored through the game's own save writer; account.json names the
// player's account on the folder's backend and the best scores it posted to the leaderboards.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/UiSetup.h"
#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "core/Button_Script.h"
#include "core/CSaveGame.h"
#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/ScenePath.h"
#include "core/UIManager.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/core/HeapSettings.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/DataDir.h"
#include "engine/render/Backend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GameRestart.h"
#include "lobby/LobbyLinks.h"
#include "lobby/ScreenMain.h"
#include "online/BackendClient.h"
#include "online/BackendTransport.h"
#include "online/InProcessBackendTransport.h"
#include "online/OnlineCoreLink.h"
#include "online/PlayFabManager.h"
#include "online/PlayfabModule_PingChecker.h"
#include "server/backend/Backend.h"
#include "tools/more-server/CatalogueServer.h"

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
  eng::GameObject* Find(const std::string& path) const { return ScenePath::Find(path); }
  bool Active(const std::string& path) const { return ScenePath::Shown(path); }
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

// The PvP profile from the player panel with a record and a claimed tier, its rename panel, the ranking
// page's help on both tabs and the position reward popup.
void RankProfile(Tour& t) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->set_Leader_PvpWinCnt(12);
  pi->set_Leader_PvpLoseCnt(8);
  pi->SaveRankQuest(0, 3);
  t.Press("UI/Main/Pages/PageStage/Header/UserInfo");
  t.Frames(80);
  t.Shot("37-popup-rank-profile");
  t.Press("UI/UIPopup/UserRankPopup/Panel/ButtonChangeID");
  t.Type("UI/UIPopup/UserRankPopup/ChangeID/Box/Input", "Champion");
  t.Frames(5);
  t.Shot("38-popup-rank-rename");
  t.ClosePopups();
  t.Press("UI/Main/BottomBar/ButtonRank");
  t.Frames(80);
  t.Press("UI/Main/Pages/PageRank/Tabs/ButtonToolTip");
  t.Frames(20);
  t.Shot("39a-popup-rank-help");
  t.Press("UI/UIPopup/RankToolTipPopup/Panel/ButtonReward");
  t.Frames(2);
  t.Shot("39b-popup-rank-help-rewards");
  t.ClosePopups();
  GameManager::Instance()->myLeaderBoardRank = 27;
  t.Popup("RankRewardPopup");
  t.Shot("39c-popup-rank-position");
  t.ClosePopups();
  GameManager::Instance()->myLeaderBoardRank = -1;
  t.Press("UI/Main/BottomBar/ButtonStage");
  t.Frames(80);
}

// The consent scene and the options menu's consent popup.
void Consent(Tour& t) {
  t.Popup("GdprPopup");
  t.Shot("37-popup-consent");
  t.Press("UI/UIPopup/GdprPopup/Panel/First/ButtonNext");
  t.Frames(2);
  t.Shot("38-popup-consent-withdraw");
  t.ClosePopups();
  UIManager::Instance()->changeScene("GdprScene");
  if (!t.UntilScene("GdprScene")) return;
  t.Frames(20);
  t.Shot("39-consent");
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

std::optional<nlohmann::json> ReadJson(const fs::path& file, Tour& t) {
  std::ifstream in(file);
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    t.Fail("the fixture file " + file.string() + " is not a JSON object");
    return std::nullopt;
  }
  return j;
}

// Makes a data folder from the fixture folder.
bool InstallPlayer(const fs::path& fixture, const fs::path& data, Tour& t) {
  std::error_code ec;
  for (const char* file : {"prefs.json", eng::GameServices::kIdentityFile}) {
    fs::copy_file(fixture / file, data / file, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      t.Fail("cannot copy the fixture's " + std::string(file) + ": " + ec.message());
      return false;
    }
  }
  auto record = ReadJson(fixture / "record.json", t);
  auto account = ReadJson(fixture / "account.json", t);
  auto identity = ReadJson(fixture / eng::GameServices::kIdentityFile, t);
  if (!record || !account || !identity) return false;
  eng::DataDir::Set(data.string());
  int bad = 0;
  auto save = CSaveGame::FromString(record->dump(), &bad);
  if (!save || bad > 0) {
    t.Fail("the fixture's record.json does not read as a progress record");
    return false;
  }
  // A list shorter or longer than the game writes would be brought into range (with a warning) on every
  // start, so the fixture keeps the lengths of a record the game writes.
  nlohmann::json written = nlohmann::json::parse(save->ToString(), nullptr, false);
  for (const auto& [key, v] : record->items()) {
    if (!v.is_array() || !written.contains(key) || written[key].size() == v.size()) continue;
    t.Fail("the fixture's record.json has " + std::to_string(v.size()) + " entries in " + key + ", the game writes " +
           std::to_string(written[key].size()));
    return false;
  }
  if (!save->SaveToDisk()) {
    t.Fail("the fixture's record could not be stored");
    return false;
  }
  // The account exists on the player's backend with its name, as after an earlier run.
  auto backend =
      InProcessBackendTransport::Open(eng::DataDir::File("backend.db"), eng::Resources::root() + "/TitleData");
  backend::Backend* service = backend ? backend->service() : nullptr;
  if (!service) {
    t.Fail("the fixture's backend could not be opened");
    return false;
  }
  backend::Response login = service->Handle(backend::Request{
      backend::api::kSignIn, "", "",
      nlohmann::json{{"account", identity->value("id", "")}, {"secret", identity->value("secret", "")}}});
  if (!login.ok()) {
    t.Fail("the fixture's account could not sign in: " + login.body.dump());
    return false;
  }
  backend::Response named =
      service->Handle(backend::Request{backend::api::kSetDisplayName, login.body.value("ticket", ""), "",
                                       nlohmann::json{{"name", account->value("displayName", "")}}});
  if (!named.ok()) {
    t.Fail("the fixture's account could not be named: " + named.body.dump());
    return false;
  }
  // The scores the earlier runs posted, so the ranking page lists the player on those boards.
  const std::map<std::string, std::string> posts = {{"TotalRank", "PostToTotalLeaderboard"},
                                                    {"PvpRank", "PostToPvpLeaderboard"},
                                                    {"InfinityRank", "PostToInfinityLeaderboard"}};
  const nlohmann::json scores = account->value("scores", nlohmann::json::object());
  for (const auto& [board, entry] : scores.items()) {
    if (!posts.count(board) || !entry.is_object()) {
      t.Fail("the fixture's account.json names no leaderboard " + board);
      return false;
    }
    nlohmann::json call{
        {"function", posts.at(board)},
        {"argument", {{"arg1", std::to_string(entry.value("score", 0))}, {"arg2", entry.value("meta", "")}}},
        {"logEvent", false}};
    backend::Response posted =
        service->Handle(backend::Request{backend::api::kCallFunction, login.body.value("ticket", ""), "", call});
    if (!posted.ok() || posted.body.value("result", nlohmann::json::object()).value("error", true)) {
      t.Fail("the fixture's " + board + " score could not be posted: " + posted.body.dump());
      return false;
    }
  }
  return true;
}

void Lobby(Tour& t) {
  // A returning player: the game signs in by itself and opens the lobby on the last page.
  if (!t.UntilScene("Login")) return;
  if (!t.UntilScene("Main", 1200)) return;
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

// The lobby's online parts: the PvP page with a box in every state, the mailbox, the options menu and the
// watchdog's exit notice.
void OnlineLobby(Tour& t) {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!t.UntilScene("Main")) return;
  // Empty, locked bronze, locked gold and a ready silver box.
  pi->SaveBattleBoxSlots(0, -1);
  pi->SaveBattleBoxSlots(1, 0);
  pi->SaveBattleBoxTime(1, 3 * 3600 + 125);
  pi->SaveBattleBoxSlots(2, 2);
  pi->SaveBattleBoxTime(2, 36000);
  pi->SaveBattleBoxSlots(3, 1);
  pi->SaveBattleBoxTime(3, -1);
  t.Press("UI/Main/BottomBar/ButtonBattle");
  t.Frames(80);
  t.Shot("15-main-pvp-boxes");
  t.Press("UI/Main/BottomBar/ButtonStage");
  t.Frames(60);
  if (auto* pm = PlayFabManager::Instance) {
    // The mail a player with progress has: the shot shows the list, not a backend road.
    auto& box = pm->Progress.listMailData;
    box.clear();
    int now = pm->UnixTimeStamp();
    box.push_back({101, 4, 3, "RB", 500, now + 90000});
    box.push_back({102, 9, 12, "RB", 300, now + 7199});
    box.push_back({103, 1, 0, "RB", 50, now + 3599});
    box.push_back({104, 1, 0, "RB", 20, now + 600000});
  }
  t.Popup("MailPopup");
  t.Shot("31-popup-mail");
  t.ClosePopups();
  if (auto* pm = PlayFabManager::Instance) pm->Progress.listMailData.clear();
  t.Popup("SlidePopup");
  t.Shot("32-popup-options");
  t.ClosePopups();
  gm->PlayfabOutType = PlayfabModule_PingChecker::ERROR_OVERLAB;
  t.Popup("PlayfabOutPopup");
  t.Frames(10);
  t.Shot("33-popup-forced-exit");
  t.ClosePopups();
}

// A stage battle whose board holds the tile auras among shooters, so the attack, speed and
// double buff icons all show, with the snow overlay of the snow mode over it.
void TileBuffs(Tour& t) {
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = 12;
  UIManager::Instance()->changeScene("Game");
  if (!t.UntilScene("Game", 1200)) return;
  Board* b = nullptr;
  if (!t.Until(
          [&] {
            Game* g = Game::Instance();
            b = g ? g->mMyBoard.get() : nullptr;
            return b && b->mPlayer && b->mPlayer->isPlaying();
          },
          900))
    return t.Fail("the stage battle did not start");
  const int pattern[] = {14, 1, 2, 15, 3, 28, 1, 2, 14, 3, 15, 28, 54};
  size_t next = 0;
  int slot0 = (*b->_trtIdxs)[0];
  for (auto& h : b->GetTiles()) {
    Tile* tile = h.get();
    if (!tile || !tile->isUse || !tile->isEmpty() || next >= std::size(pattern)) continue;
    (*b->_trtIdxs)[0] = pattern[next++] - 1;
    BoardTurret* turret = b->CreateTurret(0);
    if (turret) b->PutTurret(turret, tile->index.x, tile->index.y, false);
  }
  (*b->_trtIdxs)[0] = slot0;
  b->SetSnowActive(true);
  t.Frames(20);
  t.Shot("70-game-tile-buffs");
}

// The shop page section by section, the limited offer's layouts, a sold-out offer, the daily shop after its
// re-roll, and the store's confirm panel.
void Shop(Tour& t) {
  PlayerInfo* pi = PlayerInfo::Instance();
  const std::string content = "UI/Main/Pages/PageShop/List/Content";
  auto scrollTo = [&](float y) {
    if (auto* rt = eng::RectTransform::Of(t.Find(content))) rt->set_anchoredPosition({0, y});
    t.Frames(3);
  };
  t.Press("UI/Main/BottomBar/ButtonShop");
  t.Frames(80);
  pi->set_LimitPackIndex(0);
  pi->set_IsBuyLimitPack(false);
  t.Frames(3);
  t.Shot("40-shop-top");
  const float sections[] = {880, 1500, 1900};
  const char* names[] = {"41-shop-boxes-items", "42-shop-gold-rubies", "43-shop-rubies"};
  for (int i = 0; i < 3; ++i) {
    scrollTo(sections[i]);
    t.Shot(names[i]);
  }
  scrollTo(0);
  const int offers[] = {3, 11};
  const char* offerShots[] = {"44-shop-offer-rubies-gold", "45-shop-offer-rubies-box"};
  for (int i = 0; i < 2; ++i) {
    pi->set_LimitPackIndex(offers[i]);
    t.Frames(3);
    t.Shot(offerShots[i]);
  }
  pi->set_IsBuyLimitPack(true);
  std::vector<bool> open = pi->IsTodayBoxOpen();
  if (open.size() > 2) open[0] = open[2] = true;
  pi->set_IsTodayBoxOpen(open);
  pi->set_TodayVideoCheck(true);
  t.Frames(3);
  t.Shot("46-shop-sold-out-rerolled");
  pi->set_IsBuyLimitPack(false);
  scrollTo(1900);
  t.Press(content + "/Rubies/ButtonRubyPack2");
  t.Frames(20);
  t.Shot("47-popup-store-confirm");
  t.ClosePopups();
  scrollTo(0);
  // The ruby button of the header jumps to the store's packs.
  t.Press("UI/Main/Pages/PageShop/Header/ButtonRubyCoin");
  t.Frames(5);
  t.Shot("48-shop-ruby-jump");
  scrollTo(0);
}

// The deck page with its collection and detail tab, a box opening and its reveal, and the pack popups.
void DeckAndBoxes(Tour& t) {
  if (t.Scene() != "Main") return t.Fail("the deck and box pictures need the lobby");
  PlayerInfo* pi = PlayerInfo::Instance();
  for (int i : {0, 3, 7, 12, 25, 40, 55}) pi->AddInvenToryTurret(i, 3 + i % 4);
  pi->SetNewTurret(40, true);
  t.Press("UI/Main/BottomBar/ButtonTurret");
  t.Frames(90);
  t.Shot("60-main-deck-collection");
  t.Press("UI/Main/Pages/PageTurret/Decks/DeckSet1/1");
  t.Frames(10);
  t.Shot("61-main-deck-detail");
  t.Press("UI/Main/Pages/PageTurret/Tap2/ButtonT2Close");
  t.Frames(5);
  if (ScreenMain* main = ScreenMain::Instance()) main->OpenBox("Masterpack");
  t.Frames(20);
  t.Shot("62-main-box-opening");
  if (!t.Until([&] { return t.Active("UI/Main/OpenBox/ButtonOk"); }, 900)) t.Fail("the box reveal did not end");
  t.Frames(20);
  t.Shot("63-main-box-reveal");
  t.Press("UI/Main/OpenBox/ButtonOk");
  t.Frames(5);
  GameManager* gm = GameManager::Instance();
  gm->InfoBoxIndex = 101;
  t.Popup("InfoFixedPopup");
  t.Shot("64-popup-info-fixed");
  t.ClosePopups();
  gm->InfoBoxType = 0;
  t.Popup("InfoRandomPopup");
  t.Shot("65-popup-info-random");
  t.ClosePopups();
  gm->InfoBoxType = 1;
  gm->InfoBoxIndex = 30;
  t.Popup("InfoRandomPopup");
  t.Shot("66-popup-info-random-one");
  t.ClosePopups();
  t.Popup("InAppBoxPricePopup");
  t.Shot("67-popup-inapp-box-price");
  t.ClosePopups();
}
// The cross-promotion of a returning player, its catalogue served locally: at start-up, then from the
// lobby's more-games button.
void MoreGames(Tour& t) {
  if (!t.Until([&] { return t.Scene() == "MoreScene" || t.Scene() == "Main"; }, 1500)) {
    t.Fail("neither the promotion nor the lobby was reached");
    return;
  }
  if (t.Scene() == "MoreScene") {
    t.Frames(20);
    t.Shot("80-more-start");
    t.Press("UI/Screen/ButtonStart");
  } else {
    t.Fail("the promotion was not shown at start-up (its catalogue was not ready in time)");
  }
  if (!t.UntilScene("Main", 1500)) return;
  t.Frames(60);
  t.Press("UI/Main/TopBar/ButtonMore");
  if (!t.UntilScene("MoreScene", 120)) return;
  t.Frames(20);
  t.Shot("81-more-lobby");
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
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
  EndGameRun();
  fs::path player = tour.out / "data-player";
  fs::remove_all(player, ec);
  fs::create_directories(player, ec);
  if (InstallPlayer(TD_SHOTS_PLAYER, player, tour) && Start(player, {"--lang", lang}, tour)) {
    Lobby(tour);
    OnlineLobby(tour);
    Quests(tour);
    Attendance(tour);
    RankProfile(tour);
    Shop(tour);
    DeckAndBoxes(tour);
    TileBuffs(tour);
    Consent(tour);
  }
  EndGameRun();
  // A third run of the returning player with a local catalogue server.
  fs::path morePlayer = tour.out / "data-more";
  fs::remove_all(morePlayer, ec);
  fs::create_directories(morePlayer, ec);
  moreserver::CatalogueServer catalogue;
  moreserver::CatalogueServer::Options catalogueOptions;
  catalogueOptions.dir = TD_SHOTS_CATALOGUE;
  std::string catalogueError;
  if (!catalogue.Start(catalogueOptions, catalogueError)) {
    tour.Fail("the catalogue server did not start: " + catalogueError);
  } else if (InstallPlayer(TD_SHOTS_PLAYER, morePlayer, tour) &&
             Start(morePlayer, {"--lang", lang, "--more-server", catalogue.base()}, tour)) {
    MoreGames(tour);
  }
  EndGameRun();
  catalogue.Stop();
  fs::remove_all(morePlayer, ec);
  fs::remove_all(data, ec);
  fs::remove_all(player, ec);
  std::ofstream(tour.out / "shots.json") << tour.index.dump(1) << "\n";
  std::printf("td-shots: %zu pictures in %s\n", tour.index.size(), tour.out.string().c_str());
  return tour.failures == 0 ? 0 : 1;
}
