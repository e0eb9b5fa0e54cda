/*
 * Scrolls a long list of texts by moving one content rectangle and changing which three
 * neighbouring texts its labels hold. Pointer events record dragging and the last movement, and
 * the Scroll coroutine turns these into glide, spring-back and steps of the window. _realIndex is
 * the first text wanted, and _applyIndex is the first one laid out; when they differ, the labels
 * are refilled.
 */
#include "core/VZTextAlign.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

eng::RectTransform* VZTextAlign::Own() {
  if (!_rectTransform) _rectTransform = eng::RectTransform::Of(gameObject());
  return _rectTransform.get();
}

void VZTextAlign::OnEnable() {
  _content = eng::RectTransform::Of(gameObject());
  // This is the last window start: ten texts give 7, so the labels end on texts 7, 8 and 9. Fewer
  // than three texts give a negative number.
  _maxIndex = static_cast<int>(_texts.size()) - 3;
  StartCoroutine(Scroll());
}

float VZTextAlign::LabelHeight(int i) {
  eng::RectTransform* l = _txtLabels[static_cast<size_t>(i)].get();
  return l ? l->size().y : 0;
}

void VZTextAlign::LayoutLabels() {
  float y = 0, total = 0;
  for (int i = 0; i < 3; ++i) {
    eng::RectTransform* l = _txtLabels[static_cast<size_t>(i)].get();
    if (!l) continue;
    // The height is measured after the text is set, so each label sits below the real heights
    // before it: heights 100 and 60 give positions 0, -100 and -160.
    l->set_anchoredPosition({0, y});
    size_t k = static_cast<size_t>(_realIndex + i);
    float h = l->size().y;
    if (auto* t = l->gameObject()->GetComponent<eng::Text>()) {
      // Labels past the end of the list are emptied, so a short list shows no old text.
      t->set_text(k < _texts.size() ? _texts[k] : std::string());
      h = t->preferredHeight();
    }
    l->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, h);
    y -= h;
    total += h;
  }
  if (eng::RectTransform* c = _content.get()) c->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, total);
}

void VZTextAlign::OnPointerDown(eng::PointerEventData&) {
  _isDrag = true;
  _deltaValue = 0;
}

void VZTextAlign::OnPointerUp(eng::PointerEventData&) { _isDrag = false; }

void VZTextAlign::OnDrag(eng::PointerEventData& e) {
  eng::RectTransform* own = Own();
  if (!own) return;
  eng::Vector2 p = own->anchoredPosition();
  own->set_anchoredPosition({p.x, p.y + e.delta.y});
  // The last movement is kept as the speed of the glide after release.
  _deltaValue = e.delta.y;
}

eng::Routine VZTextAlign::Scroll() {
  co_await eng::WaitForSeconds{0.1f};
  LayoutLabels();
  co_await eng::NextFrame{};
  while (true) {
    eng::RectTransform* own = Own();
    if (!own) co_return;
    float pos = own->anchoredPosition().y;
    if (eng::Input::GetMouseButtonDown(0)) {
      _isDrag = true;
      _deltaValue = 0;
    } else if (eng::Input::GetMouseButtonUp(0)) {
      _isDrag = false;
      pos += _deltaValue;
      _deltaValue *= 0.98f;
    } else if (!_isDrag) {
      pos += _deltaValue;
      // The glide loses two percent on each pass, so 10 becomes 9.8 and then 9.604.
      _deltaValue *= 0.98f;
    }
    float viewH = _viewPort ? _viewPort->size().y : 0;
    float limit = own->size().y - viewH;
    // The spring speed set further down carries the content back; once it crosses the edge, this
    // stops it exactly there.
    if (_isSpringBackZero && pos >= 0) {
      _isSpringBackZero = false;
      _deltaValue = 0;
      pos = 0;
    }
    if (_isSpringBackMax && pos <= limit) {
      _isSpringBackMax = false;
      _deltaValue = 0;
      pos = limit;
    }
    float h0 = LabelHeight(0), h1 = LabelHeight(1);
    // With labels 100 high, the window steps forward past 250 and back below 50; the gap keeps
    // small movements from flipping it to and fro.
    if (_realIndex < _maxIndex && pos > h0 + h1 + SCROLL_SHIFT_OFFSET) {
      ++_realIndex;
      pos -= h1;
    } else if (_realIndex > 0 && pos < h0 - SCROLL_SHIFT_OFFSET) {
      --_realIndex;
      pos += h1;
    }
    // The inner maximum keeps the upper bound from going below zero when there are fewer than
    // three texts.
    _realIndex = std::clamp(_realIndex, 0, std::max(0, _maxIndex));
    if (_realIndex != _applyIndex) {
      bool down = _applyIndex > _realIndex;
      pos -= down ? h0 + h1 + SCROLL_SHIFT_OFFSET : h0 - SCROLL_SHIFT_OFFSET;
      LayoutLabels();
      pos += down ? LabelHeight(0) + LabelHeight(1) : LabelHeight(0);
      _applyIndex = _realIndex;
      co_await eng::WaitForEndOfFrame{};
      // The object may be gone after the wait, and the new layout may have changed its height, so
      // both are read again.
      own = Own();
      if (!own) co_return;
      limit = own->size().y - viewH;
    }
    bool viewShorter = viewH < own->size().y;
    if (pos < 0) {
      if (_isSpring) {
        _isSpringBackZero = true;
        _deltaValue = _springValue;
      } else {
        pos = 0;
      }
    }
    if (viewShorter && pos > limit) {
      if (_isSpring) {
        _isSpringBackMax = true;
        _deltaValue = -_springValue;
      } else {
        pos = limit;
      }
    }
    if (!viewShorter && pos > 0) pos = 0;
    own->set_anchoredPosition({0, pos});
    co_await eng::NextFrame{};
  }
}
