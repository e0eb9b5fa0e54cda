/*
 * Builds the child objects of a turret template and fills them from the kind's JSON section, with
 * defaults where an entry is missing. Each LookTarget is remembered in looks_, and points and
 * flashes made without a parent hang under the first one, so a kind should create its looks before
 * those.
 */
#include "turrets/TurretParts.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"

using eng::GameObject;
using nlohmann::json;

namespace {
// Returns a reference into the section or to the shared empty object, so a caller can read
// defaults from a missing entry without a null test.
const json& Entry(const json& section, const char* group, const std::string& name) {
  static const json kEmpty = json::object();
  auto g = section.find(group);
  if (g == section.end() || !g->is_object()) return kEmpty;
  auto e = g->find(name);
  return e == g->end() ? kEmpty : *e;
}

XW_TOOL::Ui_Sprite_Animation_Script* MakeAnim(GameObject* parent, const std::string& name, const json& d,
                                              int defaultFrames, float defaultSpeed) {
  GameObject* go = GameObject::Create(name, parent);
  auto* a = go->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>(d.value("frames", defaultFrames));
  a->animationName = name;
  a->mSpeed = d.value("speed", defaultSpeed);
  a->isLoop = d.value("loop", false);
  // The animation waits for an explicit start.
  a->isStartPlay = false;
  return a;
}
}  // namespace

eng::Vector3 TurretParts::PointAt(const std::string& name) const {
  const json& p = Entry(section_, "points", name);
  // A missing or too short entry puts the part at its parent's origin.
  if (!p.is_array() || p.size() < 2) return {0, 0, 0};
  return {p[0].get<float>(), p[1].get<float>(), 0};
}

LookTarget* TurretParts::Look(const std::string& name) {
  // Asking again for a name returns the same look, and its place is read just once, at creation.
  for (LookTarget* l : looks_)
    if (l->gameObject()->name() == name) return l;
  GameObject* go = GameObject::Create(name, root_);
  const json& at = Entry(section_, "looks", name);
  if (at.is_array() && at.size() >= 2) go->transform().localPosition = {at[0].get<float>(), at[1].get<float>(), 0};
  looks_.push_back(go->AddComponent<LookTarget>());
  return looks_.back();
}

GameObject* TurretParts::Under(LookTarget* under) {
  if (under) return under->gameObject();
  // Without any look yet, one is made under the default name.
  return looks_.empty() ? Look()->gameObject() : looks_.front()->gameObject();
}

GameObject* TurretParts::Point(const std::string& name, LookTarget* under) {
  GameObject* go = GameObject::Create(name, Under(under));
  go->transform().localPosition = PointAt(name);
  return go;
}

GameObject* TurretParts::Child(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent ? parent : root_);
  go->transform().localPosition = PointAt(name);
  return go;
}

FireAction* TurretParts::Flash(const std::string& name, LookTarget* under) {
  GameObject* go = GameObject::Create(name, Under(under));
  go->transform().localPosition = PointAt(name);
  auto* f = go->AddComponent<FireAction>();
  // This is a copy, so the kind's own flash settings change this flash and not the shared ones:
  // own frames of 6 keep the shared speed.
  json d = section_.value("flash", json::object());
  const json& own = Entry(section_, "flashes", name);
  if (own.is_object()) d.merge_patch(own);
  f->mSpriteAni = MakeAnim(go, "Ani", d, 4, 30);
  return f;
}

XW_TOOL::Ui_Sprite_Animation_Script* TurretParts::Anim(const std::string& name, GameObject* parent) {
  const json& d = Entry(section_, "animations", name);
  auto* a = MakeAnim(parent ? parent : root_, name, d, 1, 25);
  // The key is tested first because indexing a const json with a missing key is undefined.
  if (d.contains("at") && d["at"].is_array() && d["at"].size() >= 2)
    a->transform().localPosition = {d["at"][0].get<float>(), d["at"][1].get<float>(), 0};
  return a;
}

int TurretParts::ImpactFrame(const std::string& name, int fallback) const {
  return Entry(section_, "animations", name).value("impactFrame", fallback);
}

float TurretParts::Value(const std::string& name, float fallback) const {
  auto v = section_.find("values");
  if (v == section_.end() || !v->is_object()) return fallback;
  return v->value(name, fallback);
}
