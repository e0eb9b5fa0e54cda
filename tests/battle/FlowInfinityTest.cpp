/*
 * Plays an infinity battle until it falls, declines the offer to continue, and follows the final
 * score into the leaderboard post, the result popup and the saved high score. Two tests without a
 * scene pin down the PvP rating changes and the coin steps.
 */
#include <gtest/gtest.h>

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "battle/board/Player.h"
#include "battle/popups/ResultInfinityPopup.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "tests/battle/FlowTestFixture.h"

namespace flowtest {

TEST_F(FlowTest, TheInfinityResultPostsTheScoreToTheBackend) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(2);
  // The backend stub reports a best score of 5 for the infinity board, the value that the new-best
  // flag and the high score are measured against below.
  GameLinks::Backend().myScore = [](const std::string& board) { return board == "InfinityRank" ? 5 : -1; };
  int quests = pi->LoadClearQuest(4);
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Infinity;
  ASSERT_TRUE(LoadScene("Infinity"));
  Game* g = Game::Instance();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return g->mMyPlayer && g->mMyPlayer->isPlaying(); }, 600));
  // A few turrets so the run scores something before it falls.
  for (int i = 0; i < 6; ++i) Press("UI/HUD/InfinityUi/ButtonRandom");
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ContinuePopup"); }, 60 * 1200));
  EXPECT_EQ(pi->LoadClearQuest(4), quests + 1);
  // Read while the continue popup is still up, before closing it moves on to the result.
  int score = g->GetMyInfinityScore();
  ASSERT_TRUE(Press("UI/UIPopup/ContinuePopup/Panel/ButtonClose"));
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ResultInfinityPopup"); }, 60));
  // Without a break the last matching post wins. The pointer leads into the fixture's list, so no
  // frames may run while it is in use.
  const Posted* post = nullptr;
  for (auto& p : posted_)
    if (p.func == "PostToInfinityLeaderboard") post = &p;
  ASSERT_NE(post, nullptr);
  ASSERT_EQ(post->args.size(), 2u);
  EXPECT_EQ(post->args[0], std::to_string(score));
  EXPECT_EQ(post->args[1], Game::ScoreMeta());
  auto* r = Popup("ResultInfinityPopup")->GetComponent<ResultInfinityPopup>();
  EXPECT_EQ(r->earnedCoins, ResultInfinityPopup::CoinsForScore(score));
  // Equalling the old best does not count: a score of 5 is no new best, 6 is.
  EXPECT_EQ(r->newBest, score > 5);
  EXPECT_EQ(pi->HighScoreInfinity(), std::max(score, 5));
  GameLinks::Backend().myScore = nullptr;
}

// The change is a size without a sign: a loss at equal rank 10 is listed as 14, and the match
// takes it off the rating.
struct RatingCase {
  int my, enemy;
  bool win;
  int change;
};

TEST(FlowResults, PvpRatingChangesByRankAndDifference) {
  const RatingCase cases[] = {{10, 10, true, 70}, {10, 10, false, 14}, {20, 17, true, 9}, {20, 17, false, 300},
                              {1, 1, true, 30},   {2, 4, true, 51},    {3, 0, false, 80}, {25, 25, true, 30}};
  for (const RatingCase& c : cases)
    EXPECT_EQ(Game::PvpRatingChange(c.my, c.enemy, c.win), c.change) << c.my << " vs " << c.enemy;
}

// A bound still belongs to the lower step: 1000 points earn 10 coins and 1001 earn 20.
TEST(FlowResults, InfinityCoinsStepAtTheirBounds) {
  EXPECT_EQ(ResultInfinityPopup::CoinsForScore(1000), 10);
  EXPECT_EQ(ResultInfinityPopup::CoinsForScore(1001), 20);
  EXPECT_EQ(ResultInfinityPopup::CoinsForScore(3001), 30);
  EXPECT_EQ(ResultInfinityPopup::CoinsForScore(10001), 50);
  EXPECT_EQ(ResultInfinityPopup::CoinsForScore(100001), 100);
}

}  // namespace flowtest
