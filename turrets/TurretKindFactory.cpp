/*
 * Builds turret templates from two sources: the kind's table row and its JSON section.
 * MakeTemplate creates the root object, wraps it with the merged section in a TurretParts, lets
 * the row's make function add the component, and finally stamps the ID that init later needs.
 */
#include "turrets/TurretKindFactory.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKinds.h"
#include "turrets/TurretParts.h"

using eng::GameObject;
using nlohmann::json;

TurretKindFactory& TurretKindFactory::Instance() {
  static TurretKindFactory factory;
  return factory;
}

int TurretKindFactory::KindCount() const { return TurretKinds::kCount; }

json TurretKindFactory::Section(const json& turretsData, const char* name) {
  json s = turretsData.value("default", json::object());
  auto own = turretsData.find(name);
  // Only the keys the kind names replace the defaults; nested objects merge key by key, and a null
  // value removes the key.
  if (own != turretsData.end() && own->is_object()) s.merge_patch(*own);
  return s;
}

GameObject* TurretKindFactory::MakeTemplate(int id, GameObject* holder) {
  const TurretKind* kind = TurretKinds::Find(id);
  if (!kind) return nullptr;
  if (!data_) {
    auto all = eng::Resources::LoadJson("Prefab/Battle/Templates");
    if (!all || !all->contains("turrets"))
      eng::Log::Error("TurretKindFactory: the template data \"Prefab/Battle/Templates\" has no turret sections");
    // A failed load is stored as an empty object, so it is not tried again.
    data_ = all ? all->value("turrets", json::object()) : json::object();
  }
  GameObject* root = GameObject::Create(kind->name, holder);
  TurretParts parts(root, Section(*data_, kind->name));
  TurretBase* t = kind->make ? kind->make(parts) : nullptr;
  if (!t) {
    eng::Log::Error("TurretKindFactory: kind {0} made no turret", id);
    // Removes the half-built root so that none stays under the holder.
    eng::DestroyImmediate(root);
    return nullptr;
  }
  t->ID = kind->id;
  return root;
}
