#pragma once
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace VZ {

// Fits the canvas's reference resolution to the screen's aspect ratio (tall screens keep the
// reference width, wide ones the reference height) and insets a panel by the safe-area shift.
class UISafearea : public eng::Component {
  ENG_COMPONENT(UISafearea)
 public:
  eng::Handle<eng::CanvasScaler> _canvasScaler;
  eng::Handle<eng::RectTransform> _panel;
  std::vector<eng::Handle<eng::RectTransform>> _bg;

  static eng::Vector2 _defaultResolution;
  static eng::Vector2 _scaledResolution;
  static eng::Vector2 _shiftValue;
  static eng::Vector2 _lastResolution;
  static eng::Vector2 _screenScale;

  static eng::Vector2 GetScreenScale();
  eng::Vector2 GetScaledResolution();
  eng::Vector2 GetShiftValue();
  void Apply();
  // Back to the values of a fresh start (the class-wide values outlive scenes).
  static void ResetStatics();

  void Awake() override { Apply(); }
  void Update() override;

 private:
  eng::CanvasScaler* Scaler();
};

}  // namespace VZ
