#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class ButtonManager;

// One row of the stage list: numbers its buttons and mirrors every other row, for a zigzag path.
class ButtonIndexManager : public eng::Component {
  ENG_COMPONENT(ButtonIndexManager)

 public:
  int _index = 0;
  bool _isRequireReverse = false;
  std::vector<eng::Handle<ButtonManager>> _buttons;
  std::vector<eng::Vector2> _buttonPositions;
  eng::Handle<eng::GameObject> _guideLine;

  void Awake() override;
  void setIndex(int index, int maxStage);
  int getButtonCount() const { return static_cast<int>(_buttons.size()); }
};
