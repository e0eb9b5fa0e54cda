#include "bench/battle/BenchGame.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/BattleLayouts.h"
#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "core/CoreLayouts.h"
#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "turrets/TurretKindFactory.h"

namespace benchgame {

namespace {

namespace fs = std::filesystem;

bool SceneIs(const std::string& name) {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  return s && s->name() == name;
}

bool gameStarted = false;

}  // namespace

bool StartGame(bool headless, const char** why) {
  static const char* failure = nullptr;
  if (gameStarted || failure) {
    if (why) *why = failure;
    return gameStarted;
  }
  auto fail = [&](const char* what) {
    failure = what;
    if (why) *why = what;
    return false;
  };
  // The engine of an earlier benchmark in this program runs without the game's start-up.
  if (eng::Engine::Get().initialized()) eng::Engine::Get().Shutdown();
  eng::EngineConfig cfg;
  cfg.headless = headless;
  cfg.logToFile = false;
  cfg.seedSet = true;
  cfg.seed = 4;
  fs::path data = fs::temp_directory_path() / ("td-frame-bench-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  cfg.data = data.string();
  if (!eng::Engine::Get().Init(cfg)) return fail(headless ? "the engine did not start" : "the window did not open");
  TurretKindFactory::InstallForBattles();
  eng::Log::SetStderr(false);
  RegisterCoreLayouts();
  RegisterBattleLayouts();
  eng::Layout::InstallSceneLoader();
  auto& l = CoreOnlineLink::Get();
  l.callCloudFunction = [](const std::string&, const std::vector<std::string>&, bool, CoreOnlineLink::CloudDone done) {
    eng::MainThread::Post([done] {
      nlohmann::json ok = {{"error", false}};
      done(&ok, nullptr);
    });
  };
  l.languageCode = [] { return std::string("en"); };
  GameStartup::Init();
  UIManager::Instance()->changeScene("Main");
  if (!eng::Engine::Get().RunUntil([] { return SceneIs("Main"); }, 60)) return fail("the main scene did not load");
  gameStarted = true;
  return true;
}

namespace {

// A stage past the tutorial, through the loading scene, until the player's side plays.
Game* StartStage(int stage) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = stage;
  gm->NextSceneName = "Game";
  UIManager::Instance()->changeScene("Loading");
  // From a finished battle the old "Game" scene is still the active one for a few frames.
  if (!eng::Engine::Get().RunUntil([] { return SceneIs("Loading"); }, 120)) return nullptr;
  if (!eng::Engine::Get().RunUntil([] { return SceneIs("Game"); }, 600)) return nullptr;
  eng::Handle<Game> g(Game::Instance());
  auto playing = [&g] { return g && g->mMyPlayer && g->mMyPlayer->isPlaying(); };
  eng::Engine::Get().RunUntil(playing, 900);
  return playing() ? g.get() : nullptr;
}

eng::Handle<Board> gBoard;
eng::Handle<Player> gPlayer;

}  // namespace

Board* Playing() {
  Player* p = gPlayer.get();
  return p && p->isPlaying() ? gBoard.get() : nullptr;
}

// The battle is set up once and kept while it plays: the benchmark library calls the function
// more than once, and each trip through the loading scene costs seconds.
Board* PopulatedStage() {
  if (Board* b = Playing()) return b;
  if (!gameStarted) return nullptr;
  Game* g = StartStage(5);
  Board* b = g ? g->mMyPlayer->_gameBoard.get() : nullptr;
  if (!b || b->listMove.size() < 4) return nullptr;
  // Monsters that never die, spread along the path; the warp sends the ones at the goal round
  // again, so the battle neither ends nor thins out while it is measured.
  int len = static_cast<int>(b->listMove.size());
  for (int i = 0; i < 100; ++i) {
    b->CreateMonster(650, false, i, 0, -1, 0);
    if (Monster* m = b->listMonster.back().get()) m->SetConnetSetting(1 + (i * (len - 3)) / 100, 0.5f, 2000000000);
  }
  b->isWarp = true;
  eng::Engine::Get().RunFrames(120);  // pools and picture caches up to their steady size
  gBoard = b;
  gPlayer = g->mMyPlayer;
  return Playing();
}

}  // namespace benchgame
