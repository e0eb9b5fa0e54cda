/*
 * Fits a recycled list to a length of max cells. OnUpdateItem shows or hides one cell for the
 * position it is given, and Reflash applies the current max to the content's height and the cells.
 * Changing max alone only stores the number, so Reflash has to follow.
 */
#include "online/ItemControllerLimited.h"

#include "core/Item.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

void SetIndex(eng::GameObject* cell, int index) {
  if (!cell) return;
  if (auto* it = cell->GetComponentInChildren<Item>(true)) it->Index = index;
}

}  // namespace

float ItemControllerLimited::itemScale() const {
  auto* list = gameObject()->GetComponent<eng::RecyclingList>();
  return list ? list->itemScale : 0;
}

void ItemControllerLimited::OnPostSetupItems() {
  if (auto* scroll = gameObject()->GetComponentInParent<eng::ScrollRect>())
    scroll->movementType = eng::ScrollRect::MovementType::Elastic;
  Reflash();
}

void ItemControllerLimited::OnUpdateItem(int itemCount, eng::GameObject* obj) {
  itemCnt = itemCount;
  item = obj;
  if (!obj) return;
  // Positions count from 0 and indexes from 1: with max 3, position 2 gets index 3 and position 3
  // is hidden.
  bool shown = itemCount >= 0 && itemCount < max;
  obj->SetActive(shown);
  if (shown) SetIndex(obj, itemCount + 1);
}

void ItemControllerLimited::Reflash() {
  if (auto* rt = eng::RectTransform::Of(gameObject())) {
    eng::Vector2 size = rt->sizeDelta();
    // Cells 120 high with max 5 give a height of 600; without a recycling list the scale, and so
    // the height, is 0.
    rt->set_sizeDelta({size.x, itemScale() * static_cast<float>(max)});
  }
  // This is the cell last passed to OnUpdateItem, if it still exists.
  if (eng::GameObject* cell = item.get()) SetIndex(cell, itemCnt + 1);
  // The cells of the other positions show or hide by the new length at once.
  if (auto* list = gameObject()->GetComponent<eng::RecyclingList>(); list && list->setUp()) list->Refresh();
}
