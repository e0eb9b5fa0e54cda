#pragma once
#include <memory>
#include <unordered_map>

namespace eng {

class Object;

// The cell every object shares with the handles that point at it. It is cleared when the
// object is really destroyed, so a handle reads as null from then on and never dangles.
struct ObjectCell {
  Object* ptr = nullptr;
};
using CellPtr = std::shared_ptr<ObjectCell>;

namespace detail {
// While a template is being copied, handles that point inside the template are redirected
// to the matching object of the copy (see Instantiate).
struct CellRemap {
  std::unordered_map<const ObjectCell*, CellPtr> map;
};
inline thread_local CellRemap* tlsRemap = nullptr;
inline CellPtr Remapped(const CellPtr& c) {
  if (tlsRemap && c) {
    auto it = tlsRemap->map.find(c.get());
    if (it != tlsRemap->map.end()) return it->second;
  }
  return c;
}
}  // namespace detail

// A weak reference to an engine object (a GameObject or a Component).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* obj);  // defined in Object.h
  Handle(const Handle& o) : cell_(detail::Remapped(o.cell_)) {}
  Handle(Handle&& o) noexcept = default;
  template <class U>
  Handle(const Handle<U>& o) : cell_(detail::Remapped(o.cell())) {
    static_assert(std::is_convertible_v<U*, T*>);
  }
  Handle& operator=(const Handle& o) {
    cell_ = detail::Remapped(o.cell_);
    return *this;
  }
  Handle& operator=(Handle&& o) noexcept = default;
  Handle& operator=(std::nullptr_t) {
    cell_.reset();
    return *this;
  }

  T* get() const;  // null once the object is destroyed
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  const CellPtr& cell() const { return cell_; }

 private:
  CellPtr cell_;
};

}  // namespace eng
