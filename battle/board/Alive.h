#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// A component whose object was destroyed this frame still exists until the frame ends; the
// battle's lists and lookups treat it as gone already.
inline bool IsGone(const eng::Component* c) {
  return !c || c->IsDestroyRequested() || !c->gameObject() || c->gameObject()->IsDestroyRequested();
}
