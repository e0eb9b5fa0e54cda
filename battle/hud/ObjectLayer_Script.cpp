/*
 * Reparents the targets onto this layer and later undoes it. Lift records each target's parent
 * before moving it, and ReturnTargets reads those records back by index. Return the targets before
 * lifting them again, since a second lift would record the layer itself as their parent.
 */
#include "battle/hud/ObjectLayer_Script.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

void ObjectLayer_Script::SetTargets() { Lift(true); }

void ObjectLayer_Script::SetTargets(std::vector<eng::Handle<eng::GameObject>> targets) {
  m_Targets = std::move(targets);
  Lift(false);
}

void ObjectLayer_Script::Lift(bool ordered) {
  m_OrijinParent.clear();
  mHadParent.clear();
  for (size_t i = 0; i < m_Targets.size(); ++i) {
    eng::GameObject* target = m_Targets[i].get();
    eng::GameObject* parent = target ? target->parent() : nullptr;
    // Recorded for a dead target too, so that index i means the same target in all three lists.
    m_OrijinParent.emplace_back(parent);
    mHadParent.push_back(parent != nullptr);
    if (!target) continue;
    // The lifted objects keep their place on the screen; only their drawing order changes.
    target->SetParent(gameObject(), true);
    if (ordered) target->SetSiblingIndex(static_cast<int>(i) + 1);
  }
}

void ObjectLayer_Script::ReturnTargets() {
  if (m_OrijinParent.empty()) return;
  // m_Targets is public and can change length after the lift; the smaller size keeps both lookups
  // in range.
  size_t n = std::min(m_Targets.size(), m_OrijinParent.size());
  for (size_t i = 0; i < n; ++i) {
    eng::GameObject* target = m_Targets[i].get();
    if (!target) continue;
    eng::GameObject* parent = m_OrijinParent[i].get();
    if (!parent && i < mHadParent.size() && mHadParent[i]) {
      eng::Log::Warning("ObjectLayer_Script : the parent of {0} is gone; it stays on the layer", target->name());
      continue;
    }
    target->SetParent(parent, true);
  }
}
