#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class RectTransform;
}
class ButtonIndexManager;

// The stage list: a handful of row objects scrolled with their own drag, fling and spring (in units per
// frame), renumbered whenever the list has moved by a whole row, so the same rows show up to 1000 stages.
class ScrollController : public eng::Component,
                         public eng::IPointerDownHandler,
                         public eng::IPointerUpHandler,
                         public eng::IPointerClickHandler,
                         public eng::IDragHandler {
  ENG_COMPONENT(ScrollController)

 public:
  bool _isReverse = false;
  bool _isSpring = true;
  float _springValue = 50;
  eng::Handle<eng::RectTransform> _viewPort;
  float _deltaValue = 0;
  bool _isDrag = false;
  float _height = 0;
  int _index = 0;
  int _applyIndex = -1;
  int _maxIndex = 0;
  int _maxStage = 0;
  bool _isSpringBackZero = false;
  bool _isSpringBackMax = false;
  std::vector<eng::Handle<ButtonIndexManager>> _indexManager;

  void Awake() override;
  void OnDisable() override { _deltaValue = 0; }
  void Update() override;

  void setScroll(int maxStage, int rowCount);
  void init();

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerClick(eng::PointerEventData&) override {}
  void OnDrag(eng::PointerEventData& e) override;
  // The drag step in layout units (tests drive the list through this).
  void DragBy(float dy);
  // One frame of the list's motion, with the pointer's state this frame.
  void Step(bool wentDown, bool wentUp);

  float contentY() const;

 private:
  float ContentHeight() const;
  float ViewHeight() const;
  void Place(float y);
};
