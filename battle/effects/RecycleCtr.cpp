#include "battle/effects/RecycleCtr.h"

#include <algorithm>
#include <bit>

#include "battle/board/Alive.h"
#include "engine/object/GameObject.h"

PlayingFlag& PlayingFlag::operator=(bool on) {
  if (on_ != on) {
    on_ = on;
    if (pool_) pool_->MarkPlaying(slot_, on);
  }
  return *this;
}

RecycleCtr::~RecycleCtr() {
  for (Recycle_Obj* r : slots_)
    if (r) r->IsPlaying.pool_ = nullptr;
}

void RecycleCtr::Enlist(Recycle_Obj* r) {
  auto slot = static_cast<uint32_t>(slots_.size());
  slots_.push_back(r);
  if (playing_.size() * 64 < slots_.size()) playing_.push_back(0);
  r->IsPlaying.pool_ = this;
  r->IsPlaying.slot_ = slot;
  MarkPlaying(slot, r->IsPlaying);
}

void RecycleCtr::Delist(Recycle_Obj* r) {
  if (!r || r->IsPlaying.pool_ != this) return;
  uint32_t slot = r->IsPlaying.slot_;
  MarkPlaying(slot, false);
  slots_[slot] = nullptr;
  r->IsPlaying.pool_ = nullptr;
}

void RecycleCtr::MarkPlaying(uint32_t slot, bool on) {
  uint64_t bit = uint64_t{1} << (slot % 64);
  if (on)
    playing_[slot / 64] |= bit;
  else
    playing_[slot / 64] &= ~bit;
}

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
    Enlist(r);
    int made = static_cast<int>(r->objName);
    if (made >= 0 && made < Recycle_Obj::kKindCount) byKind_[made].emplace_back(r);
  }
  return copy;
}

template <class F>
void RecycleCtr::ForEach(F&& fn) {
  // Removal during the pass only nulls the entry; the list is compacted when the pass ends.
  ++passDepth_;
  for (size_t i = 0; i < listRecycle.size(); ++i) {
    Recycle_Obj* r = listRecycle[i].get();
    if (!IsGone(r)) fn(r);
  }
  if (--passDepth_ == 0 && removedDuringPass_) {
    removedDuringPass_ = false;
    std::erase_if(listRecycle, [](const eng::Handle<Recycle_Obj>& h) { return IsGone(h.get()); });
  }
}

void RecycleCtr::UpdateObj(float dt) {
  // The same visits as a walk over the whole list in creation order that skips stopped
  // effects: the bits are read afresh after each update, so an effect started during the pass
  // runs in it when it comes later in the order, and one stopped before its turn does not.
  // Both lists may grow during an update, so their sizes are read afresh too.
  ++passDepth_;
  for (size_t w = 0; w < playing_.size(); ++w) {
    // The bits below `next` have had their turn.
    for (unsigned next = 0; next < 64;) {
      uint64_t bits = playing_[w] >> next;
      if (!bits) break;
      unsigned bit = next + static_cast<unsigned>(std::countr_zero(bits));
      next = bit + 1;
      auto slot = static_cast<uint32_t>(w * 64 + bit);
      Recycle_Obj* r = slots_[slot];
      if (IsGone(r)) {
        MarkPlaying(slot, false);  // gone for good: no later pass visits it
        continue;
      }
      r->UpdateObj(dt);
    }
  }
  if (--passDepth_ == 0 && removedDuringPass_) {
    removedDuringPass_ = false;
    std::erase_if(listRecycle, [](const eng::Handle<Recycle_Obj>& h) { return IsGone(h.get()); });
  }
}

void RecycleCtr::StopAll() {
  ForEach([](Recycle_Obj* r) { r->Stop(); });
}

void RecycleCtr::RemoveObject(eng::GameObject* obj) {
  if (!obj) return;
  Recycle_Obj* r = obj->GetComponent<Recycle_Obj>();
  Delist(r);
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
