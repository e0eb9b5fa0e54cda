#pragma once
#include "engine/ui/Text.h"

// Counts the shown ruby total up (or down) to the player's within a second of each change.
class CheckRuby : public eng::Component {
  ENG_COMPONENT(CheckRuby)
 public:
  eng::Handle<eng::Text> _textRuby;
  int _score = 0;
  float _fScore = 0;
  float time = 0;
  void Update() override;
};
