#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"

// Pops its object up from nothing to its own size each time it is shown.
class ActiveAction : public eng::Component {
  ENG_COMPONENT(ActiveAction)

 public:
  eng::Vector2 m_StartSize{};
  float time = 0;
  float speed = 5;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
