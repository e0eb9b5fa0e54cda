#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"

class FireAction;
class LookTarget;
namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Builds the parts of one kind's template object from the kind's section of the template data
// ("turrets" in "Prefab/Battle/Templates": the "default" section with the kind's own section,
// named as its class, laid over it). A kind's Make function adds its component and asks for the
// parts it holds by name; positions are in board units relative to the part's parent.
//
// Section keys: "looks" {name: [x, y]} for aiming parts away from the centre, "points" {name: [x, y]}, "flash"
// {"frames", "speed"} for every muzzle flash (a "flashes" {name: {...}} entry overrides one), "animations" {name:
// {"frames", "speed", "loop", "impactFrame", "at": [x, y]}} and "values" {name: number} for numbers of the kind's own.
class TurretParts {
 public:
  TurretParts(eng::GameObject* root, nlohmann::json section) : root_(root), section_(std::move(section)) {}

  eng::GameObject* root() const { return root_; }
  const nlohmann::json& section() const { return section_; }

  template <class T>
  T* Add() {
    return root_->AddComponent<T>();
  }
  // The aiming part `name` under the root at its "looks" position (made on first use; a kind
  // with two aiming parts names them); fire points and flashes sit under one and turn with it.
  LookTarget* Look(const std::string& name = "Look");
  // A point `name` under aiming part `under` (the first one when null) at its "points" position.
  eng::GameObject* Point(const std::string& name, LookTarget* under = nullptr);
  // A muzzle flash `name` under aiming part `under` (the first one when null) at its "points"
  // position, with the section's flash frames.
  FireAction* Flash(const std::string& name, LookTarget* under = nullptr);
  // A frame animation "name" under `parent` (the root when null), not started: frames, speed,
  // loop and position from its "animations" entry. Without an entry it counts one frame.
  XW_TOOL::Ui_Sprite_Animation_Script* Anim(const std::string& name, eng::GameObject* parent = nullptr);
  // The frame of animation "name" at which its effect lands ("impactFrame"); `fallback` when
  // the entry gives none.
  int ImpactFrame(const std::string& name, int fallback = 0) const;
  // A plain child object "name" under `parent` (the root when null) at its "points" position.
  eng::GameObject* Child(const std::string& name, eng::GameObject* parent = nullptr);
  // A number of the kind's own from "values", `fallback` when missing.
  float Value(const std::string& name, float fallback) const;

  // The position of point `name` (origin when the section has none).
  eng::Vector3 PointAt(const std::string& name) const;

 private:
  eng::GameObject* Under(LookTarget* under);

  eng::GameObject* root_;
  nlohmann::json section_;
  std::vector<LookTarget*> looks_;
};
