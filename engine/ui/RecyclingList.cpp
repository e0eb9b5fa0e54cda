#include "engine/ui/RecyclingList.h"

#include <cmath>
#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void RecyclingList::Start() {
  GameObject* base = itemBase.get();
  if (!base || instantiateItemCount < 1 || !(itemScale > 0)) return;
  base->SetActive(false);
  for (int i = 0; i < instantiateItemCount; ++i) {
    GameObject* cell = Instantiate(base, gameObject());
    cell->set_name(base->name() + std::to_string(i));
    if (auto* rt = RectTransform::Ensure(cell)) {
      rt->set_anchorMin({0.5f, 1});
      rt->set_anchorMax({0.5f, 1});
      rt->set_pivot({0.5f, 1});
    }
    cell->SetActive(true);
    cells_.emplace_back(cell);
    positions_.push_back(INT32_MIN);
  }
  setUp_ = true;
  for (auto* setup : gameObject()->GetComponents<IRecyclingListSetup>()) setup->OnPostSetupItems();
  Place(true);
}

void RecyclingList::LateUpdate() {
  if (setUp_) Place(false);
}

void RecyclingList::Place(bool force) {
  auto* rt = RectTransform::Of(gameObject());
  if (!rt || cells_.empty()) return;
  // The content moves up as the player scrolls down; its offset in steps is the first position in view.
  first_ = static_cast<int>(std::floor(rt->anchoredPosition().y / itemScale));
  const int n = static_cast<int>(cells_.size());
  auto setups = gameObject()->GetComponents<IRecyclingListSetup>();
  for (int k = 0; k < n; ++k) {
    // Cell k always shows the position of the window [first, first + n) that is k modulo n, so a scroll
    // by one step moves one cell from one end to the other.
    int pos = first_ + ((k - first_) % n + n) % n;
    GameObject* cell = cells_[k].get();
    if (!cell || (!force && positions_[k] == pos)) continue;
    positions_[k] = pos;
    if (auto* crt = RectTransform::Of(cell)) crt->set_anchoredPosition({0, -pos * itemScale});
    for (auto* setup : setups) setup->OnUpdateItem(pos, cell);
    for (auto& fn : onUpdateItem)
      if (fn) fn(pos, cell);
  }
}

}  // namespace eng
