/*
 * Keeps the object tree alive and moving: cached transforms, ownership, activity, copying,
 * messages, lifecycle callbacks and routines. Parents and scenes own objects through unique_ptr,
 * while the wake, start and destroy queues hold shared cells that read null once their target is
 * gone. Attaching or activating leads through WakeComponent to Awake and OnEnable and queues Start
 * for RunStarts; RunPass then visits started components. Requested destruction, the freeing of
 * ended routine frames and the compaction of the update lists wait for ProcessDestroys, which
 * therefore belongs outside the passes. Instantiate holds wakes back with a ConstructionScope
 * until the whole copy exists.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace eng {

World& World::Get() {
  static World w;
  return w;
}

namespace {
// A routine's frame and the frames of the routines it waits on, innermost last.
void DestroyRoutineChain(Routine::Handle h) {
  while (h) {
    // The child handle lives in the promise, inside the frame about to be destroyed, so it has to
    // be read first.
    Routine::Handle child = h.promise().child;
    h.destroy();
    h = child;
  }
}
}  // namespace

World::~World() {
  for (auto& e : routines_) DestroyRoutineChain(e.handle);
}

// ---------------------------------------------------------------- Transform

namespace {

// The cosine and sine of an angle in radians; a zero angle (of either sign) needs neither call
// and gives what the calls would.
void CosSin(float r, float& c, float& s) {
  if (r == 0) {
    c = 1;
    // Taking r instead of a literal 0 keeps the sign of a negative zero, as std::sin does.
    s = r;
  } else {
    c = std::cos(r);
    s = std::sin(r);
  }
}

}  // namespace

void Transform::MarkSubtree() {
  dirty_ = true;
  MarkChildren();
}

void Transform::MarkChildren() {
  for (auto& ch : owner_->children()) {
    Transform& t = ch->transform();
    // A child marked only as turned is not skipped: its position and scale must now rebuild too.
    // Only a dirty child ends the walk, because its whole subtree is dirty already.
    if (!t.dirty_) t.MarkSubtree();
  }
}

// Works from a const method because the cache and both marks are mutable. Asking the parent for
// its values recurses upwards as far as the marks reach, so the parent is current before this
// level reads it.
const Transform::Cache& Transform::Rebuild() const {
  Cache& c = cache_;
  // A marked level's parent is either current or rebuilds here first; a level whose rotation
  // alone changed keeps its position and scale, which do not depend on it.
  const Transform* parent = parent_;
  if (dirty_) {
    const Cache* pc = parent ? &parent->WorldWithTrig() : nullptr;
    const Vector3& lp = localPosition.get();
    const Vector3& ls = localScale.get();
    if (pc) {
      // The parent's TransformPoint of the local position, with its cached values.
      float x = lp.x * pc->scale.x, y = lp.y * pc->scale.y;
      // Scale first, then rotate, then move. With a parent at (10, 0), turned 90 degrees and
      // scaled by 2, a local (1, 0) becomes x = 2, y = 0 and lands at about (10 + 2 * 0, 0 + 2 *
      // 1) = (10, 2).
      c.position = {pc->position.x + x * pc->cos - y * pc->sin, pc->position.y + x * pc->sin + y * pc->cos,
                    pc->position.z + lp.z * pc->scale.z};
      c.scale = {pc->scale.x * ls.x, pc->scale.y * ls.y, pc->scale.z * ls.z};
    } else {
      c.position = lp;
      c.scale = ls;
    }
  }
  // Degrees are simply added and not wrapped: 270 under a parent at 180 reads as 450.
  float rotation = (parent ? parent->World().rotation : 0.0f) + localRotation.get();
  // The sine and cosine survive a rebuild that leaves the world rotation bit for bit the same, so
  // an object that only moves does not pay for them again.
  if (!detail::SameBits(rotation, c.rotation) || !c.built) c.trig = false;
  c.rotation = rotation;
  c.built = true;
  // Both marks are cleared only now that the parent is current and every value is stored; an
  // unmarked transform promises exactly that to its readers.
  dirty_ = false;
  turned_ = false;
  return c;
}

const Transform::Cache& Transform::WorldWithTrig() const {
  const Cache& c = World();
  if (c.trig) return c;
  // A level that does not turn shares its parent's world rotation, and so its sine and cosine.
  if (parent_ && detail::SameBits(c.rotation, parent_->World().rotation)) {
    // Climbs until it meets a level with ready values or one that turns against its own parent, so
    // a chain of unturned objects computes them once. `c` refers to `cache_`, so the reference
    // returned below sees what is written here.
    const Cache& pc = parent_->WorldWithTrig();
    cache_.cos = pc.cos;
    cache_.sin = pc.sin;
  } else {
    CosSin(c.rotation * Mathf::Deg2Rad, cache_.cos, cache_.sin);
  }
  cache_.trig = true;
  return c;
}

void Transform::set_position(Vector3 world) {
  const GameObject* p = owner_->parent();
  // The world point is expressed in the parent's space, since a local position is relative to the
  // parent. On an axis where the parent's world scale is 0 the result is 0, whatever was asked
  // for.
  localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return World().rotation; }

void Transform::set_rotation(float worldDegrees) {
  const GameObject* p = owner_->parent();
  // For a wanted 90 degrees under a parent at 30, the local rotation becomes 60.
  localRotation = worldDegrees - (p ? p->transform().rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const { return World().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Cache& w = WorldWithTrig();
  float x = local.x * w.scale.x, y = local.y * w.scale.y;
  return {w.position.x + x * w.cos - y * w.sin, w.position.y + x * w.sin + y * w.cos,
          w.position.z + local.z * w.scale.z};
}

// Undoes TransformPoint in reverse order: subtract the position, turn by the negative angle,
// divide by the scale. For an object at (10, 0), turned 90 degrees and scaled by 2, world (10, 2)
// gives d = (0, 2), turned back to about (2, 0), and so local (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Cache& w = World();
  float c, sn;
  CosSin(-w.rotation * Mathf::Deg2Rad, c, sn);
  Vector3 d = world - w.position;
  float x = d.x * c - d.y * sn, y = d.x * sn + d.y * c;
  // A zero scale has flattened the axis and cannot be undone; 0 is returned so that no infinity or
  // NaN from the division spreads into stored positions.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(x, w.scale.x), div(y, w.scale.y), div(d.z, w.scale.z)};
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  // Left to the implicit member destruction, the components would go before the children, because
  // members are destroyed in reverse order of declaration.
  components_.clear();
}

// The returned pointer does not own the object; the parent's child list or the active scene's root
// list does.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto* go = new GameObject();
  go->name_ = std::move(name);
  if (parent) {
    go->SetParentPointer(parent);
    // The flag is copied without any callback, as the new object has no components to tell yet.
    go->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.emplace_back(go);
  } else {
    SceneManager::GetActiveScene()->AddRoot(std::unique_ptr<GameObject>(go));
  }
  return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component listed before the world hears of it, because OnAttached may
  // call Awake at once, and Awake may use the owner or look up components. Registering here and
  // not in the constructor lets the virtual UpdatePasses reach the derived class.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  World::Get().Register(raw);
  World::Get().OnAttached(raw);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Takes the first child that matches each part and does not go back: with two children named "a",
// "a/b" is looked for only under the first. An empty path gives null, not this object, while a
// trailing slash is ignored, so "a/" finds "a".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// A child is tested before its descendants, and those before its next sibling. Without
// includeInactive an inactive child is skipped together with everything below it.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
  for (auto& ch : children_) {
    if (!includeInactive && !ch->activeInHierarchy_) continue;
    if (ch->name_ == name) return ch.get();
    if (auto* f = ch->FindDeep(name, includeInactive)) return f;
  }
  return nullptr;
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene()->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  // The index is clamped against the list without this object. In [a, b, c], moving a to 1 << 30
  // leaves [b, c], clamps to 2 and gives [b, c, a].
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused as
  // well.
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Log::Error("SetParent: {0} cannot become a child of its own descendant", Path());
      return;
    }
  // World values and the scene must be read before the move: afterwards the transform answers
  // relative to the new parent, and TakeRoot clears the scene pointer.
  Vector3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  std::unique_ptr<GameObject> self;
  Scene* oldScene = scene();
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // `self` owns the object between the two lists; erasing the entry without moving it out first
    // would delete the object.
    self = std::move(*it);
    list.erase(it);
  } else {
    self = oldScene->TakeRoot(this);
  }
  SetParentPointer(newParent);
  scene_ = nullptr;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    oldScene->AddRoot(std::move(self));
  }
  // Only position and rotation are restored. The local scale stays as it was, so the world scale
  // follows the new parent.
  if (worldPositionStays) {
    transform_.set_position(worldPos);
    transform_.set_rotation(worldRot);
  }
  // Comes last, so that callbacks triggered by a change of activity already see the new place in
  // the tree.
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent only this flag changes. The effective state stays false and no
  // callback runs until the parent becomes active.
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // An object without children (a pooled effect's picture, say) is its whole subtree.
  if (children_.empty()) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
      World::Get().Activate(this);
    else
      World::Get().Deactivate(this);
    return;
  }
  // First settle the flags of the whole subtree, then tell the components, so a callback
  // always sees a consistent tree.
  // One list per nesting depth (a callback may toggle other objects), kept between calls, so
  // showing and hiding pooled effects allocates nothing once they have run.
  static thread_local std::vector<std::vector<Handle<GameObject>>> pool;
  static thread_local size_t depth = 0;
  if (pool.size() <= depth) pool.resize(depth + 1);
  // The list is moved out instead of used by reference, because a callback that toggles another
  // object enters here again one level deeper and may resize `pool`.
  std::vector<Handle<GameObject>> changed = std::move(pool[depth]);
  changed.clear();
  ++depth;
  auto walk = [&](auto&& self, GameObject* g, bool pActive) -> void {
    bool now = pActive && g->activeSelf_;
    // An unchanged flag ends the walk on this branch, since the objects below depend on it and on
    // their own unchanged flags.
    if (now == g->activeInHierarchy_) return;
    g->activeInHierarchy_ = now;
    changed.emplace_back(g);
    for (auto& ch : g->children_) self(self, ch.get(), now);
  };
  walk(walk, this, parentActive);
  for (auto& h : changed) {
    GameObject* g = h.get();
    if (!g) continue;
    // The flag is read again because an earlier callback may have toggled this object since the
    // walk; the handle covers the case that it was destroyed.
    if (g->activeInHierarchy_)
      World::Get().Activate(g);
    else
      World::Get().Deactivate(g);
  }
  --depth;
  changed.clear();
  pool[depth] = std::move(changed);
}

// Works in two walks. The first prepares an empty cell for every object and component of the
// template; the second builds the copies, which adopt those cells. A handle copied by Clone can
// therefore be redirected to an object that has not been built yet, such as a later sibling.
// Handles to objects outside the template keep their target.
GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  detail::CellRemap remap;
  auto prepare = [&](auto&& self, const GameObject* g) -> void {
    remap.map[g->cell().get()] = std::make_shared<ObjectCell>();
    for (auto& c : g->components()) remap.map[c->cell().get()] = std::make_shared<ObjectCell>();
    for (auto& ch : g->children()) self(self, ch.get());
  };
  prepare(prepare, original);

  World::ConstructionScope scope;
  detail::CellRemap* saved = detail::tlsRemap;
  detail::tlsRemap = &remap;
  auto copy = [&](auto&& self, const GameObject* src, GameObject* dstParent) -> GameObject* {
    GameObject* dst = GameObject::Create(src->name(), dstParent);
    dst->AdoptCell(remap.map[src->cell().get()]);
    dst->tag_ = src->tag_;
    dst->layer = src->layer;
    dst->transform_.localPosition = src->transform_.localPosition;
    dst->transform_.localRotation = src->transform_.localRotation;
    dst->transform_.localScale = src->transform_.localScale;
    // Both flags are written directly instead of through SetActive, so nothing wakes in the middle
    // of the copy.
    dst->activeSelf_ = src->activeSelf_;
    dst->activeInHierarchy_ = src->activeSelf_ && (dstParent ? dstParent->activeInHierarchy() : true);
    for (auto& c : src->components()) {
      // The copy constructor of Component carries over only the name and the enabled flag; owner,
      // slots and lifecycle flags start fresh, so the copy gets its own Awake, OnEnable and Start.
      std::unique_ptr<Component> cc = c->Clone();
      // Must precede AttachComponent, which queues the component's current cell for waking.
      // Adopting a cell later would clear the queued one, and the component would not be woken
      // from it.
      cc->AdoptCell(remap.map[c->cell().get()]);
      dst->AttachComponent(std::move(cc));
    }
    for (auto& ch : src->children()) self(self, ch.get(), dst);
    return dst;
  };
  GameObject* result = copy(copy, original, parent);
  // Restored before `scope` ends at the return, because that is where the outermost scope runs
  // Awake and OnEnable. With the map still in place, a callback copying a handle to the template
  // would get the copy instead.
  detail::tlsRemap = saved;
  return result;
}

void Destroy(Object* obj) {
  if (obj) World::Get().RequestDestroy(obj);
}

void DestroyImmediate(Object* obj) {
  if (obj) World::Get().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent()) go = go->parent();
  Scene* from = go->scene();
  Scene* to = SceneManager::DontDestroyScene();
  if (from == to) return;
  to->AddRoot(from->TakeRoot(go));
}

// ---------------------------------------------------------------- Component

Component::~Component() {
  // Stopping only marks the entries and unregistering only empties list slots, so both may happen
  // while routines or an update pass are running. The routine frames are freed later.
  World::Get().StopRoutinesOf(this);
  World::Get().Unregister(this);
}

void Component::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // On an inactive object only the flag is kept; WakeComponent reads it when the object is
  // activated.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (e)
    World::Get().EnableComponent(this);
  else
    World::Get().DisableComponent(this);
}

RoutineId Component::StartCoroutine(Routine r) { return World::Get().StartRoutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { World::Get().StopRoutine(id); }
void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

namespace {
bool Deliver(GameObject* target, std::string_view message, const MessageArg& arg) {
  if (!target || !target->activeInHierarchy()) return false;
  Handle<GameObject> keep(target);
  bool handled = false;
  // The handle and the size are checked anew on each turn, since a handler may destroy the object
  // or change its components. Delivery goes on after a component has handled the message.
  for (size_t i = 0; keep && i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (c->OnMessage(message, arg)) handled = true;
  }
  return handled;
}
}  // namespace

bool SendMessage(GameObject* target, std::string_view message, const MessageArg& arg) {
  return Deliver(target, message, arg);
}

bool BroadcastMessage(GameObject* target, std::string_view message, const MessageArg& arg) {
  if (!target) return false;
  // The receivers are collected before the first delivery, so handlers can change the hierarchy
  // without disturbing the walk. Deliver checks activity again for each one.
  std::vector<Handle<GameObject>> all;
  auto walk = [&](auto&& self, GameObject* g) -> void {
    if (!g->activeInHierarchy()) return;
    all.emplace_back(g);
    for (auto& ch : g->children()) self(self, ch.get());
  };
  walk(walk, target);
  bool handled = false;
  for (auto& h : all)
    if (h && Deliver(h.get(), message, arg)) handled = true;
  return handled;
}

bool SendMessageUpwards(GameObject* target, std::string_view message, const MessageArg& arg) {
  bool handled = false;
  std::vector<Handle<GameObject>> chain;
  // An inactive target does not end the chain: Deliver passes over it, and its active ancestors
  // still receive the message.
  for (GameObject* g = target; g; g = g->parent()) chain.emplace_back(g);
  for (auto& h : chain)
    if (h && Deliver(h.get(), message, arg)) handled = true;
  return handled;
}

// ---------------------------------------------------------------- World: lifecycle

World::ConstructionScope::ConstructionScope() { ++Get().constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
  World& w = Get();
  // Only the end of the outermost scope wakes anything. The depth is already 0 by then, so
  // components attached by the callbacks wake directly instead of joining the queue.
  if (--w.constructionDepth_ > 0) return;
  std::vector<CellPtr> pending;
  pending.swap(w.pendingWake_);
  for (auto& cell : pending) {
    auto* c = static_cast<Component*>(cell->ptr);
    if (c && c->owner_ && c->owner_->activeInHierarchy()) w.WakeComponent(c);
  }
}

size_t World::liveComponentCount() const { return liveComponents_; }

void World::Register(Component* c) {
  c->registered_ = true;
  ++liveComponents_;
  unsigned passes = c->UpdatePasses();
  for (int p = 0; p < 3; ++p) {
    // Bit p stands for list p. A class that overrides Update and LateUpdate reports 2 | 4 = 6, so
    // it enters lists 1 and 2 and its slot 0 stays -1.
    if (!(passes & (1u << p))) continue;
    c->slot_[p] = static_cast<int64_t>(passes_[p].comps.size());
    passes_[p].comps.push_back(c);
  }
}

void World::Unregister(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  --liveComponents_;
  for (int p = 0; p < 3; ++p) {
    auto& list = passes_[p].comps;
    int64_t slot = c->slot_[p];
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[slot] == c) {
      // The entry is emptied, not erased: erasing would shift the list under a running pass and
      // make the slots stored in later components wrong. `dead` counts the holes for
      // ProcessDestroys.
      list[slot] = nullptr;
      ++passes_[p].dead;
    }
    c->slot_[p] = -1;
  }
}

void World::OnAttached(Component* c) {
  if (constructionDepth_ > 0) {
    pendingWake_.push_back(c->cell());
    return;
  }
  if (c->owner_->activeInHierarchy()) WakeComponent(c);
}

// Brings a component as far as its state allows, and may be called repeatedly: each flag is set
// before its callback, so Awake runs once and OnEnable once per enabling. The handle is tested
// after each callback, because the component may have been destroyed in it.
void World::WakeComponent(Component* c) {
  Handle<Component> h(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!h) return;
  }
  // Read after Awake on purpose, which may have disabled the component, deactivated its object or
  // requested its destruction.
  if (c->enabled_ && c->owner_->activeInHierarchy() && !c->enabledCalled_ && !c->destroyRequested_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!h) return;
  }
  // A component switched off and on before its first Start is queued twice; RunStarts skips the
  // second entry by `started_`.
  if (!c->started_ && c->enabledCalled_) pendingStart_.push_back(c->cell());
}

void World::Activate(GameObject* go) {
  if (constructionDepth_ > 0) {
    for (auto& c : go->components_) pendingWake_.push_back(c->cell());
    return;
  }
  Handle<GameObject> keep(go);
  for (size_t i = 0; keep && i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (go->activeInHierarchy_) WakeComponent(c);
  }
}

void World::Deactivate(GameObject* go) {
  Handle<GameObject> keep(go);
  for (size_t i = 0; keep && i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    // Deactivating stops the routines of disabled components too. Merely disabling a component, in
    // DisableComponent, leaves its routines running.
    StopRoutinesOf(c);
    if (c->enabledCalled_) {
      // Cleared before the call, so a callback that leads back here cannot cause a second
      // OnDisable for the same OnEnable.
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
}

void World::EnableComponent(Component* c) {
  if (constructionDepth_ > 0) {
    pendingWake_.push_back(c->cell());
    return;
  }
  WakeComponent(c);
}

void World::DisableComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

void World::RunStarts() {
  // Components that become ready during a Start land in the emptied queue and are started by the
  // next turn of this loop, within the same call.
  while (!pendingStart_.empty()) {
    std::vector<CellPtr> batch;
    batch.swap(pendingStart_);
    for (auto& cell : batch) {
      auto* c = static_cast<Component*>(cell->ptr);
      // A component that is inactive or disabled now is dropped, not kept; WakeComponent queues it
      // again when it is next enabled, as it still counts as not started.
      if (!c || c->started_ || !c->isActiveAndEnabled() || c->destroyRequested_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunPass(int pass, void (Component::*fn)()) {
  // Components added during the pass wait for the next one; the list does not move meanwhile
  // (it is compacted only between frames).
  auto& list = passes_[pass].comps;
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Null entries are components that have unregistered. State is read at the moment of the
    // visit, so one disabled earlier in this pass is skipped.
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) (c->*fn)();
  }
}

void World::RunFixedUpdate() { RunPass(0, &Component::FixedUpdate); }
void World::RunUpdate() { RunPass(1, &Component::Update); }
void World::RunLateUpdate() { RunPass(2, &Component::LateUpdate); }

// ---------------------------------------------------------------- World: destroy

void World::RequestDestroy(Object* o) {
  if (o->destroyRequested_) return;
  o->destroyRequested_ = true;
  // Queues the cell and not the pointer, so an object that is deleted before the queue is
  // processed simply reads as null there.
  destroyQueue_.push_back(o->cell());
}

// Marks the subtree and runs the callbacks but deletes nothing; DestroyNow removes the object
// afterwards. Every object gets its OnDisable round before the first OnDestroy, so OnDestroy finds
// the whole tree already disabled.
void World::DestroyGameObjectTree(GameObject* root, bool callbacks) {
  std::vector<Handle<GameObject>> all;
  auto walk = [&](auto&& self, GameObject* g) -> void {
    g->destroyRequested_ = true;
    all.emplace_back(g);
    for (auto& ch : g->children_) self(self, ch.get());
  };
  walk(walk, root);
  if (callbacks) {
    for (auto& h : all) {
      GameObject* g = h.get();
      for (size_t i = 0; g && i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        StopRoutinesOf(c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
    for (auto& h : all) {
      GameObject* g = h.get();
      for (size_t i = 0; g && i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        // Set before OnDestroy, so StartRoutine refuses a routine begun from that callback. A
        // component that never woke gets no OnDestroy.
        c->destroyRequested_ = true;
        if (c->awoken_) c->OnDestroy();
      }
    }
  }
}

void World::DestroyNow(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    Handle<GameObject> h(go);
    DestroyGameObjectTree(go, true);
    // A callback may already have deleted the object, in which case `go` must not be touched any
    // more.
    if (!h) return;
    if (go->parent_) {
      auto& list = go->parent_->children_;
      auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
      if (it != list.end()) list.erase(it);
    } else if (Scene* s = go->scene()) {
      s->TakeRoot(go);  // the returned owner deletes it
    }
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    Handle<Component> h(c);
    // Set before the callbacks, so WakeComponent will not enable the component again while it is
    // being taken down.
    c->destroyRequested_ = true;
    StopRoutinesOf(c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    if (h && c->awoken_) c->OnDestroy();
    if (!h) return;
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
}

void World::ProcessDestroys() {
  // Objects whose destruction is requested by these callbacks form a new batch and go in the same
  // call.
  while (!destroyQueue_.empty()) {
    std::vector<CellPtr> batch;
    batch.swap(destroyQueue_);
    for (auto& cell : batch)
      if (cell->ptr) DestroyNow(cell->ptr);
  }
  // Routines that ended or were stopped give back their frames here, outside any routine.
  std::erase_if(routines_, [](RoutineEntry& e) {
    // A frame that is still executing cannot be freed; its entry stays until a later call finds it
    // no longer running.
    if (!e.stopped || e.running) return false;
    DestroyRoutineChain(e.handle);
    return true;
  });
  // Compacts when a list has more than 64 holes and they make up over a quarter of it: 100 holes
  // in 300 entries qualify (400 > 300), 100 in 500 do not. One call handles all three lists, hence
  // the break.
  for (auto& p : passes_)
    if (p.dead > 64 && p.dead * 4 > p.comps.size()) {
      Compact();
      break;
    }
}

void World::Compact() {
  for (int p = 0; p < 3; ++p) {
    auto& list = passes_[p].comps;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      // The slot must follow the component, or Unregister would not find it later. [A, null, B]
      // becomes [A, B], and B's slot goes from 2 to 1. Writing in place works because w never
      // passes r.
      list[r]->slot_[p] = static_cast<int64_t>(w);
      list[w++] = list[r];
    }
    list.resize(w);
    passes_[p].dead = 0;
  }
}

void World::Clear() {
  for (auto& e : routines_) e.stopped = true;
  SceneManager::Reset();
  for (auto& e : routines_) DestroyRoutineChain(e.handle);
  routines_.clear();
  // These queues hold cells, not owners: clearing them drops pending starts, wakes and destroys
  // without deleting an object.
  pendingStart_.clear();
  pendingWake_.clear();
  destroyQueue_.clear();
  Compact();
}

// ---------------------------------------------------------------- World: routines

RoutineId World::StartRoutine(Component* owner, Routine r) {
  // From here on the frame belongs to this function, so the refusal below has to destroy it
  // itself.
  Routine::Handle h = r.release();
  if (!h) return {};
  if (!owner || !owner->owner_ || !owner->owner_->activeInHierarchy() || owner->destroyRequested_) {
    Log::Warning("A routine cannot start on an inactive or destroyed object ({0})",
                 owner && owner->owner_ ? owner->owner_->Path() : std::string("?"));
    h.destroy();
    return {};
  }
  uint64_t id = nextRoutineId_++;
  routines_.push_back({id, owner, h});
  // The routine runs at once up to its first wait.
  size_t idx = routines_.size() - 1;
  // Keeps ProcessDestroys from freeing the frame while it executes.
  routines_[idx].running = true;
  h.resume();
  // Looked up by id, because the routine may have started others and so moved the entries. One
  // that finished at once is only marked here and freed by ProcessDestroys.
  for (auto& e : routines_)
    if (e.id == id) {
      e.running = false;
      if (h.done()) e.stopped = true;
      break;
    }
  return {id};
}

void World::StopRoutine(RoutineId id) {
  // Only marks the entry, so a routine may stop itself: it runs on to its next wait and is not
  // resumed after that.
  for (auto& e : routines_)
    if (e.id == id.id) e.stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner) e.stopped = true;
}

namespace {
bool Ready(Routine::promise_type& p, WaitKind phase) {
  const Time::State& t = Time::s();
  // Keeps a wait from ending in the frame that issued it: one issued in frame 7 is not ready in
  // frame 7 but can be in frame 8. Even a zero delay therefore lasts until the next frame.
  // EndOfFrame and FixedStep depend on the phase alone.
  bool laterFrame = t.frameCount > p.issuedFrame;
  switch (p.wait) {
    case WaitKind::None:
      return phase == WaitKind::Frame;
    case WaitKind::Frame:
      return phase == WaitKind::Frame && laterFrame;
    case WaitKind::ScaledTime:
      return phase == WaitKind::Frame && laterFrame && t.time >= p.until;
    case WaitKind::RealTime:
      return phase == WaitKind::Frame && laterFrame && t.realtime >= p.until;
    case WaitKind::Until:
      // Without a predicate this wait never ends, whereas While, below, ends on the next frame.
      return phase == WaitKind::Frame && laterFrame && p.pred && p.pred();
    case WaitKind::While:
      return phase == WaitKind::Frame && laterFrame && !(p.pred && p.pred());
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedStep:
      return phase == WaitKind::FixedStep;
  }
  return false;
}
}  // namespace

// Returns true when the routine has finished.
bool World::StepRoutine(Routine::Handle h, WaitKind phase) {
  auto& p = h.promise();
  if (p.child) {
    // Descends to the innermost routine, the only one whose own wait is tested. When a child
    // finishes, its parent resumes at once in the same phase, and so on outwards.
    if (!p.child.done() && !StepRoutine(p.child, phase)) return false;
    p.child.destroy();
    // Cleared before the resume, so the freed child cannot be reached again and the parent can go
    // on to wait on another routine.
    p.child = {};
    p.wait = WaitKind::None;
    h.resume();
    return h.done();
  }
  if (!Ready(p, phase)) return false;
  // The old wait is reset before the resume; resetting it afterwards would wipe out the one the
  // routine has just asked for.
  p.wait = WaitKind::None;
  p.pred = nullptr;
  h.resume();
  return h.done();
}

void World::ResumeRoutines(WaitKind phase) {
  // The count is fixed up front: routines started during this loop have already run to their first
  // wait and are first looked at in a later call.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (routines_[i].stopped) continue;
    Routine::Handle h = routines_[i].handle;
    uint64_t id = routines_[i].id;
    routines_[i].running = true;
    bool finished = StepRoutine(h, phase);
    // The list may have grown while the routine ran; find the entry again.
    RoutineEntry* e = (i < routines_.size() && routines_[i].id == id) ? &routines_[i] : nullptr;
    if (!e)
      for (auto& r : routines_)
        if (r.id == id) e = &r;
    if (e) {
      e->running = false;
      if (finished) e->stopped = true;
    }
  }
}

// ---------------------------------------------------------------- Scene

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  // Besides clearing the parent this marks the transform and its subtree, because a root's world
  // values are now its local ones.
  go->SetParentPointer(nullptr);
  roots_.push_back(std::move(go));
}

// Hands ownership to the caller, who deletes the object by dropping the result. Returns null, and
// changes nothing, when the object is not a root of this scene.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [go](auto& p) { return p.get() == go; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace eng
