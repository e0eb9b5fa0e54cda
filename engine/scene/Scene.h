#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace eng {

// A loaded scene: its root objects.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject*);
  void AddRoot(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> TakeRoot(GameObject* go);
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A background scene load. Progress stops at 0.9 until activation is allowed; the scene
// then becomes active in a later frame and isDone turns true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

// Scenes by name. A scene is built by a registered builder, else by the scene loader
// (the layout files), into a fresh Scene that replaces the current one.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder b);
  static bool IsRegistered(const std::string& name);
  // Builds scenes that have no builder (from layout files). Returns false if it cannot.
  static void SetFallbackLoader(std::function<bool(const std::string&, Scene&)> loader);

  // Replaces the active scene at the end of this frame.
  static void LoadScene(const std::string& name);
  // Loads in the background; see AsyncOperation.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static Scene* DontDestroyScene();
  // Called once a frame by the engine.
  static void Pump();
  static void Reset();  // tears everything down (engine shutdown, tests)
  // How many frames a background load takes to reach 0.9 (tests may shorten it).
  static int asyncFrames;
};

}  // namespace eng
