// The PvP screen in the 720x1280 window: both 7x9 boards are whole on screen and apart, the
// opponent's above the player's own.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/Tile.h"
#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/render/Backend.h"
#include "engine/render/Sprite.h"
#include "tests/battle/FlowTestFixture.h"

namespace {

struct Extent {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// The screen area a board's tiles cover, each tile a square of one tile's length around its centre.
Extent TilesOf(const Board& b) {
  Extent e;
  float half = b.GetOneTileLength() / 2;
  for (int y = 0; y < b._lenY; ++y)
    for (int x = 0; x < b._lenX; ++x) {
      Tile* t = b.GetTile(x, y);
      if (!t) continue;
      auto p = t->transform().position();
      e.left = std::min(e.left, p.x - half);
      e.right = std::max(e.right, p.x + half);
      e.bottom = std::min(e.bottom, p.y - half);
      e.top = std::max(e.top, p.y + half);
    }
  return e;
}

class PvpScreen : public flowtest::FlowTest {
 protected:
  Game* EnterAiMatch() {
    PlayerInfo::Instance()->SetTutorialState(2);
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameManager::GameMode::Pvp;
    gm->AiMode = true;
    gm->PVP_Host = true;
    gm->PvpMyData();
    gm->EnemyData = gm->PvpAiData();
    gm->NextSceneName = "Pvp";
    if (!LoadScene("Loading") || !RunUntilScene("Pvp", 600)) return nullptr;
    eng::Engine::Get().RunFrames(3);
    return Game::Instance();
  }
};

TEST_F(PvpScreen, BothBoardsAreWholeOnScreenAndApartWithTheOpponentAbove) {
  PlayerInfo::Instance()->SetTutorialState(2);
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Pvp;
  gm->AiMode = true;
  gm->PVP_Host = true;
  gm->PvpMyData();
  gm->EnemyData = gm->PvpAiData();
  gm->NextSceneName = "Pvp";
  ASSERT_TRUE(LoadScene("Loading"));
  ASSERT_TRUE(RunUntilScene("Pvp", 600));
  eng::Engine::Get().RunFrames(3);
  Game* g = Game::Instance();
  ASSERT_TRUE(g && g->mMyBoard && g->mEnemyBoard);
  Extent mine = TilesOf(*g->mMyBoard.get()), theirs = TilesOf(*g->mEnemyBoard.get());
  ASSERT_GT(g->mMyBoard->GetOneTileLength(), 0);
  EXPECT_GE(theirs.bottom, mine.top) << "the boards overlap";
  EXPECT_GT(theirs.bottom, mine.bottom);
  // Whole in the window (canvas units from its lower left corner).
  for (const Extent& e : {mine, theirs}) {
    EXPECT_GE(e.left, 0.0f);
    EXPECT_LE(e.right, 720.0f);
    EXPECT_GE(e.bottom, 0.0f);
    EXPECT_LE(e.top, 1280.0f);
  }
}

// The real window (run under a virtual display: `xvfb-run -a`): the PvP screen is drawn and written to
// the build folder (pvp-screen.png) for a person to look at.
TEST_F(PvpScreen, TheWindowDrawsBothBoards) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Engine& e = eng::Engine::Get();
  eng::EngineConfig cfg = e.config();
  e.Shutdown();
  cfg.headless = false;
  ASSERT_TRUE(e.Init(cfg)) << "the window cannot open";
  eng::SpriteCache::Clear();
  GameStartup::Init();
  ASSERT_TRUE(LoadScene("Main"));
  Game* g = EnterAiMatch();
  ASSERT_TRUE(g);
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  e.renderer()->beforePresent = [&](eng::Renderer& r) { r.ReadPixels(px, w, h); };
  e.RunFrames(2);
  e.renderer()->beforePresent = nullptr;
  ASSERT_EQ(w, 720);
  ASSERT_EQ(h, 1280);
  std::string out = std::string(TD_TEST_BINARY_DIR) + "/pvp-screen.png";
  ASSERT_TRUE(stbi_write_png(out.c_str(), w, h, 4, px.data(), w * 4));
}

}  // namespace
