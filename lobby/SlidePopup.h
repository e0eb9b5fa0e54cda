#pragma once
#include <array>
#include <optional>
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

// The lobby's options menu, sliding in from the right: the device id, the sound credit and the version; music
// and sound switches; sharing, the store page, help, the consent review and the reward server's claim.
class SlidePopup : public UIScreen {
  ENG_COMPONENT(SlidePopup)

 public:
  static constexpr float kSlideSeconds = 0.2f;

  eng::Handle<eng::RectTransform> _panel;
  bool _closeAble = false;
  eng::Handle<SideScroll> _sideScroll;
  eng::Handle<eng::Image> m_Img_Bgm;
  std::array<eng::SpritePtr, 3> m_Spr_BgmOns, m_Spr_BgmOffs;
  eng::Handle<eng::Image> m_Img_Eff;
  std::array<eng::SpritePtr, 3> m_Spr_EffOns, m_Spr_EffOffs;
  eng::Handle<eng::Image> m_Img_Reward;
  std::array<eng::SpritePtr, 3> m_Spr_Rewards;
  eng::Handle<eng::Image> m_Img_Review;
  std::array<eng::SpritePtr, 3> m_Spr_Reviews;
  eng::Handle<eng::Image> m_Img_Help;
  std::array<eng::SpritePtr, 3> m_Spr_Helps;
  eng::Handle<eng::Image> m_Img_Share;
  std::array<eng::SpritePtr, 3> m_Spr_Shares;
  eng::Handle<eng::Image> m_Img_Gdpr;
  std::array<eng::SpritePtr, 3> m_Spr_Gdprs;
  eng::Handle<eng::Text> m_TextUUID;
  eng::Handle<eng::Text> m_TextSoundSource;
  eng::Handle<eng::Text> m_TextVersion;
  eng::Handle<eng::GameObject> _buttonDelete;

  // The picture variant for a language: {reward, review, music, effects} and {help, share}.
  static int VariantMain(const std::string& language);
  static int VariantHelp(const std::string& language);
  // The reward server's reply as rubies: a decimal integer, else nothing.
  static std::optional<int> ParseReward(const std::string& body);

  void OnEnable() override;
  void Update() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  void ButtonDeleteAccount();
  void closePopup();
  void SetButtonSorting();
  void ReflashBgmBtn();
  void ReflashSoundBtn();
  void RewardCallback(const std::string& body);
  bool sliding() const { return slide_ != 0; }

 private:
  void Reward();
  int slide_ = 0;  // 1 sliding in, -1 sliding out
  float t_ = 0;
  float y_ = 0;
  bool shownOnce_ = false;
};
