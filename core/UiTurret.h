#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The picture of one turret kind (by index 0..62), with the side part the kinds 22, 49 and 58
// show beside their body.
class UiTurret : public eng::Component {
  ENG_COMPONENT(UiTurret)
 public:
  eng::Handle<eng::Image> mImgTurret;
  eng::Handle<eng::Image> mImgTurretSide;
  std::vector<eng::SpritePtr> mSprTurrets = std::vector<eng::SpritePtr>(63);
  std::vector<eng::SpritePtr> mSprSideTurrets = std::vector<eng::SpritePtr>(3);
  int _index = -1;

  void SetTurret(int turretId);
  void SetColor(float r, float g, float b, float a);
  // Grade bands of its own, which differ from the game's grades; nothing calls it.
  int GetTurretRank(int turretId) const;
};
