#pragma once
#include "engine/object/Component.h"

// The base of the rows of scrolling lists (the mailbox row derives from it): the row's position counted
// from 1, 0 until set.
class Item : public eng::Component {
  ENG_COMPONENT(Item)

 public:
  int Index = 0;
  void UpdateItem(int count) { Index = count + 1; }
  virtual void Refalsh() {}
};
