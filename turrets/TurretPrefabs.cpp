/*
 * Turns a kind table entry and its merged JSON section into a cached template object: Get looks up
 * the kind, reads the data once, and passes the section through TurretParts to the kind's make
 * function.
 */
#include "turrets/TurretPrefabs.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretParts.h"

using eng::GameObject;
using nlohmann::json;

json TurretPrefabs::Section(const json& turretsData, const char* name) {
  json s = turretsData.value("default", json::object());
  auto own = turretsData.find(name);
  // Nested objects merge key by key, but an array such as [x, y] is replaced whole and a null
  // removes the default's key.
  if (own != turretsData.end() && own->is_object()) s.merge_patch(*own);
  return s;
}

GameObject* TurretPrefabs::Get(int index, GameObject* holder, const BattlePrefabs&) {
  const TurretKind* kind = TurretKinds::Find(index + 1);
  // Must come before made_[index]: the lookup is the only range check on index.
  if (!kind) return nullptr;
  if (made_[index]) return made_[index];
  if (!data_) {
    auto all = eng::Resources::LoadJson("Prefab/Battle/Templates");
    if (!all || !all->contains("turrets"))
      eng::Log::Error("TurretPrefabs: the template data \"Prefab/Battle/Templates\" has no turret sections");
    // A failed load stores an empty object, so it is neither retried nor logged again.
    data_ = all ? all->value("turrets", json::object()) : json::object();
  }
  GameObject* root = GameObject::Create(kind->name, holder);
  TurretParts parts(root, Section(*data_, kind->name));
  TurretBase* t = kind->built() ? kind->make(parts) : nullptr;
  // Also covers a make function that returns null.
  if (!t) {
    t = root->AddComponent<TurretBase>();
    t->usePlainAttack = true;
  }
  t->ID = kind->id;
  if (!kind->built() && warned_.insert(kind->id).second)
    eng::Log::Warning("Turret kind {0} is not built yet; it plays with the plain attack", kind->id);
  made_[index] = root;
  return root;
}
