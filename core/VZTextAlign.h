#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A long list of texts shown through three recycled labels: dragging scrolls it with a little
// glide, and the labels are refilled as the window passes them.
class VZTextAlign : public eng::Component,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IDragHandler {
  ENG_COMPONENT(VZTextAlign)
 public:
  bool _isSpring = true;
  float _springValue = 50;
  bool _isSpringBackZero = false, _isSpringBackMax = false;
  eng::Handle<eng::RectTransform> _content;
  eng::Handle<eng::RectTransform> _viewPort;
  std::array<eng::Handle<eng::RectTransform>, 3> _txtLabels;
  eng::Handle<eng::RectTransform> _rectTransform;
  std::vector<std::string> _texts;
  bool _isDrag = false;
  int _applyIndex = 0, _realIndex = 0, _maxIndex = 0;
  float _deltaValue = 0;
  static constexpr float SCROLL_SHIFT_OFFSET = 50;

  void OnEnable() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;

 private:
  eng::RectTransform* Own();
  void LayoutLabels();
  float LabelHeight(int i);
  eng::Routine Scroll();
};
