#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// A highlight layer: lifts scene objects under itself, so they are drawn above its cover, and
// puts them back under the parents they came from.
class ObjectLayer_Script : public eng::Component {
  ENG_COMPONENT(ObjectLayer_Script)

 public:
  std::vector<eng::Handle<eng::GameObject>> m_Targets;  // set in the scene
  // Where each target came from, by its place in m_Targets (null for a scene root).
  std::vector<eng::Handle<eng::GameObject>> m_OrijinParent;

  // Lifts m_Targets in list order behind what the layer already holds (places 1, 2, 3 ...).
  void SetTargets();
  // Takes a new target list and lifts it, keeping whatever order the objects get.
  void SetTargets(std::vector<eng::Handle<eng::GameObject>> targets);
  // Puts every lifted target back under its remembered parent; nothing when none were remembered.
  void ReturnTargets();

 private:
  void Lift(bool ordered);
  // Whether each remembered parent was a real object, so a parent destroyed meanwhile is not
  // taken for a scene root.
  std::vector<bool> mHadParent;
};
