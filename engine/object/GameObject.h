#pragma once
#include <bit>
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

class Transform;

// One local field of a Transform. It reads as its value (members through `->`), and a write
// that changes it tells the transform, which marks its world values and those of everything
// below it for rebuilding. A rotation field marks less on its own level: turning an object
// moves its children, not the object itself.
template <class T, bool Rotation = false>
class LocalField {
 public:
  LocalField(Transform* owner, T value) : value_(value), owner_(owner) {}
  LocalField(const LocalField&) = delete;
  LocalField& operator=(const LocalField& o) { return *this = o.value_; }
  LocalField& operator=(const T& v);
  LocalField& operator+=(const T& d) { return *this = value_ + d; }
  LocalField& operator-=(const T& d) { return *this = value_ - d; }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_;
  Transform* owner_;
};

// Position, rotation (about the view axis, degrees) and scale of an object relative to its
// parent. Part of every GameObject, as in most 2D engines.
//
// The world values are cached. A write to a local field (or a new parent) marks this
// transform and its subtree; a query rebuilds only the marked levels, from the parent's cached
// values. A marked transform's subtree is always marked, so marking stops at a marked child
// and an unmarked transform's cache is current. A write to the local rotation marks the
// subtree below and only the rotation of the level itself, whose position and scale stay
// valid. The arithmetic is the one an uncached query does, so cached and fresh values agree
// bit for bit. The sine and cosine of a level's world rotation are taken only when something
// needs them (a child's position, TransformPoint) after that rotation changed, and not at all
// for a zero rotation or one equal to the parent's.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  LocalField<Vector3> localPosition{this, {}};
  LocalField<float, true> localRotation{this, 0};  // degrees, counter-clockwise
  LocalField<Vector3> localScale{this, {1, 1, 1}};

  Vector3 position() const { return dirty_ ? World().position : cache_.position; }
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
  template <class T, bool Rotation>
  friend class LocalField;
  struct Cache {
    Vector3 position{};  // world values
    float rotation = 0;
    Vector3 scale{};
    float cos = 1, sin = 0;  // of the world rotation in radians, when `trig` says so
    bool built = false;
    bool trig = false;
  };
  // The world values; cos and sin only as `trig` says.
  const Cache& World() const {
    if (!dirty_ && !turned_) return cache_;
    return Rebuild();
  }
  // The world values with cos and sin.
  const Cache& WorldWithTrig() const;
  const Cache& Rebuild() const;
  // A local field changed: this level and everything below it rebuild on their next query.
  void Touch() {
    if (!dirty_) MarkSubtree();
  }
  // The local rotation changed: this level's rotation and everything below rebuild.
  void TouchRotation() {
    if (dirty_ || turned_) return;
    turned_ = true;
    MarkChildren();
  }
  void MarkSubtree();
  void MarkChildren();
  GameObject* owner_;
  const Transform* parent_ = nullptr;  // the parent object's, kept beside the fields every query reads
  mutable bool dirty_ = true;          // every world value rebuilds
  mutable bool turned_ = false;        // only the world rotation rebuilds
  mutable Cache cache_;
};

namespace detail {
inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace detail

// A write of the same bits changes nothing, so it marks nothing.
template <class T, bool Rotation>
LocalField<T, Rotation>& LocalField<T, Rotation>::operator=(const T& v) {
  if (!detail::SameBits(value_, v)) {
    value_ = v;
    if constexpr (Rotation)
      owner_->TouchRotation();
    else
      owner_->Touch();
  }
  return *this;
}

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
    transform_.MarkSubtree();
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
