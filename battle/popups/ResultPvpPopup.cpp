/*
 * Books a PvP battle and shows it as won or lost. OnEnable reads the result from the Game, lets
 * Record update counters, rewards and leaderboards, and uses the returned box kind to choose
 * between the box picture and the coin reward. Record adds to the counters on each call, so it
 * must run once per battle.
 */
#include "battle/popups/ResultPvpPopup.h"

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UserInfo.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

int ResultPvpPopup::Record(bool win) {
  PlayerInfo* pi = PlayerInfo::Instance();
  auto& gs = eng::GameServices::Get();
  int kind = -1;
  if (win) {
    pi->set_PvpWin(pi->PvpWin() + 1);
    pi->set_Leader_PvpWinCnt(pi->Leader_PvpWinCnt() + 1);
    // A negative slot value means free, and the loop stops at the first such slot. With all four
    // taken, slot stays -1 and the win pays coins instead.
    int slot = -1;
    for (int s = 0; s < 4 && slot < 0; ++s)
      if (pi->LoadBattleBoxSlots(s) < 0) slot = s;
    if (slot >= 0) {
      static const int kKinds[3] = {0, 1, 2};
      static const float kWeights[3] = {70, 15, 5};
      kind = Etc::CalculatorProbability(kKinds, kWeights);
      // Keeps the drawn kind a valid index into kBoxSeconds, whatever the draw returns. Kind 1,
      // for example, is saved with 10800 seconds, which is three hours.
      kind = std::clamp(kind, 0, 2);
      pi->SaveBattleBoxSlots(slot, kind);
      pi->SaveBattleBoxTime(slot, kBoxSeconds[kind]);
    } else {
      pi->AddCoin(100);
    }
    // Each threshold reached is unlocked again on each win, so 12 wins ask for the achievements of
    // 3 and 10, and one missed earlier is made up for.
    int wins = pi->Leader_PvpWinCnt();
    for (int n : {3, 10, 30, 50, 100, 500, 1000})
      if (wins >= n) gs.UnlockAchievement("ACH_PVP_WIN_" + std::to_string(n));
    gs.ReportScore("LB_PVP_WINS", wins);
  } else {
    pi->set_PvpLose(pi->PvpLose() + 1);
    pi->set_Leader_PvpLoseCnt(pi->Leader_PvpLoseCnt() + 1);
  }
  auto& link = CoreOnlineLink::Get();
  std::string meta = Game::ScoreMeta();
  // Wins dominate and the battles counted in the Leader fields break ties: 2 wins with Leader
  // counts of 2 and 1 give 600003. The counters were raised above, so this battle is included.
  int pvpScore = pi->PvpWin() * 300000 + pi->Leader_PvpWinCnt() + pi->Leader_PvpLoseCnt();
  pi->set_HighScorePvp(pvpScore);
  pi->set_MetaScorePvp(meta);
  if (link.callCloudFunction)
    link.callCloudFunction("PostToPvpLeaderboard", {std::to_string(pvpScore), meta}, false, [](auto*, auto*) {});
  // Read after the new PvP score is stored, so that a total drawing on it is up to date.
  int total = Game::TotalScore();
  if (link.callCloudFunction)
    link.callCloudFunction("PostToTotalLeaderboard", {std::to_string(total), meta}, false, [](auto*, auto*) {});
  pi->set_HighScoreTotal(total);
  pi->set_MetaScoreTotal(meta);
  // One save after the last setter covers the counters, the reward and the scores together.
  pi->SaveProgress();
  return kind;
}

namespace {
// Both the winner's and the loser's card show the local player's own data. A card without a
// UserInfo component is left as it is.
void FillCard(const eng::Handle<eng::GameObject>& card) {
  eng::GameObject* go = card.get();
  UserInfo* u = go ? go->GetComponent<UserInfo>() : nullptr;
  PlayerInfo* pi = PlayerInfo::Instance();
  if (u) u->SetInfoData(pi->Rank(), pi->PlayerName(), pi->Pvp_Rating());
}
}  // namespace

void ResultPvpPopup::OnEnable() {
  Game* g = Game::Instance();
  // Without a Game the battle counts as lost, and Record books it that way.
  bool win = g && g->pvpResult == Def::PVP_WIN;
  ShowTitle(win ? mSprClearTitles : mSprFailTitles);
  ShowBalances();
  rewardKind = Record(win);
  if (win) {
    PlayAnimation("Rustlt_Battle_Win");
    FillCard(mWinUserInfo);
    if (eng::GameObject* o = mOjWin.get()) o->SetActive(true);
    if (eng::GameObject* o = mOjLose.get()) o->SetActive(false);
    if (eng::Image* box = m_Img_Box.get()) {
      // Box and coin reward exclude each other: a kind of 0 or more shows the box, -1 shows the
      // coins.
      box->gameObject()->SetActive(rewardKind >= 0);
      if (rewardKind >= 0 && rewardKind < static_cast<int>(m_SprBoxs.size())) box->set_sprite(m_SprBoxs[rewardKind]);
    }
    if (eng::GameObject* c = m_RewardCoin.get()) c->SetActive(rewardKind < 0);
  } else {
    PlayAnimation("Rustlt_Battle_Lose");
    FillCard(mLoseUserInfo);
    if (eng::GameObject* o = mOjLose.get()) o->SetActive(true);
    if (eng::GameObject* o = mOjWin.get()) o->SetActive(false);
  }
}

// OnEnable shows the balances before Record pays, so coins from a win appear through this refresh.
void ResultPvpPopup::Update() { ShowBalances(); }

void ResultPvpPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name != "ButtonOk") return;
  // The page index is set and the room is left before GotoMain starts the way back to the lobby.
  GameManager::Instance()->MainPageIndex = 3;
  if (auto& leave = GameLinks::Pvp().leaveRoom) leave();
  if (Game* g = Game::Instance()) g->GotoMain();
}
