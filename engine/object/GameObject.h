#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Object.h"

namespace eng {

class Component;
class GameObject;
class Scene;

// Position, rotation (about the view axis, degrees) and scale of an object relative to its
// parent. Part of every GameObject, as in most 2D engines.
//
// The world values are cached. The local fields are written directly all over the game, so a
// cache does not wait to be told of a change: each query compares the local fields and the
// parent's stamp with what the cache was built from, and rebuilds only the levels that differ
// (a rebuilt level takes a new stamp, which makes every level below it rebuild in turn). The
// arithmetic is the one an uncached query does, so cached and fresh values agree bit for bit;
// the sine and cosine are only taken when a level's world rotation changes and is not zero.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  Vector3 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void set_position(Vector3 world);
  float rotation() const;
  void set_rotation(float worldDegrees);
  Vector3 lossyScale() const;
  // Maps a point from this object's local space into world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  GameObject* gameObject() const { return owner_; }

 private:
  friend class GameObject;
  struct Cache {
    uint64_t stamp = 0;  // 0: never built
    uint64_t parentStamp = 0;
    const Transform* parent = nullptr;
    Vector3 localPosition{};  // the local fields the world values were built from
    float localRotation = 0;
    Vector3 localScale{};
    Vector3 position{};  // world values
    float rotation = 0;
    Vector3 scale{};
    float cos = 1, sin = 0;  // of the world rotation in radians
  };
  const Cache& World() const;
  GameObject* owner_;
  const Transform* parent_ = nullptr;  // the parent object's, kept beside the fields every query reads
  mutable Cache cache_;
};

class GameObject final : public Object {
 public:
  // Creates an active object: a root of the active scene, or a child of `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- activity ---
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  // Moves the object under a new parent (null: a root of its scene), as the last child.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // "a/b/c" below this object; inactive children included.
  GameObject* Find(std::string_view path) const;
  // The first descendant with this name, depth first.
  GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // "Root/Child/Leaf", for logs and tests.
  std::string Path() const;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  Scene* scene() const;

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend GameObject* Instantiate(const GameObject*, GameObject*);
  GameObject();
  GameObject(const GameObject&) = delete;
  void AttachComponent(std::unique_ptr<Component> c);
  void SetParentPointer(GameObject* p) {
    parent_ = p;
    transform_.parent_ = p ? &p->transform_ : nullptr;
  }
  void UpdateActiveInHierarchy(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_{this};
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

// Copies a template object with its children and its components' fields. Handles inside the
// template that point into it are redirected to the copy. The copy is active as the template
// is; its components wake after the whole copy exists.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

// Destroys at the end of the frame; handles read null from then on.
void Destroy(Object* obj);
// Destroys now. Not for use inside the object's own callbacks.
void DestroyImmediate(Object* obj);
// Keeps a root object (and its subtree) across scene loads.
void DontDestroyOnLoad(GameObject* root);

}  // namespace eng
