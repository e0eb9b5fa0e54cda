#pragma once
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {

// A component beside a recycling list that sets the list's cells up.
class IRecyclingListSetup {
 public:
  virtual ~IRecyclingListSetup() = default;
  // Once, after the list has made its cells.
  virtual void OnPostSetupItems() = 0;
  // Whenever a cell is placed at a position (positions count from 0 at the top).
  virtual void OnUpdateItem(int position, GameObject* cell) = 0;
};

// A long vertical list drawn by a fixed set of cells: on the list's content object (the rectangle a
// scroll view moves), it makes `instantiateItemCount` cells from a template once and, as the content
// scrolls, moves the cells that left the view to the positions coming into it, so a list of any length
// costs only those cells. Each placement is told to the setup components on the same object and to the
// `onUpdateItem` listeners. Positions run without bound both ways; the setup decides which to show.
class RecyclingList : public Component {
  ENG_COMPONENT(RecyclingList)

 public:
  Handle<GameObject> itemBase;   // the template cell, a child that stays hidden
  int instantiateItemCount = 9;  // cells made
  float itemScale = 100;         // the step between cells, in the content's units
  std::vector<std::function<void(int position, GameObject* cell)>> onUpdateItem;

  void Start() override;
  void LateUpdate() override;

  // Places every cell again, telling each placement (after the list's length changed).
  void Refresh() { Place(true); }
  const std::vector<Handle<GameObject>>& cells() const { return cells_; }
  // The position the topmost cell shows.
  int firstPosition() const { return first_; }
  bool setUp() const { return setUp_; }

 private:
  void Place(bool force);
  std::vector<Handle<GameObject>> cells_;
  std::vector<int> positions_;
  int first_ = 0;
  bool setUp_ = false;
};

}  // namespace eng
