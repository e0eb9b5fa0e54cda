#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}
class UiTurret;

// The detail tab over the collection: the chosen turret's picture, name, description, grade artwork,
// level and stats, what the next level adds, copies held against copies needed, and the upgrade that
// spends coins and copies for one info level.
class TurretTap_2 : public eng::Component {
  ENG_COMPONENT(TurretTap_2)

 public:
  int m_TargetIdx = 0;
  bool m_isUpgrade = false;
  int m_Value = 0;

  eng::Handle<UiTurret> mUiTurret;
  eng::Handle<eng::Text> m_TextTurretName;
  eng::Handle<eng::Text> m_TextDesk;
  eng::Handle<eng::Image> m_ImgTop, m_ImgBody, m_ImgLink1, m_ImgLink2, m_ImgBot;
  std::array<eng::SpritePtr, 4> m_SprTops, m_SprBodys, m_SprLinks, m_SprBots;
  eng::Handle<eng::Image> m_ImgLevel;
  std::array<eng::SpritePtr, 12> m_SprLevels;
  eng::Handle<eng::Text> m_Text_Type_1, m_Text_Type_2, m_Text_Target_1, m_Text_Target_2;
  eng::Handle<eng::Text> m_Text_Attack_1, m_Text_Attack_2, m_Text_Speed_1, m_Text_Speed_2;
  eng::Handle<eng::Text> m_Text_Option1_1, m_Text_Option1_2, m_Text_Option2_1, m_Text_Option2_2;
  eng::Handle<eng::GameObject> m_Oj_AddAtk, m_Oj_AddSpd, m_Oj_AddOpn1, m_Oj_AddOpn2;
  eng::Handle<eng::Text> m_Text_AddAtk, m_Text_AddSpd, m_Text_AddOpn1, m_Text_AddOpn2;
  eng::Handle<eng::GameObject> m_Bt_Buy;
  eng::Handle<eng::Text> m_TextGold;
  eng::Handle<eng::Image> mFillAmount;
  eng::Handle<eng::Text> mTextAmount;
  eng::Handle<eng::GameObject> mOnButton, mOffButton;
  eng::Handle<eng::Text> mTextOnPrice, mTextOffPrice;
  eng::Handle<eng::GameObject> mMax;
  eng::FontPtr m_BasicFont;
  eng::FontPtr m_KorFont;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> _animUpgrade;
  eng::AudioClipPtr clip_Upgrade;
  eng::Handle<eng::GameObject> m_TutoMessageBox2, m_TutoMessageBox3;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  void SetTurret(int index, bool isUpgrade);
  void Reflash();
  void CheckUpgrade();
  void BUTTON_UP_EVENT(const std::string& name);

  // A gain written as a plain decimal of at most two places, rounded half to even ("0.05", "0").
  static std::string FormatGain(double gain);
  // The gain rounded to two places, half to even.
  static double RoundGain(double gain);
  // A price with thousands separated ("#,##0").
  static std::string FormatPrice(int value);

 private:
  std::vector<eng::Text*> Texts() const;
  bool started_ = false;
};
