#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"

// Breathes its object's scale between its own size and `pingpongSize` more, on every axis.
class ScalePingpong : public eng::Component {
  ENG_COMPONENT(ScalePingpong)

 public:
  float pingpongSize = 0.1f;
  float speed = 1;
  float time = 0;

  eng::Vector3 originSize() const { return _originSize; }
  void set_originSize(eng::Vector3 v) { _originSize = v; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  eng::Vector3 _originSize{};
};
