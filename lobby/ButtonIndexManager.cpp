/*
 * Numbers one row of stage buttons and lays it out to the left or right. Awake fills in the button
 * positions that setIndex later mirrors, so it has to run first.
 */
#include "lobby/ButtonIndexManager.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "lobby/ButtonManager.h"

void ButtonIndexManager::Awake() {
  // Positions not given by the layout are the buttons' own.
  if (_buttonPositions.size() < _buttons.size()) {
    _buttonPositions.resize(_buttons.size());
    for (size_t i = 0; i < _buttons.size(); ++i)
      if (auto* rt = _buttons[i] ? eng::RectTransform::Of(_buttons[i]->gameObject()) : nullptr)
        _buttonPositions[i] = rt->anchoredPosition();
  }
}

void ButtonIndexManager::setIndex(int index, int maxStage) {
  _index = index;
  bool mirrored = _isRequireReverse && (_index % 2) == 1;
  if (auto* line = _guideLine.get()) {
    if (auto* rt = eng::RectTransform::Of(line)) {
      eng::Vector2 p = rt->anchoredPosition();
      // The sign is set from the absolute value, so a repeated call does not flip the line back.
      p.x = mirrored ? std::fabs(p.x) : -std::fabs(p.x);
      rt->set_anchoredPosition(p);
    }
    line->SetActive(_index != 0);
  }
  int n = getButtonCount();
  for (int i = 0; i < n; ++i) {
    ButtonManager* b = _buttons[i].get();
    if (!b) continue;
    // Numbers run on from row to row: with 5 buttons, row 1 holds stages 6 to 10.
    b->setButton(n * index + i + 1, maxStage);
    if (i < static_cast<int>(_buttonPositions.size()))
      if (auto* rt = eng::RectTransform::Of(b->gameObject())) {
        // Starts from the stored position, not the current one, for the same reason.
        eng::Vector2 p = _buttonPositions[i];
        if (mirrored) p.x = -p.x;
        rt->set_anchoredPosition(p);
      }
  }
}
