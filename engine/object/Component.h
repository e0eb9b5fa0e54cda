#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"

namespace eng {

class Collider2D;

// The argument of a message sent by name: none, a text, a number or an object.
using MessageArg = std::variant<std::monostate, std::string, int, float, Object*>;

// Behaviour attached to a GameObject. Derived classes put ENG_COMPONENT(ClassName) in their
// body; it lets templates be copied with their fields.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform(); }
  // A component is named as its object.
  const std::string& name() const { return owner_->name(); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }

  // Starts a routine: it runs at once up to its first wait. It stops when this component is
  // destroyed or its object deactivated.
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Lifecycle, called by the engine in this order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // A message sent by name to this component's object. Return true when handled.
  virtual bool OnMessage(std::string_view /*message*/, const MessageArg& /*arg*/) { return false; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  // The update passes this component's class overrides (a set of the pass bits below); the
  // world visits a component only in those. A class without ENG_COMPONENT is visited in all.
  static constexpr unsigned kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4;
  static constexpr unsigned kAllPasses = kFixedUpdatePass | kUpdatePass | kLateUpdatePass;
  virtual unsigned UpdatePasses() const { return kAllPasses; }

  // Engine bookkeeping.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable owed
  bool started_ = false;
  bool registered_ = false;         // counted by the world
  int64_t slot_[3] = {-1, -1, -1};  // index in each of the world's update lists
};

namespace detail {
// The passes a class overrides: naming an inherited member function through the class gives a
// pointer into the class that declares it, so a pointer into Component means "not overridden".
template <class T>
constexpr unsigned PassesOverriddenBy() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdatePass;
  return m;
}
}  // namespace detail

#define ENG_COMPONENT(T)                                                                        \
 public:                                                                                        \
  std::unique_ptr<eng::Component> Clone() const override { return std::make_unique<T>(*this); } \
  const char* TypeName() const override { return #T; }                                          \
  /* A subclass that lacks the macro may override more than T does. */                          \
  unsigned UpdatePasses() const override {                                                      \
    return typeid(*this) == typeid(T) ? eng::detail::PassesOverriddenBy<T>() : kAllPasses;      \
  }

// Sends a message by name to every component of `target` (active objects only).
// Returns whether any handled it.
bool SendMessage(GameObject* target, std::string_view message, const MessageArg& arg = {});
// The same for `target` and every active descendant.
bool BroadcastMessage(GameObject* target, std::string_view message, const MessageArg& arg = {});
// The same for `target` and its ancestors.
bool SendMessageUpwards(GameObject* target, std::string_view message, const MessageArg& arg = {});

}  // namespace eng
