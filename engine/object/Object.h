#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Handle.h"

namespace eng {

class GameObject;

// Base of everything that lives in the object tree and can be destroyed.
class Object {
 public:
  Object() : cell_(std::make_shared<ObjectCell>()) { cell_->ptr = this; }
  Object(const Object& o) : cell_(std::make_shared<ObjectCell>()), name_(o.name_) { cell_->ptr = this; }
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (cell_) cell_->ptr = nullptr;
  }

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const CellPtr& cell() const { return cell_; }
  uint64_t GetInstanceID() const { return reinterpret_cast<uint64_t>(cell_.get()); }

  // Destroyed objects read as "marked" until the end of the frame, then as null.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  friend class GameObject;
  friend class World;
  friend GameObject* Instantiate(const GameObject*, GameObject*);
  // Used when copying a template: the copy takes the cell prepared for it so that
  // handles copied alongside already point at it.
  void AdoptCell(CellPtr c) {
    cell_->ptr = nullptr;
    cell_ = std::move(c);
    cell_->ptr = this;
  }
  CellPtr cell_;
  std::string name_;
  bool destroyRequested_ = false;
};

template <class T>
Handle<T>::Handle(T* obj) : cell_(obj ? static_cast<const Object*>(obj)->cell() : CellPtr{}) {}

template <class T>
T* Handle<T>::get() const {
  if (!cell_ || !cell_->ptr) return nullptr;
  if constexpr (std::is_same_v<T, Object>) {
    return cell_->ptr;
  } else {
    return static_cast<T*>(cell_->ptr);
  }
}

}  // namespace eng
