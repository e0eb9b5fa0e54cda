/*
 * Moves the stage list and renumbers its rows to match. Drag events shift the content at once and
 * leave the last shift in _deltaValue. Step, run by Update each frame, adds fling and spring,
 * turns whole rows of travel into _index and limits both ends. When _index differs from
 * _applyIndex, init renumbers the rows; setScroll picks the starting row from the cleared level.
 */
#include "lobby/ScrollController.h"

#include <algorithm>

#include "core/PlayerInfo.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ButtonIndexManager.h"

void ScrollController::Awake() {
  if (!_indexManager.empty() && _indexManager[0])
    if (auto* rt = eng::RectTransform::Of(_indexManager[0]->gameObject())) _height = rt->sizeDelta().y;
}

float ScrollController::contentY() const {
  auto* rt = eng::RectTransform::Of(gameObject());
  return rt ? const_cast<eng::RectTransform*>(rt)->anchoredPosition().y : 0;
}

float ScrollController::ContentHeight() const {
  auto* rt = eng::RectTransform::Of(gameObject());
  return rt ? rt->sizeDelta().y : 0;
}

float ScrollController::ViewHeight() const { return _viewPort ? _viewPort->sizeDelta().y : 0; }

void ScrollController::Place(float y) {
  if (auto* rt = eng::RectTransform::Of(gameObject())) rt->set_anchoredPosition({0, y});
}

void ScrollController::OnPointerDown(eng::PointerEventData&) {
  _isDrag = true;
  _deltaValue = 0;
}

void ScrollController::OnPointerUp(eng::PointerEventData&) { _isDrag = false; }

void ScrollController::OnDrag(eng::PointerEventData& e) {
  // The content moves in layout units, so 30 pixels at a scale factor of 2 shift it by 15. A
  // factor of 0 or less counts as 1, which avoids a division by zero.
  float scale = 1;
  if (auto* c = gameObject()->GetComponentInParent<eng::Canvas>()) scale = c->scaleFactor() > 0 ? c->scaleFactor() : 1;
  DragBy(e.delta.y / scale);
}

void ScrollController::DragBy(float dy) {
  Place(contentY() + dy);
  _deltaValue = dy;
}

void ScrollController::Update() { Step(eng::Input::GetMouseButtonDown(0), eng::Input::GetMouseButtonUp(0)); }

void ScrollController::Step(bool wentDown, bool wentUp) {
  float y = contentY();
  bool inertia = false;
  if (wentDown) {
    _isDrag = true;
    _deltaValue = 0;
  } else if (wentUp) {
    _isDrag = false;
    inertia = true;
  } else if (!_isDrag) {
    inertia = true;
  }
  if (inertia) {
    y += _deltaValue;
    _deltaValue *= 0.98f;
  }
  const float C = ContentHeight(), V = ViewHeight();
  const float sign = _isReverse ? -1.0f : 1.0f;
  // In mirrored mode every test runs on the negated position, so one set of rules serves both.
  float b = y * sign;
  // The spring ends once the position is back at or past the edge. With _springValue 50 and _index
  // 0, -120 goes to -70, -20, then 30, which is set to exactly 0.
  if (_isSpringBackZero && b >= 0) {
    _isSpringBackZero = false;
    _deltaValue = 0;
    b = 0;
  }
  if (_isSpringBackMax && b <= C - V) {
    _isSpringBackMax = false;
    _deltaValue = 0;
    b = C - V;
  }
  const float h = _height;
  // With no row height, _index would change without any movement to match. At a height of 100,
  // index 3 at -30 becomes index 2 at 70.
  if (h > 0) {
    if (b < 0 && _index >= 1)
      while (b < 0 && _index > 0) {
        b += h;
        --_index;
      }
    while (_index < _maxIndex && b > h) {
      ++_index;
      b -= h;
    }
  }
  _index = std::clamp(_index, 0, std::max(0, _maxIndex));
  if (b < 0) {
    if (_isSpring) {
      _isSpringBackZero = true;
      _deltaValue = _springValue * sign;
    } else {
      b = 0;
    }
  }
  if (C > V) {
    if (b > C - V) {
      if (_isSpring) {
        _isSpringBackMax = true;
        _deltaValue = -_springValue * sign;
      } else {
        b = C - V;
      }
    }
  } else if (b > 0) {
    b = 0;
  }
  Place(b * sign);
  if (_index != _applyIndex) init();
}

void ScrollController::setScroll(int maxStage, int) {
  _maxStage = maxStage;
  int n = !_indexManager.empty() && _indexManager[0] ? _indexManager[0]->getButtonCount() : 0;
  int clear = PlayerInfo::Instance() ? PlayerInfo::Instance()->ClearLevel() : 0;
  // With 5 buttons a row and 23 cleared levels this gives 23 / 5 - 1 = 3. If _maxIndex is 2, the
  // one row left over becomes scroll distance, limited by the content's end.
  _index = n > 0 ? std::max(clear / n - 1, 0) : 0;
  float y = 0;
  if (_index > _maxIndex) {
    float h = _height;
    float o = h * static_cast<float>(_index - _maxIndex);
    float C = ContentHeight(), V = ViewHeight();
    y = _isReverse ? std::max(-o, V - C) : std::min(o, C - V);
    _index = _maxIndex;
  }
  Place(y);
  init();
}

void ScrollController::init() {
  for (size_t r = 0; r < _indexManager.size(); ++r)
    if (auto* row = _indexManager[r].get()) row->setIndex(_index + static_cast<int>(r), _maxStage);
  _applyIndex = _index;
}
