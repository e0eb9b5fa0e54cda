/*
 * Creates the child objects, animations and collider of one effect template from its JSON section.
 * An animation reads its own entry under "animations" if there is one and otherwise the section
 * itself, so a simple effect can keep its values at the top level. Animations and colliders come
 * out switched off; bare pieces are left as created.
 */
#include "battle/effects/EffectParts.h"

#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

using eng::GameObject;
using nlohmann::json;

namespace {
// Null means either no "animations" object or no such name in it. The pointer leads into `section`
// and is valid only as long as that is.
const json* Entry(const json& section, const std::string& name) {
  auto g = section.find("animations");
  if (g == section.end() || !g->is_object()) return nullptr;
  auto e = g->find(name);
  return e == g->end() ? nullptr : &*e;
}
}  // namespace

// The board view draws an effect's current frame by number, so its animators count the
// template's frames instead of holding pictures.
XW_TOOL::Ui_Sprite_Animation_Script* EffectParts::Anim(const std::string& name, GameObject* parent, bool defaultLoop) {
  const json* own = Entry(section_, name);
  // The two sources are not merged: if the section says 12 frames and the own entry gives only a
  // speed, the count is the default 8, not 12.
  const json& d = own ? *own : section_;
  GameObject* go = GameObject::Create(name, parent ? parent : root_);
  auto* a = go->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>(d.value("frames", 8));
  a->animationName = name;
  a->mSpeed = d.value("speed", 25.0f);
  a->isLoop = d.value("loop", defaultLoop);
  // Pooled effects start their animations themselves in Play.
  a->isStartPlay = false;
  // Messages are set up only from an own entry; an impact frame given at section level is ignored
  // here.
  if (own) {
    int impact = own->value("impactFrame", -1);
    // Frame 0 is a valid impact frame, so -1 marks its absence.
    if (impact >= 0) {
      a->targetIndexs = {impact};
      a->isTargetIndexMessage = true;
      a->msgTarget = root_;
    }
    if (own->value("finishEvent", false)) {
      a->isFinishMessage = true;
      a->msgTarget = root_;
    }
  }
  go->SetActive(false);
  return a;
}

int EffectParts::ImpactFrame(const std::string& name, int fallback) const {
  const json* own = Entry(section_, name);
  return own ? own->value("impactFrame", fallback) : fallback;
}

GameObject* EffectParts::Piece(const std::string& name, GameObject* parent) {
  return GameObject::Create(name, parent ? parent : root_);
}

eng::Collider2D* EffectParts::Collider() {
  auto c = section_.find("collider");
  if (c == section_.end() || !c->is_object()) return nullptr;
  eng::Collider2D* made = nullptr;
  // A circle wins if both shapes are given; with neither, nothing is added and the result is null.
  if (c->contains("circle")) {
    auto* cc = root_->AddComponent<eng::CircleCollider2D>();
    cc->radius = (*c)["circle"].get<float>();
    made = cc;
  } else if (c->contains("box")) {
    auto* bc = root_->AddComponent<eng::BoxCollider2D>();
    bc->size = {(*c)["box"][0].get<float>(), (*c)["box"][1].get<float>()};
    made = bc;
  }
  // Disabled so that nothing can be triggered until the collider is switched on.
  if (made) made->set_enabled(false);
  return made;
}
