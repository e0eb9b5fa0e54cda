#pragma once
#include "engine/object/Component.h"

// A badge that pops in: it doubles its size when shown and settles back within a second.
class SaleButtonAction : public eng::Component {
  ENG_COMPONENT(SaleButtonAction)
 public:
  eng::Vector3 orijinSize{1, 1, 1};
  float time = 0;
  void Awake() override { orijinSize = transform().localScale; }
  void OnEnable() override;
  void Update() override;
};
