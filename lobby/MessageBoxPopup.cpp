/*
 * Shows the panel that fits the kind stored in GameManager and closes on a button. The opener must
 * set the kind, and any message text, before showing the popup, because OnEnable reads them once.
 */
#include "lobby/MessageBoxPopup.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

namespace {
void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}
}  // namespace

void MessageBoxPopup::OnEnable() {
  GameManager* gm = GameManager::Instance();
  // Must come first: it sets type, which picks the text on the next line.
  changeMode(gm->MessegeBoxType);
  SetText(m_TextRuby_Buy, XmlLocalization::GetValues(type == COIN_BUY ? 38 : 37));
  SetText(m_TextRewardRuby, std::to_string(gm->UUID_Reward_Ruby));
  SetText(m_TextRewardFail, XmlLocalization::GetValues(32));
  SetText(m_TextBuyComplete, gm->NotificationMessage);
}

void MessageBoxPopup::changeMode(int kind) {
  type = kind;
  switch (kind) {
    case RUBY_BUY:
    case COIN_BUY:
      SetActive(m_Oj_RubyBuy, true);
      SetActive(m_Oj_Reward, false);
      SetActive(m_BuyComplete, false);
      break;
    case UUID_REWARD: {
      // Zero or fewer rubies shows the failure panel.
      bool paid = GameManager::Instance()->UUID_Reward_Ruby > 0;
      SetActive(m_Oj_RubyBuy, false);
      SetActive(m_Oj_Reward, true);
      SetActive(m_Oj_RewardSuccess, paid);
      SetActive(m_Oj_RewardFail, !paid);
      SetActive(m_BuyComplete, false);
      break;
    }
    case BUY_COMPLETE:
    case CLOSE_MULTI:
      SetActive(m_Oj_RubyBuy, false);
      SetActive(m_Oj_Reward, false);
      SetActive(m_BuyComplete, true);
      break;
    default:
      // An unknown kind is stored in type but leaves the panels as they were.
      break;
  }
}

bool MessageBoxPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  // The message counts as handled even when its argument is not a string.
  return true;
}

void MessageBoxPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonO") {
    GameManager* gm = GameManager::Instance();
    // Only "ButtonO" raises a shop flag, and only for the two shortage kinds; other buttons just
    // close.
    if (type == RUBY_BUY) gm->MoveRubyBuyShop = true;
    if (type == COIN_BUY) gm->MoveCoinBuyShop = true;
  }
  close();
}
