#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
}

// A picture that trails a target at a little under half the target's width, on the side it
// comes from; it goes away with its target. Nothing in the battle uses it yet.
class Worm : public eng::Component {
  ENG_COMPONENT(Worm)

 public:
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<eng::Image> mImg;  // set in the scene
  float mTargetWidth = 0;
  float mTime = 0;

  void Init(eng::GameObject* target, eng::SpritePtr sprite);
  void UpdateFollow(float dt);
};
