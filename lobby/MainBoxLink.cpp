/*
 * Finds the main screen afresh on each call, keeping no pointer that a scene change could leave
 * stale.
 */
#include "lobby/MainBoxLink.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "lobby/ScreenMain.h"

namespace {
ScreenMain* Main() {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  // Each lookup passes null on, so a missing scene, root or child ends as null.
  eng::GameObject* ui = s ? s->FindRoot("UI") : nullptr;
  eng::GameObject* m = ui ? ui->Find("Main") : nullptr;
  return m ? m->GetComponent<ScreenMain>() : nullptr;
}
}  // namespace

bool MainCanOpenBox() { return Main() != nullptr; }

bool OpenBoxOnMain(const std::string& name) {
  ScreenMain* m = Main();
  if (!m) return false;
  m->OpenBox(name);
  return true;
}
