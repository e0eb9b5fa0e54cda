#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "battle/effects/Recycle_Obj.h"
#include "engine/object/GameObject.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}
namespace eng {
class Collider2D;
}

// Builds the parts of one effect kind's template object from the kind's section of the template
// data ("effects" in "Prefab/Battle/Templates", keyed by the kind's name). A kind's make function
// adds its component and asks for the parts it holds by name.
//
// Section keys: "frames", "speed", "loop" for the one animation "Ani" of a plain effect;
// "animations" {name: {"frames", "speed", "loop", "impactFrame", "finishEvent"}} for named
// animations; "parts" [names] for the plain pictures the effect's class takes by Piece(name); "collider" {"circle":
// radius} or
// {"box": [w, h]} for the trigger shape; "lineFrames" for the line effects.
class EffectParts {
 public:
  EffectParts(eng::GameObject* root, const nlohmann::json& section) : root_(root), section_(section) {}

  eng::GameObject* root() const { return root_; }
  const nlohmann::json& section() const { return section_; }

  template <class T>
  T* Add() {
    return root_->AddComponent<T>();
  }
  // Frame animation `name` under `parent` (the root when null), hidden and not started: its
  // "animations" entry, or for a name without one the section's own "frames"/"speed"/"loop".
  // An "impactFrame" makes it report that frame (TARGET_INDEX_ANIMATION_EVENT) and a
  // "finishEvent" its end (FINISH_ANIMATION_EVENT), both to the effect's object.
  XW_TOOL::Ui_Sprite_Animation_Script* Anim(const std::string& name, eng::GameObject* parent = nullptr,
                                            bool defaultLoop = false);
  // The frame at which animation `name` lands; `fallback` when the data gives none.
  int ImpactFrame(const std::string& name, int fallback = -1) const;
  // A plain child object (a picture) `name` under `parent` (the root when null).
  eng::GameObject* Piece(const std::string& name, eng::GameObject* parent = nullptr);
  // The trigger of the section's "collider" (circle or box), disabled; null without one.
  eng::Collider2D* Collider();

  // The plain flash family: the effect's component with its one animation "Ani".
  template <class T>
  T* Flash() {
    Collider();
    T* f = Add<T>();
    f->uiAni = Anim("Ani");
    return f;
  }
  template <class T>
  static Recycle_Obj* MakeFlash(EffectParts& parts) {
    return parts.Flash<T>();
  }

 private:
  eng::GameObject* root_;
  const nlohmann::json& section_;
};
