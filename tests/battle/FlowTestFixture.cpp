/*
 * Keeps one engine for the whole test process and gives each test fresh fake services and the Main
 * scene. SetUp installs the fakes before GameStartup::Init, so start-up code already finds them.
 * The scene helpers build on one another: StartStage uses LoadScene and RunUntilScene, while Press
 * and PopupShown look objects up through Find. Cloud and ruby-spending replies go through the
 * main-thread queue, which TearDown empties before it clears the link.
 */
#include "tests/battle/FlowTestFixture.h"

#include <unistd.h>

#include "app/LobbySetup.h"
#include "app/OnlineLobbySetup.h"
#include "app/ShopSetup.h"
#include "battle/BattleLayouts.h"
#include "battle/board/Player.h"
#include "core/CoreLayouts.h"
#include "core/CoreOnlineLink.h"
#include "core/GameStartup.h"
#include "core/ScenePath.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/platform/Adverts.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "shop/ConsentLayouts.h"
#include "shop/MoreLayouts.h"
#include "turrets/TurretKindFactory.h"

namespace flowtest {

namespace fs = std::filesystem;

void FlowTest::SetUpTestSuite() {
  // This runs once for each suite built on the fixture, so a later suite in the same process keeps
  // the engine already made.
  if (!eng::Engine::Get().initialized()) {
    eng::EngineConfig cfg;
    cfg.logToFile = false;
    cfg.seedSet = true;
    cfg.seed = 11;
    // The process id keeps test programs running side by side out of each other's saves. The
    // folder is emptied first because ids are reused.
    fs::path data = fs::temp_directory_path() / ("td-flow-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    cfg.data = data.string();
    eng::Engine::Get().Init(cfg);
  }
  TurretKindFactory::InstallForBattles();
  // Kept apart from the engine check, so the layouts are still registered once if something else
  // initialised the engine.
  static bool registered = false;
  if (!registered) {
    RegisterCoreLayouts();
    RegisterBattleLayouts();
    // The lobby scene with every reader the game registers for it: its pages, the shop and the boxes.
    LobbySetup::RegisterLayouts();
    OnlineLobbySetup::RegisterLayouts();
    ShopSetup::RegisterLayouts();
    // The first-run gates and the cross-promotion that the start-up routing opens.
    RegisterConsentLayouts();
    RegisterMoreLayouts();
    eng::Layout::InstallSceneLoader();
    registered = true;
  }
}

void FlowTest::SetUp() {
  eng::SceneManager::asyncFrames = 2;
  eng::Adverts::Get().Reset();
  auto& l = CoreOnlineLink::Get();
  l.callCloudFunction = [this](const std::string& f, const std::vector<std::string>& a, bool,
                               CoreOnlineLink::CloudDone done) {
    // Recorded at the call itself, so a test can see the post before its reply has run.
    posted_.push_back({f, a});
    // The reply is always a success. It holds a copy of done because the parameter is gone by the
    // time the queue runs.
    eng::MainThread::Post([done] {
      nlohmann::json ok = {{"error", false}};
      done(&ok, nullptr);
    });
  };
  l.getRuby = [this] { return ruby_; };
  l.useRuby = [this](const std::string& name, int value, std::function<void()> ok,
                     std::function<void(const std::string&)>) {
    // The spend is recorded now, but the balance falls only when the queued reply runs, just
    // before ok. Nothing compares price and balance, so a test sets ruby_ high enough: 1000 less
    // 200 leaves 800.
    spends_.emplace_back(name, value);
    eng::MainThread::Post([this, value, ok] {
      ruby_ -= value;
      ok();
    });
  };
  l.addRuby = [this](const std::string&, int value) { ruby_ += value; };
  l.languageCode = [] { return std::string("en"); };
  GameStartup::Init();
  LoadScene("Main");
}

void FlowTest::TearDown() {
  // The replies posted above hold this fixture: they run now, while it still exists, and not in the
  // next test's first frames.
  eng::MainThread::Drain();
  CoreOnlineLink::Reset();
}

std::string FlowTest::ActiveScene() const {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  // With no active scene the name is empty, so waiting for a named scene simply goes on.
  return s ? s->name() : "";
}

bool FlowTest::RunUntilScene(const std::string& name, int maxFrames) {
  return eng::Engine::Get().RunUntil([&] { return ActiveScene() == name; }, maxFrames);
}

bool FlowTest::LoadScene(const std::string& name, int maxFrames) {
  UIManager::Instance()->changeScene(name);
  // Only the name is compared, so this cannot tell a fresh load from a scene of that name that was
  // already active.
  return RunUntilScene(name, maxFrames);
}

eng::GameObject* FlowTest::Find(const std::string& path) const { return ScenePath::Find(path); }

bool FlowTest::Press(const std::string& path) {
  eng::GameObject* go = Find(path);
  Button_Script* b = go ? go->GetComponent<Button_Script>() : nullptr;
  // A missing object, one without a button, a hidden one and a disabled one all give false. True
  // says only that the click was delivered, not that its action succeeded.
  if (!b || !go->activeInHierarchy() || b->isDisable) return false;
  b->ButtonClick();
  return true;
}

eng::GameObject* FlowTest::Popup(const std::string& name) const { return Find("UI/UIPopup/" + name); }

bool FlowTest::PopupShown(const std::string& name) const {
  eng::GameObject* p = Popup(name);
  // A closed popup can still exist, so finding the object is not enough.
  return p && p->activeInHierarchy();
}

Game* FlowTest::StartStage(int stage) {
  GameManager* gm = GameManager::Instance();
  // Mode, stage and next scene are set before the loading scene starts, since it leads on to
  // NextSceneName.
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = stage;
  gm->NextSceneName = "Game";
  if (!LoadScene("Loading") || !RunUntilScene("Game", 400)) return nullptr;
  Game* g = Game::Instance();
  if (!g) return nullptr;
  // The player is tested first because the Game can exist before it. The result is not checked:
  // after 600 frames g is returned even if its side does not play yet.
  eng::Engine::Get().RunUntil([&] { return g->mMyPlayer && g->mMyPlayer->isPlaying(); }, 600);
  return g;
}

}  // namespace flowtest
