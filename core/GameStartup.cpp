/*
 * Brings up the long-lived objects in dependency order, reusing live instances, and returns them
 * with the table count.
 */
#include "core/GameStartup.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace {

template <class T>
T* FindOrCreate(T* existing, const char* name) {
  // Makes a repeated Init reuse the object instead of adding a second one.
  if (existing) return existing;
  eng::GameObject* go = eng::GameObject::Create(name);
  return go->AddComponent<T>();
}

}  // namespace

GameStartup::Result GameStartup::Init() {
  Result r;
  auto* reader = QK::XML::ReaderXmlJson::Instance();
  // A missing reader counts as zero tables; start-up logs that and carries on, with turret grades
  // falling back to 0.
  r.tables = reader ? static_cast<int>(reader->index().size()) : 0;
  if (r.tables == 0) eng::Log::Error("GameStartup : no data tables were read");

  r.gameManager = FindOrCreate(GameManager::Instance(), "GameManager");
  r.gameManager->LoadSkillGrades();

  r.playerInfo = FindOrCreate(PlayerInfo::Instance(), "PlayerInfo");
  r.playerInfo->settingTurretData();

  InitLocalisers(*r.gameManager);
  return r;
}

void GameStartup::InitLocalisers(GameManager&) {}
