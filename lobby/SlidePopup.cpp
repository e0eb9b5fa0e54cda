/*
 * Runs a menu panel that slides in when enabled, acts on button messages by name, and slides out
 * before it closes. OnEnable sets slide_ to 1 and Update moves the panel until that slide ends;
 * closePopup only starts the opposite slide, and Update calls close() when it is done. The sound
 * buttons flip a PlayerInfo setting, pass it to SoundManager and redraw their own picture. A
 * reward claim attaches a VZ::Reward, binds the device through BackendClient, then connects and
 * ends in RewardCallback.
 */
#include "lobby/SlidePopup.h"

#include <algorithm>
#include <charconv>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SideScroll.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "online/BackendClient.h"
#include "online/VZ/Reward.h"
#include "shop/VZ/GdprManager.h"
#include "shop/VZ/SupportTools.h"

namespace {

void SetSprite(const eng::Handle<eng::Image>& i, const eng::SpritePtr& s) {
  if (auto* img = i.get()) img->set_sprite(s);
}

void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}

const std::string& Language() { return GameManager::Instance()->myLanguage(); }

}  // namespace

// The result indexes three-sprite arrays directly, so it must stay within 0 to 2. A language other
// than "ko" or "ja" gets 0.
int SlidePopup::VariantMain(const std::string& language) { return language == "ko" ? 1 : language == "ja" ? 2 : 0; }

// Korean and Japanese share picture 1 here, while VariantMain tells them apart; the two results
// are not interchangeable.
int SlidePopup::VariantHelp(const std::string& language) { return language == "ko" || language == "ja" ? 1 : 0; }

std::optional<int> SlidePopup::ParseReward(const std::string& body) {
  // Trailing line breaks are what a plain web server adds; nothing else around the number is taken.
  std::string s = body;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  // Eleven characters hold the longest 32-bit value, "-2147483648".
  if (s.empty() || s.size() > 11) return std::nullopt;
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it can't use, so both checks are needed: "12a" parses
  // as 12 but leaves ptr on the 'a', and "99999999999" reports out of range through ec.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

void SlidePopup::OnEnable() {
  SetText(m_TextUUID, VZ::SupportTools::UUID_SHORT());
  SetText(m_TextSoundSource, XmlLocalization::GetValues(361));
  SetText(m_TextVersion, std::string("Version ") + TD_VERSION);
  SetButtonSorting();
  // Makes closePopup refuse until Update has finished the slide-in.
  _closeAble = false;
  slide_ = 1;
  t_ = 0;
  if (auto* p = _panel.get()) {
    y_ = p->anchoredPosition().y;
    // Puts the panel one full width right of its resting x, which is 0, before Update first moves
    // it. The height is kept in y_ because Update writes both coordinates.
    p->set_anchoredPosition({p->size().x, y_});
  }
  ReflashBgmBtn();
  ReflashSoundBtn();
  const std::string& lang = Language();
  int m = VariantMain(lang), h = VariantHelp(lang);
  SetSprite(m_Img_Reward, m_Spr_Rewards[m]);
  SetSprite(m_Img_Review, m_Spr_Reviews[m]);
  SetSprite(m_Img_Help, m_Spr_Helps[h]);
  SetSprite(m_Img_Share, m_Spr_Shares[h]);
  if (!shownOnce_) {
    shownOnce_ = true;
    _sideScroll = GetComponent<SideScroll>();
    // The deletion request stays out of reach: nothing shows its button again.
    if (auto* d = _buttonDelete.get()) d->SetActive(false);
  }
}

// Shows the consent button just when the manager's isEu is set; with no manager the button is
// hidden.
void SlidePopup::SetButtonSorting() {
  bool eu = false;
  if (auto* g = VZ::GdprManager::Instance()) eu = g->isEu;
  if (auto* img = m_Img_Gdpr.get()) {
    // The picture sits on the button; the button is its parent.
    eng::GameObject* button = img->gameObject()->parent() ? img->gameObject()->parent() : img->gameObject();
    button->SetActive(eu);
  }
}

void SlidePopup::ReflashBgmBtn() {
  int i = VariantMain(Language());
  SetSprite(m_Img_Bgm, PlayerInfo::Instance()->isBgmOn() ? m_Spr_BgmOns[i] : m_Spr_BgmOffs[i]);
}

void SlidePopup::ReflashSoundBtn() {
  int i = VariantMain(Language());
  SetSprite(m_Img_Eff, PlayerInfo::Instance()->isSoundOn() ? m_Spr_EffOns[i] : m_Spr_EffOffs[i]);
}

void SlidePopup::Update() {
  // init() runs even if closePopup then refuses, as it does during the slide-in.
  if (auto* side = _sideScroll.get(); side && side->_isFlip) {
    side->init();
    closePopup();
  }
  if (slide_ == 0) return;
  t_ += eng::Time::deltaTime();
  // The finished share of the slide, capped at 1 so a long frame can't overshoot. With a width of
  // 400 and t_ at 0.05 of 0.2 seconds, f is 0.25 and x is 300 sliding in or 100 sliding out.
  float f = std::min(t_ / kSlideSeconds, 1.0f);
  if (auto* p = _panel.get()) {
    float w = p->size().x;
    p->set_anchoredPosition({slide_ > 0 ? w * (1 - f) : w * f, y_});
  }
  if (t_ <= kSlideSeconds) return;
  // The direction must be read before slide_ is cleared, since it decides both _closeAble and the
  // close() call.
  bool out = slide_ < 0;
  slide_ = 0;
  _closeAble = !out;
  if (out) close();
}

// Starts the slide-out and leaves the actual close() to Update. _closeAble is still true while the
// panel leaves, so the slide_ check is what stops a second call from resetting t_.
void SlidePopup::closePopup() {
  if (!_closeAble) return;
  PlayerInfo::Instance()->SaveProgress();
  if (slide_ < 0) return;  // already on its way out: it closes once
  slide_ = -1;
  t_ = 0;
}

// Returns true even when closePopup refuses, for instance during the slide-in.
bool SlidePopup::backkey() {
  closePopup();
  return true;
}

bool SlidePopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message == "ButtonDeleteAccount") {
    ButtonDeleteAccount();
    return true;
  }
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  // A button message without a string argument is still reported as handled, but no button action
  // runs.
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void SlidePopup::BUTTON_UP_EVENT(const std::string& name) {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (name == "Bgm") {
    pi->set_isBgmOn(!pi->isBgmOn());
    // The setting is flipped first, so this reads the new value; mute is its opposite. Music that
    // was on is stored as off and MuteBgm gets true.
    SoundManager::MuteBgm(!pi->isBgmOn());
    ReflashBgmBtn();
  } else if (name == "Effect") {
    pi->set_isSoundOn(!pi->isSoundOn());
    SoundManager::MuteEffect(!pi->isSoundOn());
    ReflashSoundBtn();
  } else if (name == "Share") {
    VZ::SupportTools::share("td", VZ::ConstantData::PACKAGE_NAME());
  } else if (name == "Review") {
    // The hook can be unset, so it is tested before the call.
    if (auto& open = LobbyLinks::Get().openStorePage)
      open(VZ::ConstantData::PACKAGE_NAME());
    else
      eng::Log::Warning("SlidePopup : no store page to open");
  } else if (name == "Help") {
    VZ::SupportTools::zendesk();
  } else if (name == "Gdpr") {
    if (eng::Layout::Exists("Prefab/Popup/GdprPopup"))
      UIManager::Instance()->showPopup("GdprPopup", 0, false);
    else
      eng::Log::Warning("SlidePopup : the consent popup \"GdprPopup\" is not in this build");
  } else if (name == "Reward") {
    Reward();
  } else if (name == "ButtonClose") {
    closePopup();
  }
}

void SlidePopup::Reward() {
  // The attached component doubles as the busy mark: while it exists, further presses do nothing.
  if (GetComponent<VZ::Reward>()) return;  // one claim at a time
  auto* reward = gameObject()->AddComponent<VZ::Reward>();
  eng::Handle<VZ::Reward> claim(reward);
  // The replies may arrive after the popup or the claim is gone, so the callbacks hold handles and
  // test them instead of keeping raw pointers.
  eng::Handle<SlidePopup> self(this);
  const std::string device = VZ::SupportTools::UUID_SHORT();
  // The reward server pays a device's reward to the account signed in on it: the device is bound first.
  BackendClient::Get().Call(
      backend::api::kBindDevice, nlohmann::json{{"device", device}},
      [claim, self, device](const nlohmann::json&) {
        VZ::Reward* r = claim.get();
        if (!r) return;
        r->connect(device, VZ::ConstantData::GAME_ID(), [self](const std::string& body) {
          if (SlidePopup* me = self.get()) me->RewardCallback(body);
        });
      },
      [claim](const BackendError& e) {
        eng::Log::Warning("reward claim : the device could not be bound: {0}", e.Report());
        // Removing the component clears the busy mark, so the player can try again after a failed
        // binding.
        if (VZ::Reward* r = claim.get()) eng::Destroy(r);
      });
}

void SlidePopup::RewardCallback(const std::string& body) {
  eng::Log::Info("reward callback : {0}", body.substr(0, 64));
  auto amount = ParseReward(body);
  if (!amount) {
    eng::Log::Warning("reward callback : the reply is not a number; no reward");
    return;
  }
  // A negative number ends here without a message. Zero goes on to the message box but credits
  // nothing.
  if (*amount < 0) return;
  GameManager* gm = GameManager::Instance();
  // The amount and the box type are written before showPopup, so they are in place when the box
  // opens.
  gm->UUID_Reward_Ruby = *amount;
  gm->MessegeBoxType = 1;
  // The server pays only what its reward record owes this account, once.
  if (*amount > 0) PlayerInfo::Instance()->AddRuby(*amount, "Reward_UUID");
  UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
}

void SlidePopup::ButtonDeleteAccount() {
  // Closes at once, without the slide or the SaveProgress call that closePopup makes.
  close();
  UIManager::Instance()->showPopup("AccountDeletePopup", 0, false);
}
