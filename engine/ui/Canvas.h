#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The root of a screen-space UI: it covers the screen, scaled by its CanvasScaler, and draws
// its tree in child order (later children over earlier ones). Canvases draw by sortingOrder.
class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  float scaleFactor() const { return scaleFactor_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fits the root rectangle to the screen (called every frame by the UI system).
  void FitToScreen();
  // Live, enabled canvases in drawing order.
  static std::vector<Canvas*> All();

 private:
  float scaleFactor_ = 1;
  uint64_t order_ = 0;
};

// The canvas's reference resolution and how it follows the screen's size.
class CanvasScaler : public Component {
  ENG_COMPONENT(CanvasScaler)
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  Vector2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: follow the width, 1: the height
  // The factor from reference units to screen pixels for a screen of this size.
  float ScaleFor(Vector2 screen) const;
};

// Fades and blocks a subtree: its alpha multiplies every graphic below it.
class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
