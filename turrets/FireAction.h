/*
 * A component that steps its flash animation, held by handle, only between Play and Stop.
 */
#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class EffectAnimation;

// The muzzle flash of one barrel.
class FireAction : public eng::Component {
  ENG_COMPONENT(FireAction)

 public:
  bool IsPlaying = false;
  eng::Handle<EffectAnimation> mSpriteAni;

  void Play();
  void Stop();
  void UpdateAction(float dt);
};
