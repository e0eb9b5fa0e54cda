/*
 * Hands out one turret template per zero-based index, making it through the installed factory on
 * first request and returning the cached pointer after that, so the holder of later calls is
 * ignored.
 */
#include "battle/board/TurretPrefabs.h"

#include "battle/board/TurretFactory.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

eng::GameObject* TurretPrefabs::Get(int index, eng::GameObject* holder, const BattlePrefabs&) {
  TurretFactory* factory = TurretFactory::Installed();
  if (!factory) {
    // The set accepts 0 only once, so the error is logged a single time however often Get is
    // called.
    if (warned_.insert(0).second) eng::Log::Error("TurretPrefabs: no turret kinds were handed to the battle");
    return nullptr;
  }
  if (index < 0 || index >= factory->KindCount()) return nullptr;
  if (made_.size() < static_cast<size_t>(factory->KindCount())) made_.resize(factory->KindCount(), nullptr);
  if (made_[index]) return made_[index];
  int id = index + 1;
  eng::GameObject* root = factory->MakeTemplate(id, holder);
  // A null result is cached as null, so the next request for this index asks the factory again.
  made_[index] = root;
  return root;
}
