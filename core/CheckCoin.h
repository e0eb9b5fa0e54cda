#pragma once
#include "engine/ui/Text.h"

// Counts the shown coin total up (or down) to the player's within a second of each change.
class CheckCoin : public eng::Component {
  ENG_COMPONENT(CheckCoin)
 public:
  eng::Handle<eng::Text> _textCoin;
  int _score = 0;
  float _fScore = 0;
  float time = 0;
  void Update() override;
};
