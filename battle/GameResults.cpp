// What the end of a battle grants and records.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/pvp/PvpMessageHandler.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
// Settles a finished battle in PlayerInfo, counts its quest progress and opens a popup where the
// outcome has one. A stage result turns remaining HP into stars and coins, an infinity result
// keeps the best score, and a PvP result turns the two ranks into a rating change through
// PvpRatingChange and RatingBase. ResultPvp relies on isGameEnd to settle a match once, then logs
// a digest of both sides. ScoreMeta and TotalScore build leaderboard values from the player's
// rating, deck and stage progress.
int RatingBase(int rank) {
  static const int kBase[21] = {30, 30, 30, 40, 40, 50,  50,  60,  60,  70, 70,
                                80, 80, 90, 90, 90, 100, 110, 120, 130, 150};
  // Ranks outside 3 to 20 get 30, which also keeps the index inside the table.
  return rank >= 3 && rank <= 20 ? kBase[rank] : 30;
}

// One side as the log shows it at the end of a PvP battle: its turrets (tile, kind, merge level), deck,
// SP levels and draws. The two devices' lines agree when their copies of each side never drifted apart.
std::string SideDigest(Player* p) {
  if (!p) return "none";
  std::vector<std::tuple<int, int, int, int>> turrets;
  if (Board* b = p->_gameBoard.get())
    for (BoardTurret* t : b->GetTurrets()) {
      TileIndex i = t->GetTileIndex();
      turrets.emplace_back(i.x, i.y, t->ID, t->mergeLevel);
    }
  // Sorting by tile first makes the text independent of the order in which the board lists its
  // turrets, so two devices can be compared line by line.
  std::sort(turrets.begin(), turrets.end());
  std::string out = "turrets";
  for (auto& [x, y, id, merge] : turrets)
    out += " " + std::to_string(x) + "." + std::to_string(y) + ":" + std::to_string(id) + "/" + std::to_string(merge);
  auto list = [](const DeckArray& a) {
    std::string t;
    for (int v : a) t += (t.empty() ? "" : ",") + std::to_string(v);
    return t;
  };
  out += " deck " + list(p->turretIndexs()) + " sp " + list(p->turretSpLevels()) + " draws " +
         std::to_string(p->randCount());
  return out;
}
}  // namespace

int Game::PvpRatingChange(int myRank, int enemyRank, bool win) {
  static const float kWin[7] = {0.06f, 0.1f, 0.14f, 1.0f, 1.5f, 1.7f, 2.0f};
  static const float kLose[7] = {2.0f, 1.7f, 1.5f, 0.2f, 0.14f, 0.1f, 0.06f};
  // The rank difference is limited to -3..3 and shifted to an index of 0..6. Rank 5 against rank 7
  // gives index 5: a win is worth 50 x 1.7 = 85 and a loss costs 50 x 0.1 = 5. The loss is
  // returned as a positive number, and the caller subtracts it.
  int d = std::clamp(enemyRank - myRank, -3, 3) + 3;
  return static_cast<int>(static_cast<float>(RatingBase(myRank)) * (win ? kWin[d] : kLose[d]));
}

std::string Game::ScoreMeta() {
  PlayerInfo* pi = PlayerInfo::Instance();
  std::string meta = std::to_string(GameManager::GetRank(pi->Pvp_Rating()));
  std::vector<int> deck = GameManager::Instance()->MyDeck();
  // Exactly five slots are written, padded with 0 or cut: rank 4 with deck 1, 2, 3 gives
  // "4|1|2|3|0|0".
  deck.resize(5, 0);
  for (int t : deck) meta += "|" + std::to_string(t);
  return meta;
}

int Game::TotalScore() {
  PlayerInfo* pi = PlayerInfo::Instance();
  int stars = 0;
  // Negative grades count as no stars. Clear level 10 with 4 stars and rating 100 gives 11.11 x 6
  // + 100 = 166.66, cut to 166; without stars only the rating remains.
  for (int s : pi->ClearGradle()) stars += std::max(s, 0);
  float total = static_cast<float>(pi->ClearLevel()) * 1.111f * (static_cast<float>(stars) * 1.5f) +
                static_cast<float>(pi->Pvp_Rating());
  return static_cast<int>(total);
}

void Game::NextStageAfterFail() {
  // Next after a failed run leads on only to a stage that is already open; otherwise the result
  // hides it (never stage 0).
  int stage = GameManager::Instance()->stageLevel;
  // After failing stage 7, a clear level of 8 allows stage 8, while a clear level of 7 gives 0.
  nextStageLevel = stage + 1 <= PlayerInfo::Instance()->ClearLevel() && stage + 1 <= 999 ? stage + 1 : 0;
}

void Game::ResultStage(int result) {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  int stage = gm->stageLevel;
  pi->Save_ClearQuest(2, pi->LoadClearQuest(2) + 1);
  if (result == Def::CLEAR) {
    pi->Save_ClearQuest(3, pi->LoadClearQuest(3) + 1);
    nextStageLevel = stage + 1;
    int stars = GetMyPlayerHp();
    int coins = Def::STAGE_REWARD_COIN_1;
    auto& grades = pi->ClearGradle();
    // Grades are stored from index 0, so stage 1 is entry 0; a stage without an entry counts as 0
    // stars.
    int old = stage - 1 >= 0 && stage - 1 < static_cast<int>(grades.size()) ? grades[stage - 1] : 0;
    if (stars > old) {
      pi->SetClearGradle(stage - 1, stars);
      // Only the improvement is added to the star total and sets the coin reward: going from 1
      // star to 3 is a gain of 2 and pays STAGE_REWARD_COIN_2. A replay without improvement still
      // pays STAGE_REWARD_COIN_1.
      int gain = stars - std::max(old, 0);
      pi->set_StageStar(pi->StageStar() + gain);
      coins = gain > 2 ? Def::STAGE_REWARD_COIN_3 : gain == 2 ? Def::STAGE_REWARD_COIN_2 : Def::STAGE_REWARD_COIN_1;
    }
    AddCoin = coins;
    pi->AddCoin(coins);
    // The clear level only rises here and stops at 999, so replaying an old stage leaves it alone.
    if (pi->ClearLevel() < stage + 1 && stage + 1 <= 999) pi->set_ClearLevel(stage + 1);
    pi->SaveProgress();
    // On stages 5 and 10 the review popup takes the place of the result popup. Only stage 10 sets
    // the flag, so clearing stage 5 again before that shows it again.
    if (eng::PlayerPrefs::GetInt("QK_Review", 0) != 1 && (stage == 5 || stage == 10)) {
      UIManager::Instance()->showPopup("ReviewPopup", 0, false);
      if (stage == 10) eng::PlayerPrefs::SetInt("QK_Review", 1);
      pi->SaveProgress();
      return;
    }
    UIManager::Instance()->showPopup("ResultStagePopup", 0, false);
    pi->SaveProgress();
  } else if (result == Def::FAIL) {
    NextStageAfterFail();
    UIManager::Instance()->showPopup("ContinuePopup", 0, false);
    pi->SaveProgress();
  } else {
    pi->SaveProgress();
  }
}

void Game::ResultInfinity(int result) {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (Board* b = mMyBoard.get()) b->StopObject();
  pi->Save_ClearQuest(4, pi->LoadClearQuest(4) + 1);
  // The quest list reads counter 5 as the best infinity score of the day.
  int score = GetMyInfinityScore();
  // Scores of 10 or less are not recorded, and a lower score never replaces a better one.
  if (score > 10 && score > pi->LoadClearQuest(5)) pi->Save_ClearQuest(5, score);
  isGameEnd = true;
  if (result == Def::FAIL) UIManager::Instance()->showPopup("ContinuePopup", 0, false);
}

void Game::ResultPvp(int result) {
  // The first result wins; a second call would change the rating and the quest counters again.
  if (isGameEnd) return;
  isGameEnd = true;
  pvpResult = result;
  if (mMyPlayer) mMyPlayer->set_isPlaying(false);
  if (mEnemyPlayer) mEnemyPlayer->set_isPlaying(false);
  PlayerInfo* pi = PlayerInfo::Instance();
  bool win = result == Def::PVP_WIN;
  int myRank = mMyPlayer ? mMyPlayer->Rank() : 1;
  int enemyRank = mEnemyPlayer ? mEnemyPlayer->Rank() : 1;
  int change = PvpRatingChange(myRank, enemyRank, win);
  int rating = pi->Pvp_Rating() + (win ? change : -change);
  // The rating cannot fall below 0: a loss of 10 from a rating of 8 leaves 0.
  pi->set_Pvp_Rating(std::max(0, rating));
  pi->Save_ClearQuest(6, pi->LoadClearQuest(6) + 1);
  if (win) pi->Save_ClearQuest(7, pi->LoadClearQuest(7) + 1);
  eng::Log::Info("pvp-result: {0}, {1} messages refused; own side: {2}; opponent's side: {3}", win ? "win" : "lose",
                 pvp_ ? pvp_->refusedCount() : 0, SideDigest(mMyPlayer.get()), SideDigest(mEnemyPlayer.get()));
  UIManager::Instance()->showPopup("ResultPvpPopup", 0, false);
}
