#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// The object world: every live component in creation order, the pending Start calls, the
// deferred destroys and the routines. One per process; the Engine drives its phases.
class World {
 public:
  static World& Get();

  // Frame phases, in the order the Engine calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ResumeRoutines(WaitKind phase);
  void ProcessDestroys();

  // Defers Awake/OnEnable of new components until the outermost scope ends, so a whole
  // tree (a template copy, a layout) exists before any of it wakes.
  struct ConstructionScope {
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };

  size_t liveComponentCount() const;
  size_t routineCount() const { return routines_.size(); }

  // Internal, used by GameObject and Component.
  void Register(Component* c);
  void OnAttached(Component* c);
  void Activate(GameObject* go);    // the object became active in hierarchy
  void Deactivate(GameObject* go);  // the object became inactive in hierarchy
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void RequestDestroy(Object* o);
  void DestroyNow(Object* o);
  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  void Clear();  // destroys every scene object (tests, shutdown)
  void Unregister(Component* c);

 private:
  World() = default;
  void WakeComponent(Component* c);
  void DestroyGameObjectTree(GameObject* go, bool callbacks);
  void Compact();
  void RunPass(int pass, void (Component::*fn)());
  bool StepRoutine(Routine::Handle h, WaitKind phase);

  struct RoutineEntry {
    uint64_t id;
    const Component* owner;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  // One list per update pass of the components that override it, in creation order; null
  // where destroyed.
  struct PassList {
    std::vector<Component*> comps;
    size_t dead = 0;
  };
  PassList passes_[3];
  size_t liveComponents_ = 0;
  std::vector<CellPtr> pendingStart_;  // components whose Start is owed
  std::vector<CellPtr> pendingWake_;   // components created inside a construction scope
  int constructionDepth_ = 0;
  std::vector<CellPtr> destroyQueue_;
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
};

}  // namespace eng
