#include "battle/effects/RecycleCtr.h"

#include <algorithm>

#include "battle/board/Alive.h"
#include "engine/object/GameObject.h"

eng::GameObject* RecycleCtr::GetObject(Recycle_Obj::OBJ_NAME kind) {
  int i = static_cast<int>(kind);
  if (i < 0 || i >= Recycle_Obj::kKindCount) return nullptr;
  // The objects of one kind in the order they were made, so the first free one is the same as
  // in the whole list; objects that left the pool are dropped on the way.
  auto& same = byKind_[i];
  for (size_t k = 0; k < same.size();) {
    Recycle_Obj* r = same[k].get();
    if (IsGone(r)) {
      same.erase(same.begin() + static_cast<long>(k));
      continue;
    }
    if (!r->IsPlaying) return r->gameObject();
    ++k;
  }
  const eng::GameObject* prefab = mPrefabs[i].get();
  if (!prefab) return nullptr;
  eng::GameObject* copy = eng::Instantiate(prefab, gameObject());
  if (auto* r = copy->GetComponent<Recycle_Obj>()) {
    listRecycle.emplace_back(r);
    int made = static_cast<int>(r->objName);
    if (made >= 0 && made < Recycle_Obj::kKindCount) byKind_[made].emplace_back(r);
  }
  return copy;
}

template <class F>
void RecycleCtr::ForEach(F&& fn, bool playingOnly) {
  // Removal during the pass only nulls the entry; the list is compacted when the pass ends.
  ++passDepth_;
  for (size_t i = 0; i < listRecycle.size(); ++i) {
    Recycle_Obj* r = listRecycle[i].get();
    // Most of the pool rests: its flag is read before the longer look at whether it is gone.
    if (playingOnly && r && !r->IsPlaying) continue;
    if (!IsGone(r)) fn(r);
  }
  if (--passDepth_ == 0 && removedDuringPass_) {
    removedDuringPass_ = false;
    std::erase_if(listRecycle, [](const eng::Handle<Recycle_Obj>& h) { return IsGone(h.get()); });
  }
}

void RecycleCtr::UpdateObj(float dt) {
  ForEach([dt](Recycle_Obj* r) { r->UpdateObj(dt); }, true);
}

void RecycleCtr::StopAll() {
  ForEach([](Recycle_Obj* r) { r->Stop(); });
}

void RecycleCtr::RemoveObject(eng::GameObject* obj) {
  if (!obj) return;
  Recycle_Obj* r = obj->GetComponent<Recycle_Obj>();
  for (auto& h : listRecycle)
    if (h.get() == r) h = nullptr;
  if (passDepth_ > 0)
    removedDuringPass_ = true;
  else
    std::erase_if(listRecycle, [](const eng::Handle<Recycle_Obj>& h) { return !h; });
  eng::Destroy(obj);
}

bool RecycleCtr::CheckRecycle(Recycle_Obj::OBJ_NAME kind) const {
  for (auto& h : listRecycle)
    if (h && !h->IsPlaying && h->objName == kind) return true;
  return false;
}

int RecycleCtr::CountPlaying(Recycle_Obj::OBJ_NAME kind) const {
  int n = 0;
  for (auto& h : listRecycle)
    if (h && h->IsPlaying && h->objName == kind) ++n;
  return n;
}

int RecycleCtr::CountListed(Recycle_Obj::OBJ_NAME kind) const {
  int n = 0;
  for (auto& h : listRecycle)
    if (h && h->objName == kind) ++n;
  return n;
}
