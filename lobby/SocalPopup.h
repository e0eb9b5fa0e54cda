#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
class RectTransform;
}  // namespace eng
class SideScroll;

// The social side menu: slides in from the left with the platform's achievements and leaderboards, the
// sign-out that goes back to the sign-in, and the attendance calendar.
class SocalPopup : public UIScreen {
  ENG_COMPONENT(SocalPopup)

 public:
  static constexpr float kSlideSeconds = 0.2f;
  // The message switch's codes this menu sends.
  static constexpr int SIGNIN_ACHI = 13;
  static constexpr int SIGNIN_LEADER = 14;
  static constexpr int SIGNOUT = 21;
  static constexpr int SHOW_ACHIEVEMENTS = 25;
  static constexpr int SHOW_LEADERBOARDS = 26;

  bool _closeAble = false;
  eng::Handle<eng::RectTransform> _panel;
  eng::Handle<eng::Image> m_Img_Achi;
  std::array<eng::SpritePtr, 3> m_Spr_Achis;
  eng::Handle<eng::Image> m_Img_Leader;
  std::array<eng::SpritePtr, 3> m_Spr_Leaders;
  eng::Handle<eng::Image> m_ImgLogin;
  std::array<eng::SpritePtr, 3> m_SprSignIns;
  std::array<eng::SpritePtr, 3> m_SprSignOuts;
  eng::Handle<eng::Text> m_TextReward;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  void Reflash();
  void closePopup();
  bool sliding() const { return slide_ != 0; }

 private:
  int slide_ = 0;  // 1 sliding in, -1 sliding out
  float t_ = 0;
  float y_ = 0;
};
