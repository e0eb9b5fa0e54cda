#pragma once
#include <algorithm>

#include "battle/board/Alive.h"
#include "battle/board/Monster.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

// Small steps the trap, strike and rider effects share.
namespace RiderSteps {

// The monster on a target object, or null once it died or left the board: a rider never acts
// on a destroyed monster, and a handle never finds a newcomer that took the dead one's index.
inline Monster* Living(eng::GameObject* target) {
  if (!target || target->IsDestroyRequested()) return nullptr;
  Monster* m = target->GetComponent<Monster>();
  return (IsGone(m) || m->mIsDeath) ? nullptr : m;
}

// Pop-in growth: from scale 0 to full size within 0.1 s of `t`.
inline void Grow(eng::Transform& tr, float t) {
  float k = std::clamp(10.0f * t, 0.0f, 1.0f);
  float s = tr.localScale->x + (1.0f - tr.localScale->x) * k;
  tr.localScale = {s, s, s};
}

inline void Run(XW_TOOL::Ui_Sprite_Animation_Script* a) {
  if (!a) return;
  a->gameObject()->SetActive(true);
  a->Play();
}
inline void Hide(XW_TOOL::Ui_Sprite_Animation_Script* a) {
  if (!a) return;
  a->Stop();
  a->Off();
}
inline void Advance(XW_TOOL::Ui_Sprite_Animation_Script* a, float dt) {
  if (a) a->UpdateSprite(dt);
}
inline void Show(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// The effect's trigger (whatever shape the template data gives it) on or off.
inline void Trigger(eng::Component& effect, bool on) {
  if (auto* c = effect.GetComponent<eng::Collider2D>()) c->set_enabled(on);
}

// The animation a FINISH/TARGET_INDEX message names, or null for another message.
inline XW_TOOL::Ui_Sprite_Animation_Script* AnimOf(const eng::MessageArg& arg) {
  auto* const* obj = std::get_if<eng::Object*>(&arg);
  return obj ? dynamic_cast<XW_TOOL::Ui_Sprite_Animation_Script*>(*obj) : nullptr;
}

}  // namespace RiderSteps
