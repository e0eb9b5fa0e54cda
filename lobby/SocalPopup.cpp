/*
 * Slides a menu in from the left, keeps its pictures matched to the language and sign-in state,
 * and turns button names into codes for LobbyLinks. OnEnable starts the slide, Update moves the
 * panel, and closePopup only starts the slide-out that Update finishes with close().
 */
#include "lobby/SocalPopup.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SideScroll.h"
#include "core/UIManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "online/PlayFabManager.h"

namespace {
int LanguageVariant() {
  const std::string& l = GameManager::Instance()->myLanguage();
  return l == "ko" ? 1 : l == "ja" ? 2 : 0;
}
}  // namespace

void SocalPopup::Start() {
  if (auto* t = m_TextReward.get()) t->set_text(PlayFabManager::GetOrCreate()->GetLocalization(85));
}

void SocalPopup::OnEnable() {
  _closeAble = false;
  slide_ = 1;
  t_ = 0;
  if (auto* p = _panel.get()) y_ = p->anchoredPosition().y;
  Reflash();
}

void SocalPopup::Update() {
  if (auto* side = GetComponent<SideScroll>(); side && side->_isFlip) {
    side->init();
    closePopup();
  }
  if (slide_ != 0) {
    t_ += eng::Time::deltaTime();
    float f = std::min(t_ / kSlideSeconds, 1.0f);
    if (auto* p = _panel.get()) {
      float w = p->size().x;
      // Slide-in runs from -w to 0 and slide-out from 0 to -w. With a width of 300 and f at 0.5,
      // both give -150.
      float x = slide_ > 0 ? -w + w * f : -w * f;
      p->set_anchoredPosition({x, y_});
    }
    if (t_ > kSlideSeconds) {
      bool out = slide_ < 0;
      slide_ = 0;
      _closeAble = !out;
      if (out) {
        close();
        // Skips the refresh below once the popup has closed.
        return;
      }
    }
  }
  // Refreshing on each frame lets the login picture follow a sign-in change while the menu is
  // open.
  Reflash();
}

void SocalPopup::Reflash() {
  int i = LanguageVariant();
  if (auto* img = m_Img_Achi.get()) img->set_sprite(m_Spr_Achis[i]);
  if (auto* img = m_Img_Leader.get()) img->set_sprite(m_Spr_Leaders[i]);
  if (auto* img = m_ImgLogin.get())
    img->set_sprite(GameManager::Instance()->Authenticated() ? m_SprSignOuts[i] : m_SprSignIns[i]);
}

void SocalPopup::closePopup() {
  // _closeAble stays true during the slide-out, so the slide_ test is what keeps a second call
  // from saving and restarting.
  if (!_closeAble || slide_ != 0) return;
  PlayerInfo::Instance()->SaveProgress();
  slide_ = -1;
  t_ = 0;
}

bool SocalPopup::backkey() {
  closePopup();
  return true;
}

bool SocalPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void SocalPopup::BUTTON_UP_EVENT(const std::string& name) {
  bool signedIn = GameManager::Instance()->Authenticated();
  if (name == "ButtonLogin") {
    eng::PlayerPrefs::SetInt("QK_First_Login", 0);
    LobbyLinks::Receive(SIGNOUT);
  } else if (name == "ButtonAchi") {
    // A signed-out player gets the sign-in code for the same target, here 13 instead of 25.
    LobbyLinks::Receive(signedIn ? SHOW_ACHIEVEMENTS : SIGNIN_ACHI);
  } else if (name == "ButtonLeader") {
    LobbyLinks::Receive(signedIn ? SHOW_LEADERBOARDS : SIGNIN_LEADER);
  } else if (name == "ButtonClose") {
    closePopup();
  } else if (name == "ButtonStepReward") {
    // Closes directly, with no slide and no save, before the next popup is shown.
    close();
    UIManager::Instance()->showPopup("AttendanceStepPopup", 0, false);
  }
}
