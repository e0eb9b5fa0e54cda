#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// Holds a list of scene objects that a scene binding hands over, for other bindings to read.
class SendObjList : public eng::Component {
  ENG_COMPONENT(SendObjList)

 public:
  std::vector<eng::Handle<eng::GameObject>> objs;

  // Only an object list is taken; the parameter's type keeps anything else out.
  void PUSH_GAMEOBJECTS(std::vector<eng::Handle<eng::GameObject>> list) { objs = std::move(list); }
};
