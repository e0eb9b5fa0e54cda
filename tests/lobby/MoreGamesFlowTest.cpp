// The cross-promotion in the whole game, headless on td's own start-up with its catalogue served by the
// local catalogue server from the build's catalogue: the lobby's more-games button, a game's store page,
// and the promotion at a returning player's start-up, left for the sign-in.
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "core/PlayerInfo.h"
#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shop/VZ/MoreButton.h"
#include "shop/VZ/MoreManager.h"
#include "shop/VZ/UIMoregames.h"
#include "tests/lobby/LobbyFixture.h"
#include "tools/more-server/CatalogueServer.h"

namespace lobbytest {
namespace {

class MoreGamesFlow : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    const char* resources = std::getenv("TD_RESOURCES");
    moreserver::CatalogueServer::Options o;
    o.dir = std::string(resources ? resources : TD_DEFAULT_RESOURCES) + "/MoreCatalogue";
    std::string error;
    ASSERT_TRUE(server_.Start(o, error)) << error;
  }
  void TearDown() override {
    server_.Stop();
    LobbyTest::TearDown();
  }
  std::vector<std::string> Args() const { return {"--lang", "en", "--more-server", server_.base()}; }
  VZ::UIMoregames* Screen() const {
    eng::GameObject* go = Find("UI/Screen");
    return go ? go->GetComponent<VZ::UIMoregames>() : nullptr;
  }
  bool CatalogueSettled() const {
    VZ::MoreManager* m = VZ::MoreManager::Instance();
    return m && !m->isLoading();
  }

  moreserver::CatalogueServer server_;
};

TEST_F(MoreGamesFlow, TheLobbysButtonAndAReturningPlayersStartUpShowTheCataloguesGames) {
  ASSERT_TRUE(StartGame(Args()));
  ASSERT_TRUE(ReachLogin());
  PlayerInfo::Instance()->SetTutorialState(3);
  ASSERT_TRUE(SignInAs("Promoted"));
  ASSERT_TRUE(RunUntilScene("Main"));
  ASSERT_TRUE(RunUntil([&] { return CatalogueSettled(); }, 600));
  ASSERT_TRUE(VZ::MoreManager::Instance()->m_bDownloadDone);
  RunFrames(10);

  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonMore"));
  ASSERT_TRUE(RunUntilScene("MoreScene", 60));
  RunFrames(2);
  VZ::UIMoregames* screen = Screen();
  ASSERT_NE(screen, nullptr);
  std::set<std::string> shown;
  for (auto& b : screen->_moreBtns) {
    shown.insert(b->packageInfo());
    ASSERT_TRUE(b->_imgIcon->sprite && b->_imgIcon->sprite->texture);
    EXPECT_EQ(b->_imgIcon->sprite->texture->width(), 120);
  }
  EXPECT_EQ(shown.size(), VZ::MoreManager::kScreenApps);
  EXPECT_EQ(shown.count(VZ::ConstantData::PACKAGE_NAME()), 0u);
  ASSERT_TRUE(Press("UI/Screen/Games/Game04"));
  EXPECT_EQ(eng::Application::lastOpenedURL(), VZ::ConstantData::StorePageOf(screen->_moreBtns[4]->packageInfo()));
  ASSERT_TRUE(Press("UI/Screen/ButtonStart"));
  ASSERT_TRUE(RunUntilScene("Main", 60)) << "a signed-in player goes back to the lobby";
  StopGame();

  // The next start of this player: the pictures are cached, the catalogue's rate shows the promotion,
  // and before the sign-in its start button leads to the sign-in.
  ASSERT_TRUE(StartGame(Args()));
  // The start-up gives the catalogue one second of game time; the headless frames would spend it in
  // milliseconds while the cache is read on a worker thread, so they are paced slower than a window's.
  for (int i = 0; i < 600 && ActiveScene() != "MoreScene" && ActiveScene() != "Login"; ++i) {
    RunFrames(1);
    if (VZ::MoreManager::Instance() && VZ::MoreManager::Instance()->isLoading())
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(ActiveScene(), "MoreScene");
  EXPECT_EQ(server_.Requests("img/game01.png"), 1) << "a cached picture is not fetched again";
  RunFrames(2);
  ASSERT_TRUE(Press("UI/Screen/ButtonStart"));
  ASSERT_TRUE(RunUntilScene("Login", 300));
  ASSERT_TRUE(SignInAs("Promoted"));
  EXPECT_TRUE(RunUntilScene("Main"));
}

}  // namespace
}  // namespace lobbytest
