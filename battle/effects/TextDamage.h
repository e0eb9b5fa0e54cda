#pragma once
#include <string>

#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"

// The floating damage number over a monster: it rises 50 units in half a second of battle time.
class TextDamage : public Recycle_Obj {
  ENG_COMPONENT(TextDamage)

 public:
  std::string mText;
  eng::Color mColor = eng::Color::white();
  float time = 0;
  eng::Vector2 mEndPos{};

  void SetText(int damage) { mText = std::to_string(damage); }
  void SetColor(eng::Color c) { mColor = c; }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
