#include "battle/popups/PausePopup.h"

#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "core/Button_Script.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/time/Time.h"

void PausePopup::OnEnable() {
  BattleAds::ShowBanner();
  isFullyOpen = false;
  openTime_ = 0;
  if (Game* g = Game::Instance()) {
    rememberedTimeScale = g->timeScale;
    g->timeScale = 0;
  }
}

void PausePopup::OnDisable() {
  BattleAds::HideBanner();
  if (Game* g = Game::Instance()) g->timeScale = rememberedTimeScale;
}

void PausePopup::Update() {
  // The menu and retry buttons answer once the opening has run its course.
  openTime_ += eng::Time::unscaledDeltaTime();
  if (openTime_ > 0.2f) isFullyOpen = true;
}

bool PausePopup::backkey() {
  if (Game* g = Game::Instance()) g->isPause = false;
  close();
  return true;
}

bool PausePopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void PausePopup::BUTTON_UP_EVENT(const std::string& name) {
  Game* g = Game::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  if (name == "ButtonContinue") {
    if (g) g->isPause = false;
    close();
  } else if (name == "ButtonMenu") {
    if (isFullyOpen && g) g->GotoMain();
  } else if (name == "ButtonRetry") {
    if (isFullyOpen && g) g->GotoRetry();
  } else if (name == "ButtonHelp") {
    UIManager::Instance()->showPopup("TutorialPopup", 0, false);
  } else if (name == "ButtonBgm") {
    pi->set_isBgmOn(!pi->isBgmOn());
    SoundManager::MuteBgm(!pi->isBgmOn());
  } else if (name == "ButtonEff") {
    pi->set_isSoundOn(!pi->isSoundOn());
    SoundManager::MuteEffect(!pi->isSoundOn());
  }
}
