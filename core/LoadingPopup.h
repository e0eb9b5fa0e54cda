#pragma once
#include "core/UIScreen.h"
#include "engine/ui/RectTransform.h"

// The busy indicator: kept in front of its siblings, its picture spinning.
class LoadingPopup : public UIScreen {
  ENG_COMPONENT(LoadingPopup)
 public:
  eng::Handle<eng::RectTransform> _Rotate;
  float _fSpeed = 100;  // degrees per second
  void Update() override;
};
