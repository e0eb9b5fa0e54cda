/*
 * Keeps the scene registry and swaps the active scene once per Pump. LoadScene and LoadSceneAsync
 * merely queue requests; Pump advances background loads, picks at most one scene, destroys the old
 * roots and runs the builder or the fallback loader. A second, persistent scene is untouched by
 * these swaps and goes away in Reset or at exit.
 */
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace eng {

int SceneManager::asyncFrames = 6;

namespace {
struct SceneState {
  SceneState() { World::Get(); }  // the world outlives every scene
  std::map<std::string, SceneManager::Builder> builders;
  std::function<bool(const std::string&, Scene&)> fallback;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::optional<std::string> pendingLoad;
  std::vector<std::shared_ptr<AsyncOperation>> ops;
  // Members would otherwise be destroyed in reverse order of declaration, taking persistent before
  // active.
  ~SceneState() {
    active.reset();
    persistent.reset();
  }
};
SceneState& St() {
  static SceneState s;
  return s;
}

// Relies on DestroyImmediate removing the object from the scene's roots; the loop ends only when
// that list is empty.
void DestroyRoots(Scene* scene) {
  if (!scene) return;
  while (!scene->roots().empty()) DestroyImmediate(scene->roots().back().get());
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder b) { St().builders[name] = std::move(b); }

bool SceneManager::IsRegistered(const std::string& name) { return St().builders.count(name) > 0; }

void SceneManager::SetFallbackLoader(std::function<bool(const std::string&, Scene&)> loader) {
  St().fallback = std::move(loader);
}

Scene* SceneManager::GetActiveScene() {
  auto& s = St();
  if (!s.active) s.active = std::make_unique<Scene>("Untitled");
  return s.active.get();
}

Scene* SceneManager::DontDestroyScene() {
  auto& s = St();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return s.persistent.get();
}

// Requests do not queue up: a second call before the next Pump replaces the first.
void SceneManager::LoadScene(const std::string& name) { St().pendingLoad = name; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  St().ops.push_back(op);
  return op;
}

void SceneManager::Pump() {
  auto& s = St();
  std::shared_ptr<AsyncOperation> activating;
  for (auto& op : s.ops) {
    if (op->progress_ < 0.9f) {
      // With asyncFrames at 6, each Pump adds 0.15. An operation that reaches 0.9 here can
      // activate on the next Pump at the earliest.
      op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(std::max(1, asyncFrames)));
    } else if (op->allowSceneActivation && !activating && !s.pendingLoad) {
      activating = op;
    }
  }
  if (activating) {
    s.pendingLoad = activating->scene_;
    std::erase(s.ops, activating);
  }
  if (!s.pendingLoad) return;
  std::string name = *s.pendingLoad;
  // Cleared before the builder runs, so a LoadScene call made by the builder survives until the
  // next Pump.
  s.pendingLoad.reset();

  auto it = s.builders.find(name);
  if (it == s.builders.end() && !s.fallback) {
    Log::Error("Scene \"{0}\" is not registered", name);
    return;
  }
  DestroyRoots(s.active.get());
  // Installed before building, so GetActiveScene already returns the new scene to the builder.
  s.active = std::make_unique<Scene>(name);
  bool ok = true;
  {
    World::ConstructionScope scope;
    if (it != s.builders.end())
      it->second(*s.active);
    else
      ok = s.fallback(name, *s.active);
  }
  if (!ok) Log::Error("Scene \"{0}\" could not be built", name);
  Log::Info("Scene \"{0}\" loaded", name);
  if (activating) {
    activating->progress_ = 1;
    activating->done_ = true;
  }
}

// Builders and the fallback loader are kept, so scenes can be loaded again without registering
// them anew.
void SceneManager::Reset() {
  auto& s = St();
  DestroyRoots(s.active.get());
  DestroyRoots(s.persistent.get());
  s.active.reset();
  s.persistent.reset();
  s.pendingLoad.reset();
  s.ops.clear();
}

}  // namespace eng
