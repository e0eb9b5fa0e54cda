#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The lobby's one message box, in five kinds chosen by GameManager.MessegeBoxType: not enough rubies, the
// reward server's answer, not enough coins, items received, and a notice.
class MessageBoxPopup : public UIScreen {
  ENG_COMPONENT(MessageBoxPopup)

 public:
  static constexpr int RUBY_BUY = 0;
  static constexpr int UUID_REWARD = 1;
  static constexpr int COIN_BUY = 2;
  static constexpr int BUY_COMPLETE = 3;
  static constexpr int CLOSE_MULTI = 4;

  int type = 0;
  eng::Handle<eng::GameObject> m_Oj_RubyBuy;
  eng::Handle<eng::Text> m_TextRuby_Buy;
  eng::Handle<eng::GameObject> m_Oj_Reward;
  eng::Handle<eng::GameObject> m_Oj_RewardSuccess;
  eng::Handle<eng::Text> m_TextRewardRuby;
  eng::Handle<eng::GameObject> m_Oj_RewardFail;
  eng::Handle<eng::Text> m_TextRewardFail;
  eng::Handle<eng::GameObject> m_BuyComplete;
  eng::Handle<eng::Text> m_TextBuyComplete;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void changeMode(int kind);
  void BUTTON_UP_EVENT(const std::string& name);
};
