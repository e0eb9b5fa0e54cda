#pragma once
#include <array>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
class UiAnimation;
}  // namespace eng
class UiTurret;

// One card of the box-opening board and of the fixed-pack popup: coins, or a turret with its copies on
// the background of its grade, the legend glow, the cover of a turret already at the top level (showing
// the coins its copies became) and the new mark.
class Gift_InfoBox : public eng::Component {
  ENG_COMPONENT(Gift_InfoBox)

 public:
  eng::Handle<eng::GameObject> m_Coin;
  eng::Handle<UiTurret> m_UiTurret;
  eng::Handle<eng::Text> m_TextValue;
  eng::Handle<eng::Image> m_TurretBg;
  std::array<eng::SpritePtr, 4> m_SprTurretBgs;
  eng::Handle<eng::UiAnimation> m_Anim;
  eng::Handle<eng::GameObject> m_LegendAction;
  eng::Handle<eng::GameObject> m_MaxOj;
  eng::Handle<eng::UiAnimation> m_MaxAnim;
  eng::Handle<eng::Text> m_TextMax;
  eng::Handle<eng::GameObject> m_NewMark;
  bool m_IsMax = false;

  // Fills the card: a turret (isTurret) or coins, the value shown, the grade's background, the new mark,
  // and the coins a turret at the top level shows on its cover.
  void SetBox(bool isTurret, int index, int value, int grade, bool isNew, int maxCoins);
  // Each time the card shows it plays its reveal, and the cover's when the turret is at the top level.
  void OnEnable() override;
};
