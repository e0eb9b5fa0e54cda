/*
 * Fills the popup with the player's leaderboard position and its rubies each time it is enabled.
 */
#include "lobby/RankRewardPopup.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "engine/ui/Text.h"

// The tests run from the worst position down and the first match wins, so their order matters: 101
// gives 300, while 100 fails that test and gives 500.
int RankRewardPopup::RubiesFor(int p) {
  if (p > 4000) return 10;
  if (p > 2000) return 50;
  if (p > 1000) return 80;
  if (p > 300) return 100;
  if (p > 100) return 300;
  if (p > 30) return 500;
  if (p > 10) return 1000;
  if (p > 5) return 2000;
  if (p >= 2) return 3000;
  return 5000;
}

void RankRewardPopup::OnEnable() {
  int p = GameManager::Instance()->myLeaderBoardRank;
  if (eng::Text* t = mTextRank.get()) t->set_text(std::to_string(p));
  if (eng::Text* t = mTextRuby.get()) t->set_text("X" + std::to_string(RubiesFor(p)));
}

bool RankRewardPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void RankRewardPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonOk") close();
}
