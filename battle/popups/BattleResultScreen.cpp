/*
 * Shared parts of the battle result screens: button messages, the title picture by language, the
 * balances and the video reward. Text and pictures are skipped when their target is gone.
 */
#include "battle/popups/BattleResultScreen.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool BattleResultScreen::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  // A button message counts as handled even if its argument is not a string.
  return true;
}

int BattleResultScreen::LanguagePicture() {
  const std::string& l = GameManager::Instance()->myLanguage();
  // Any language other than these two uses picture 0.
  return l == "ko" ? 1 : l == "ja" ? 2 : 0;
}

void BattleResultScreen::SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.get()) x->set_text(s);
}

void BattleResultScreen::ShowBalances() {
  PlayerInfo* pi = PlayerInfo::Instance();
  SetText(mTextRuby, std::to_string(pi->Ruby()));
  SetText(mTextCoin, std::to_string(pi->Coin()));
}

void BattleResultScreen::ShowTitle(const std::vector<eng::SpritePtr>& titles) {
  int i = LanguagePicture();
  if (eng::Image* img = mImgTitle.get(); img && i < static_cast<int>(titles.size()) && titles[i])
    img->set_sprite(titles[i]);
}

void BattleResultScreen::PayVideoReward() {
  GameManager* gm = GameManager::Instance();
  if (!gm->VideoComplete) return;
  // Cleared before paying, so one completed video pays the 30 rubies once even if this is called
  // again.
  gm->VideoComplete = false;
  PlayerInfo::Instance()->AddRuby(30, "VideoComplete");
}
