#pragma once
#include <array>
#include <vector>

#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

// A board's effect pool: it makes effect objects from the kind templates on demand, keeps every
// object it made for the battle, hands a stopped one out again for the same kind and advances
// the playing ones once per board step.
class RecycleCtr : public eng::Component {
  ENG_COMPONENT(RecycleCtr)

 public:
  RecycleCtr() = default;
  // A copy keeps the templates only: the objects listed belong to the original.
  RecycleCtr(const RecycleCtr& o) : eng::Component(o), mPrefabs(o.mPrefabs) {}
  // Objects that outlive the pool (moved elsewhere) stop reporting to it.
  ~RecycleCtr() override;

  // Templates by kind; scene data.
  std::array<eng::Handle<eng::GameObject>, Recycle_Obj::kKindCount> mPrefabs;

  // The first free object of that kind, else a new copy of the template under the pool's
  // object. Nothing is reserved: two requests without a Play return the same object. Null only
  // when the kind has no template.
  eng::GameObject* GetObject(Recycle_Obj::OBJ_NAME kind);
  template <class T>
  T* Get(Recycle_Obj::OBJ_NAME kind) {
    eng::GameObject* go = GetObject(kind);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Advances every playing effect; effects added during the pass run in it, and an effect that
  // leaves the pool does not make the pass skip the next one.
  void UpdateObj(float dt);
  // Stops every listed effect, free ones included.
  void StopAll();
  void RemoveObject(eng::GameObject* obj);
  bool CheckRecycle(Recycle_Obj::OBJ_NAME kind) const;

  const std::vector<eng::Handle<Recycle_Obj>>& list() const { return listRecycle; }
  int CountPlaying(Recycle_Obj::OBJ_NAME kind) const;
  int CountListed(Recycle_Obj::OBJ_NAME kind) const;

 private:
  friend class PlayingFlag;
  friend class Recycle_Obj;
  template <class F>
  void ForEach(F&& fn);
  void Enlist(Recycle_Obj* r);
  void Delist(Recycle_Obj* r);
  void MarkPlaying(uint32_t slot, bool on);
  std::vector<eng::Handle<Recycle_Obj>> listRecycle;
  // Every object listed, by the number it got when listed (in creation order, never reused),
  // and one bit per number saying whether it plays, so a pass visits only the playing ones.
  // An object leaves its slot (null from then on) when it is delisted or destroyed.
  std::vector<Recycle_Obj*> slots_;
  std::vector<uint64_t> playing_;
  // The same objects by kind, so a fetch looks only at its own kind.
  std::array<std::vector<eng::Handle<Recycle_Obj>>, Recycle_Obj::kKindCount> byKind_;
  int passDepth_ = 0;
  bool removedDuringPass_ = false;
};
