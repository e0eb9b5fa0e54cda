/*
 * Resolves a path against the active scene's roots, and builds the visibility test and the
 * simulated press on that lookup.
 */
#include "core/ScenePath.h"

#include "core/Button_Script.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"

namespace ScenePath {

eng::GameObject* Find(const std::string& path) {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  if (!s) return nullptr;
  size_t slash = path.find('/');
  // "UI/Main/Bar" looks for the root "UI" and then "Main/Bar" below it; without a slash the whole
  // path is the root's name.
  eng::GameObject* root = s->FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->Find(path.substr(slash + 1));
}

bool Shown(const std::string& path) {
  eng::GameObject* go = Find(path);
  return go && go->activeInHierarchy();
}

bool Press(const std::string& path) {
  eng::GameObject* go = Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  // Button_Script decides alone when present: if it is disabled, an eng::Button on the same object
  // is not tried.
  if (auto* b = go->GetComponent<Button_Script>()) {
    if (b->isDisable) return false;
    b->ButtonClick();
    return true;
  }
  if (auto* b = go->GetComponent<eng::Button>()) {
    if (!b->interactable) return false;
    b->Press();
    return true;
  }
  return false;
}

}  // namespace ScenePath
