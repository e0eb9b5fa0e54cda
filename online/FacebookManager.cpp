/*
 * Gives callers one shared FacebookManager: the remembered one, else one found in the active or
 * the persistent scene, else a new object that outlives scene loads.
 */
#include "online/FacebookManager.h"

#include "engine/object/Object.h"
#include "engine/scene/Scene.h"

FacebookManager* FacebookManager::_instance = nullptr;

FacebookManager* FacebookManager::Instance() {
  if (_instance) return _instance;
  for (eng::Scene* scene : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
    if (!scene) continue;
    for (auto& root : scene->roots())
      if (auto* f = root->GetComponentInChildren<FacebookManager>()) return _instance = f;
  }
  auto* go = eng::GameObject::Create("FacebookManager");
  eng::DontDestroyOnLoad(go);
  return _instance = go->AddComponent<FacebookManager>();
}

void FacebookManager::OnDestroy() {
  // Only the remembered object clears the pointer, so destroying a duplicate leaves it in place.
  if (_instance == this) _instance = nullptr;
}
