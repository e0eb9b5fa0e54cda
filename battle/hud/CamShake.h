#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

// Shakes its object around where it stood for a while, then puts it back exactly there. Scene
// bindings start it; a shake asked for while one runs is ignored.
class CamShake : public eng::Component {
  ENG_COMPONENT(CamShake)

 public:
  bool mIsPlaying = false;

  // `time` seconds of shaking, `power` the largest offset, `speed` how fast the offset swings.
  void Shake(float time, float power, float speed);

  void OnDisable() override;

 private:
  eng::Routine ShakeRoutine(float time, float power, float speed);
  eng::Vector3 mStart{};
};
