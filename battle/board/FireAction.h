/*
 * Declares a component that wraps one sprite animation with play, stop and a step update that the
 * caller drives.
 */
#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// The muzzle flash of one barrel.
class FireAction : public eng::Component {
  ENG_COMPONENT(FireAction)

 public:
  bool IsPlaying = false;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mSpriteAni;

  void Play();
  void Stop();
  void UpdateAction(float dt);
};
