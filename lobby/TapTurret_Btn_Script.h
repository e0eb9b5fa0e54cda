#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class UiTurret;
class PageTurret;

// One turret card of the collection and of the deck slots: the picture, copies held against copies
// needed, the level badge, and marks for an upgrade ready, the top level, a place in the selected deck
// (or, in change look, "put it here") and a newly owned turret. A click opens the turret in the detail tab.
class TapTurret_Btn_Script : public eng::Component {
  ENG_COMPONENT(TapTurret_Btn_Script)

 public:
  static constexpr float kChangeTurn = -100;  // degrees per second

  int m_TurretIndex = -1;
  bool m_Upgrade = false;
  bool m_IsDisable = false;
  eng::Handle<UiTurret> m_UiTurret;
  eng::Handle<eng::Text> m_TextTurretCount;
  eng::Handle<eng::Image> m_GageBar;
  eng::Handle<eng::GameObject> m_UpgradeArrow;
  eng::Handle<eng::GameObject> m_MaxImg;
  eng::Handle<eng::GameObject> m_DisableMask;
  eng::Handle<eng::Image> m_ImgLevel;
  std::array<eng::SpritePtr, 12> m_SprLevels;
  eng::Handle<eng::Image> m_ImgUse;
  eng::SpritePtr m_SprUse;
  eng::SpritePtr m_SprChange;
  eng::Handle<eng::GameObject> m_ChangeIcon;
  eng::Handle<eng::Image> m_ImgBack;
  std::array<eng::SpritePtr, 4> m_SprBacks;
  eng::Handle<eng::GameObject> _isNew;
  eng::AudioClipPtr _clickclip;

  void Awake() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  // Fills the card for turret index. `cnt` and `level` are not read: the card reads the profile itself.
  void Init(int index, int cnt, int level, bool isUse, bool isDisable, bool isMax);
  void SetChange(bool change);
  void SetDisable(bool disable);
  void SetTurret(int index);
  void SetButtonDisable(bool disable);
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  // The deck page, the object named "PageTurret" of the card's scene.
  void FindPage();
  eng::Handle<PageTurret> m_Taget_Page;
};
