#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ScreenMain;

// One of the PvP page's four reward-box slots: empty, locked with its countdown against the server clock,
// or ready to open. A locked bronze box opens early for a rewarded video, silver and gold for rubies.
class BattleBox : public eng::Component {
  ENG_COMPONENT(BattleBox)

 public:
  static constexpr int kVideoReward = 2;        // GameManager::VideoRewardIndex of a box slot's video
  static constexpr int SHOW_ADMOB_REWARD = 52;  // the message switch's rewarded video

  int index = 0;
  eng::Handle<eng::Image> m_Img_Btn;
  eng::SpritePtr m_Spr_BtnEmpty, m_Spr_BtnAct, m_Spr_BtnOpen;
  eng::Handle<eng::Image> m_Img_Box;
  std::vector<eng::SpritePtr> m_Spr_Boxs;
  eng::Handle<eng::Text> m_Text_TimerMinute, m_Text_TimerSecond;
  eng::Handle<eng::Image> m_ImgState;
  eng::SpritePtr m_Spr_StateOpen, m_Spr_StateVideo, m_Spr_StateRuby;
  eng::Handle<eng::Text> m_TextRubyPrice;
  bool isOpen = false;
  eng::Handle<ScreenMain> m_Main;

  // The box names by kind: bronze, silver, gold.
  static const char* BoxName(int kind);
  // The countdown of a locked box: whole minutes (not capped at 59) and seconds, two digits at least.
  static std::string Minutes(int secondsLeft);
  static std::string Seconds(int secondsLeft);
  // The rubies that open a locked silver (1) or gold (2) box at once, from the table "PvpReward".
  static int Price(int kind);
  // Another box opener than the main screen's (tests); false leaves the box in its slot.
  static std::function<bool(const std::string& boxName)>& Opener();

  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  bool OpenBox(int kind);
  void Empty();
};
