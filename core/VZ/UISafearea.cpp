/*
 * Computes a reference resolution that matches the screen's shape and writes it to the canvas
 * scaler, then moves the edges of a panel and its backgrounds. Apply drives the work on Awake, and
 * Update repeats it when the screen size changes. The computed values are static, so all instances
 * share them, and each getter fills its value on first use.
 */
#include "core/VZ/UISafearea.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace VZ {

eng::Vector2 UISafearea::_defaultResolution{0, 0};
eng::Vector2 UISafearea::_scaledResolution{0, 0};
// The value -1 marks a shift not computed yet, since zero is a valid shift.
eng::Vector2 UISafearea::_shiftValue{-1, -1};
eng::Vector2 UISafearea::_lastResolution{0, 0};
eng::Vector2 UISafearea::_screenScale{0, 0};

void UISafearea::ResetStatics() {
  _defaultResolution = {0, 0};
  _scaledResolution = {0, 0};
  _shiftValue = {-1, -1};
  _lastResolution = {0, 0};
  _screenScale = {0, 0};
}

eng::Vector2 UISafearea::GetScreenScale() {
  if (_screenScale.sqrMagnitude() < 1e-10f) {
    // The platform's safe-area scale; a constant on this platform.
    const std::string text = "1.0|1.0";
    auto bar = text.find('|');
    float v[2] = {1, 1};
    std::string parts[2] = {text.substr(0, bar), bar == std::string::npos ? "" : text.substr(bar + 1)};
    for (int i = 0; i < 2; ++i) {
      float f = 0;
      auto r = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), f);
      // A part that does not parse, or is zero, leaves that axis at 1.
      if (r.ec == std::errc() && f != 0) v[i] = f;
    }
    _screenScale = {v[0], v[1]};
    if (_screenScale.sqrMagnitude() < 1e-10f) _screenScale = {1, 1};
  }
  return _screenScale;
}

eng::CanvasScaler* UISafearea::Scaler() {
  if (eng::CanvasScaler* s = _canvasScaler.get()) return s;
  // Without an assigned scaler, the first one found under the active scene's roots is used; it is
  // not stored, so the next call searches again.
  if (eng::Scene* sc = eng::SceneManager::GetActiveScene())
    for (auto& r : sc->roots())
      if (auto* s = r->GetComponentInChildren<eng::CanvasScaler>(true)) return s;
  return nullptr;
}

eng::Vector2 UISafearea::GetScaledResolution() {
  eng::CanvasScaler* scaler = Scaler();
  if (!scaler) return _scaledResolution;
  if (_scaledResolution.x == 0 && _scaledResolution.y == 0) {
    eng::Vector2 scale = GetScreenScale();
    float f = std::max(1 / (1 - (1 - scale.x) * 0.5f), 1 / (1 - (1 - scale.y) * 0.5f));
    // The design size is taken from the scaler only once, because Apply later overwrites the
    // scaler's own value with the fitted one.
    if (_defaultResolution.x == 0 && _defaultResolution.y == 0) _defaultResolution = scaler->referenceResolution;
    eng::Vector2 res = _defaultResolution;
    float c = res.y / res.x;
    float d = static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width());
    // A 720x1280 reference on a 1080x2400 screen with scale 1 has ratios 1.78 and 2.22, so the
    // height grows to 1600 and the width stays 720. On a 1080x1620 screen the width grows to about
    // 853 instead.
    if (d > c)
      res.y = f * res.y * d / c;
    else
      res.x = f * res.x * c / d;
    _scaledResolution = res;
  }
  return _scaledResolution;
}

eng::Vector2 UISafearea::GetShiftValue() {
  if (_shiftValue.x == -1 && _shiftValue.y == -1) {
    eng::Vector2 scale = GetScreenScale();
    eng::Vector2 res = GetScaledResolution();
    // Half of the lost size goes to each edge: a scale of 0.9 on a width of 720 gives a shift of
    // 36.
    _shiftValue = {(1 - scale.x) * res.x * 0.5f, (1 - scale.y) * res.y * 0.5f};
  }
  return _shiftValue;
}

void UISafearea::Apply() {
  eng::CanvasScaler* scaler = Scaler();
  if (!scaler) return;
  eng::Vector2 res = GetScaledResolution();
  if (!(res == scaler->referenceResolution) && !(res.x == 0 && res.y == 0)) scaler->referenceResolution = res;
  eng::Vector2 shift = GetShiftValue();
  if (eng::RectTransform* p = _panel.get()) {
    p->set_offsetMin(p->offsetMin() + shift);
    p->set_offsetMax(p->offsetMax() - shift);
  }
  // Backgrounds move the opposite way to the panel, outwards by the same shift.
  for (auto& h : _bg)
    if (eng::RectTransform* b = h.get()) {
      b->set_offsetMin(b->offsetMin() - shift);
      b->set_offsetMax(b->offsetMax() + shift);
    }
}

void UISafearea::Update() {
  eng::Vector2 screen{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
  if (!(screen == _lastResolution)) {
    // Clearing the cached result makes Apply compute it again for the new screen from the kept
    // design size.
    _scaledResolution = {0, 0};
    _lastResolution = screen;
    Apply();
  }
}

}  // namespace VZ
