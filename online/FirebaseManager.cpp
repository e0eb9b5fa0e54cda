/*
 * Passes named events on to the engine's analytics and remembers one shared component for its
 * callers. The lookup tries the active scene before the persistent one and gives null when neither
 * holds the component, so callers have to check the result.
 */
#include "online/FirebaseManager.h"

#include "engine/platform/Analytics.h"
#include "engine/scene/Scene.h"

FirebaseManager* FirebaseManager::instance = nullptr;

namespace {
FirebaseManager* FindIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (auto* f = root->GetComponentInChildren<FirebaseManager>()) return f;
  return nullptr;
}
}  // namespace

FirebaseManager* FirebaseManager::Instance() {
  if (instance) return instance;
  instance = FindIn(eng::SceneManager::GetActiveScene());
  if (!instance) instance = FindIn(eng::SceneManager::DontDestroyScene());
  return instance;
}

void FirebaseManager::Awake() {
  // The topmost parent is the object kept across scene loads, so everything above this component
  // stays with it.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void FirebaseManager::OnDestroy() {
  // Destroying a component that is not the remembered one must not drop the pointer.
  if (instance == this) instance = nullptr;
}

void FirebaseManager::LogEvent(const std::string& data) { eng::Analytics::Get().LogEvent(data); }

void FirebaseManager::LogEvent(const std::string& data1, const std::string& data2, const std::string& data3) {
  eng::Analytics::Get().LogEvent(data1, {{data2, data3}});
}

void FirebaseManager::ScreenEvent(const std::string& data) {
  eng::Analytics::Get().LogEvent(kScreenName, {{data, ""}});
}
