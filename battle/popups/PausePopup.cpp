/*
 * Freezes the battle while the pause popup is enabled and handles its buttons. OnEnable saves the
 * Game's timeScale and sets it to 0, and OnDisable puts the saved value back, so the two must stay
 * paired. The pictures are picked by LanguageIndex, and the music and effect buttons also by the
 * player's settings. Leaving by the back key or ButtonContinue clears the Game's isPause before
 * closing.
 */
#include "battle/popups/PausePopup.h"

#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// An empty slot in the set leaves the picture that is already on the image.
void Show(eng::Image* img, const PausePopup::SpriteSet& set, int k) {
  if (img && set[k]) img->set_sprite(set[k]);
}
}  // namespace

int PausePopup::LanguageIndex() {
  GameManager* gm = GameManager::Instance();
  // Both branches yield a temporary string, and binding it to a const reference keeps it alive to
  // the end of the function.
  const std::string& lang = gm ? gm->myLanguage() : std::string();
  if (lang == "ko") return 1;
  if (lang == "ja") return 2;
  return 0;
}

void PausePopup::OnEnable() {
  BattleAds::ShowBanner();
  // Stays false when there is no Game, so that OnDisable does not write a prevTimeScale that was
  // not saved by this opening.
  savedScale_ = false;
  if (Game* g = Game::Instance()) {
    // The old value has to be read before the 0 is written: a battle running at 2 goes to 0 and
    // returns to 2.
    prevTimeScale = g->timeScale;
    g->timeScale = 0;
    savedScale_ = true;
  }
  int k = LanguageIndex();
  Show(mImgHelp.get(), mSprHelps, k);
  Show(mImgMenu.get(), mSprMenus, k);
  Show(mImgRetry.get(), mSprRetry, k);
  Show(mImgContinue.get(), mSprContinues, k);
  ReflashBgmBtn();
  ReflashSoundBtn();
  StartCoroutine(popUpOpen());
}

void PausePopup::OnDisable() {
  BattleAds::HideBanner();
  if (Game* g = Game::Instance(); g && savedScale_) g->timeScale = prevTimeScale;
  savedScale_ = false;
}

eng::Routine PausePopup::popUpOpen() {
  // Set before the first wait, so ButtonMenu and ButtonRetry already work while the panel is
  // growing.
  isOpen_ = true;
  eng::RectTransform* panel = _popUp.get();
  if (panel) panel->transform().localScale = {0, 0, 1};
  eng::Color c = eng::Color::clear();
  const eng::Color target{0, 0, 0, 111.0f / 255.0f};
  float t = 0;
  for (;;) {
    t += eng::Time::deltaTime();
    // k grows from 0 to 1 over about a second and is applied to the distance still left, so scale
    // and background alpha ease towards their targets. The exact end values are written after the
    // loop.
    float k = eng::Mathf::Clamp01(t);
    if ((panel = _popUp.get())) {
      eng::Vector3 s = panel->transform().localScale;
      panel->transform().localScale = {s.x + (1 - s.x) * k, s.y + (1 - s.y) * k, s.z};
    }
    c = {c.r + (target.r - c.r) * k, c.g + (target.g - c.g) * k, c.b + (target.b - c.b) * k,
         c.a + (target.a - c.a) * k};
    if (eng::Image* bg = _imgPopupBg.get()) bg->color = c;
    if (t > 1) break;
    co_await eng::NextFrame{};
  }
  if (eng::Image* bg = _imgPopupBg.get()) bg->color = target;
  if ((panel = _popUp.get())) panel->transform().localScale = {1, 1, 1};
}

void PausePopup::ReflashBgmBtn() {
  Show(mImgBgm.get(), PlayerInfo::Instance()->isBgmOn() ? mSprBgmOns : mSprBgmOffs, LanguageIndex());
}

void PausePopup::ReflashSoundBtn() {
  Show(mImgEff.get(), PlayerInfo::Instance()->isSoundOn() ? mSprEffOns : mSprEffOffs, LanguageIndex());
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
  if (name == "ButtonBgm") {
    // The setting is flipped first and the mute call gets the opposite of the new value: music
    // that was on becomes off, so MuteBgm receives true. ReflashBgmBtn must come last because it
    // reads the new setting.
    pi->set_isBgmOn(!pi->isBgmOn());
    SoundManager::MuteBgm(!pi->isBgmOn());
    ReflashBgmBtn();
  } else if (name == "ButtonEff") {
    pi->set_isSoundOn(!pi->isSoundOn());
    SoundManager::MuteEffect(!pi->isSoundOn());
    ReflashSoundBtn();
  } else if (name == "ButtonHelp") {
    UIManager::Instance()->showPopup("TutorialPopup", 0, false);
  } else if (name == "ButtonMenu") {
    if (isOpen_ && g) g->GotoMain();
  } else if (name == "ButtonRetry") {
    if (isOpen_ && g) g->GotoRetry();
  } else if (name == "ButtonContinue") {
    if (g) g->isPause = false;
    close();
  }
}
