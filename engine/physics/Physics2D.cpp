#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace eng {

namespace {

struct State {
  uint32_t nextId = 1;
  std::unordered_map<uint32_t, Collider2D*> byId;  // every live collider
  // The colliders awake on active objects, in no order (the pass sorts what it takes).
  std::vector<Collider2D*> taking;
  std::vector<uint64_t> contacts;  // sorted pair keys of the last pass
  bool installed = false;
  // Scratch buffers kept between passes so a pass allocates nothing in the steady state.
  struct Entry {
    Collider2D* c;
    GameObject* go;
    unsigned layer;
    ColliderShape2D s;
    float minX, maxX;
  };
  std::vector<Entry> entries;
  std::vector<uint64_t> pairs;
  std::vector<uint64_t> previous;
  std::vector<Handle<Component>> targets;
  std::vector<std::pair<uint64_t, int>> events;
  std::vector<std::pair<uint64_t, int>> delivering;
  uint32_t ignore[32] = {};  // bit b of ignore[a]: layers a and b never meet
  ~State() { gone = true; }
  // Objects left in scenes at process exit may outlive this registry; they must not reach it.
  static inline bool gone = false;
};

State& S() {
  static State s;
  return s;
}

uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

enum class Kind { Enter, Stay, Exit };

void Deliver(Collider2D* self, Collider2D* other, Kind kind) {
  GameObject* go = self->gameObject();
  if (!go || !go->activeInHierarchy() || go->IsDestroyRequested()) return;
  // Callbacks may add components or destroy things; work on a snapshot of handles. The pass
  // never runs inside a callback, so one scratch list serves every delivery.
  auto& list = S().targets;
  list.clear();
  for (auto& c : go->components()) list.emplace_back(c.get());
  Handle<Collider2D> otherH(other);
  for (size_t i = 0; i < list.size(); ++i) {
    auto& h = list[i];
    Component* c = h.get();
    if (!c || !c->enabled() || c->IsDestroyRequested()) continue;
    Collider2D* o = otherH.get();
    if (!o) return;
    switch (kind) {
      case Kind::Enter:
        c->OnTriggerEnter2D(o);
        break;
      case Kind::Stay:
        c->OnTriggerStay2D(o);
        break;
      case Kind::Exit:
        c->OnTriggerExit2D(o);
        break;
    }
  }
}

void DeliverPair(uint64_t key, Kind kind) {
  State& s = S();
  auto find = [&](uint32_t id) -> Collider2D* {
    auto it = s.byId.find(id);
    return it == s.byId.end() ? nullptr : it->second;
  };
  Collider2D* a = find(static_cast<uint32_t>(key >> 32));
  Collider2D* b = find(static_cast<uint32_t>(key & 0xffffffffu));
  if (!a || !b) return;
  Handle<Collider2D> hb(b);
  Deliver(a, b, kind);
  a = find(static_cast<uint32_t>(key >> 32));
  if (!a || !hb) return;
  Deliver(b, a, kind);
}

}  // namespace

uint32_t Physics2D::Register(Collider2D* c) {
  State& s = S();
  uint32_t id = s.nextId++;
  s.byId[id] = c;
  EnsureInstalled();
  return id;
}

void Physics2D::TakePart(Collider2D* c, bool on) {
  if (State::gone) return;
  auto& taking = S().taking;
  if (on) {
    if (c->partSlot_ >= 0) return;
    c->partSlot_ = static_cast<int32_t>(taking.size());
    taking.push_back(c);
  } else if (c->partSlot_ >= 0) {
    Collider2D* last = taking.back();
    taking[static_cast<size_t>(c->partSlot_)] = last;
    last->partSlot_ = c->partSlot_;
    taking.pop_back();
    c->partSlot_ = -1;
  }
}

void Physics2D::Unregister(Collider2D* c) {
  if (State::gone) return;
  TakePart(c, false);
  S().byId.erase(c->colliderId());
}

void Physics2D::EnsureInstalled() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::Get().AddHook(Engine::Phase::AfterFixedStep, [] { Physics2D::Step(); });
  Engine::Get().AddShutdownHook([] {
    S().installed = false;
    S().contacts.clear();
  });
}

void Physics2D::Reset() { S().contacts.clear(); }

size_t Physics2D::contactCount() { return S().contacts.size(); }

void Physics2D::Step() {
  State& s = S();
  auto& entries = s.entries;
  entries.clear();
  // The layers of the colliders taking part: one whose layer ignores every layer present can
  // meet nothing (a board of monsters alone, say), so it needs neither bounds nor a place in
  // the sweep, nor even the checks below. The layers are read from every collider in the list,
  // so `present` may hold a layer whose only collider fails the checks; that keeps a collider
  // that then meets nobody, and the pairs found are exactly those of the checked colliders.
  // Only colliders awake on active objects can take part; the checks still hold each one to
  // the rules, and the sort by position and id makes the list's own order irrelevant.
  uint32_t present = 0;
  for (Collider2D* c : s.taking) present |= 1u << (static_cast<unsigned>(c->gameObject()->layer) & 31u);
  uint32_t meeting = 0;  // the layers present that meet a layer present
  for (uint32_t rest = present; rest; rest &= rest - 1) {
    unsigned layer = static_cast<unsigned>(std::countr_zero(rest));
    if (present & ~s.ignore[layer]) meeting |= 1u << layer;
  }
  if (meeting)
    for (Collider2D* c : s.taking) {
      GameObject* go = c->gameObject();
      unsigned layer = static_cast<unsigned>(go->layer) & 31u;
      if (!((meeting >> layer) & 1u)) continue;
      if (!c->isTrigger || !c->isActiveAndEnabled() || c->IsDestroyRequested() || go->IsDestroyRequested()) continue;
      entries.push_back({c, go, layer, {}, 0, 0});
    }
  for (auto& e : entries) {
    e.s = e.c->WorldShape();
    e.minX = e.s.minX();
    e.maxX = e.s.maxX();
  }
  std::sort(entries.begin(), entries.end(), [](const State::Entry& a, const State::Entry& b) {
    return a.minX < b.minX || (a.minX == b.minX && a.c->colliderId() < b.c->colliderId());
  });
  auto& pairs = s.pairs;
  pairs.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    const State::Entry& ei = entries[i];
    uint32_t ignored = s.ignore[ei.layer];
    for (size_t j = i + 1; j < entries.size() && entries[j].minX < ei.maxX; ++j) {
      const State::Entry& ej = entries[j];
      if (ei.go == ej.go) continue;
      if ((ignored >> ej.layer) & 1u) continue;
      if (!Collider2D::Overlaps(ei.s, ej.s)) continue;
      uint32_t a = ei.c->colliderId(), b = ej.c->colliderId();
      pairs.push_back(a < b ? Key(a, b) : Key(b, a));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  // The last pass's contacts become `previous`; both buffers keep their room between passes.
  auto& previous = s.previous;
  previous.swap(s.contacts);
  s.contacts.assign(pairs.begin(), pairs.end());
  // Merge the old and new sorted lists, so every event comes in pair order.
  size_t i = 0, j = 0;
  auto& events = s.events;
  events.clear();
  while (i < previous.size() || j < pairs.size()) {
    if (j >= pairs.size() || (i < previous.size() && previous[i] < pairs[j])) {
      events.push_back({previous[i++], static_cast<int>(Kind::Exit)});
    } else if (i >= previous.size() || pairs[j] < previous[i]) {
      events.push_back({pairs[j++], static_cast<int>(Kind::Enter)});
    } else {
      events.push_back({pairs[j++], static_cast<int>(Kind::Stay)});
      ++i;
    }
  }
  // Deliveries use the scratch lists, so the events are moved out first.
  auto& todo = s.delivering;
  todo.swap(events);
  for (auto& [key, kind] : todo) DeliverPair(key, static_cast<Kind>(kind));
  todo.clear();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  State& s = S();
  a &= 31;
  b &= 31;
  if (ignore) {
    s.ignore[a] |= 1u << b;
    s.ignore[b] |= 1u << a;
  } else {
    s.ignore[a] &= ~(1u << b);
    s.ignore[b] &= ~(1u << a);
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return (S().ignore[a & 31] >> (b & 31)) & 1u; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(float x, float y) {
  std::vector<Collider2D*> out;
  for (auto& [id, c] : S().byId)
    if (c->isActiveAndEnabled() && c->OverlapPoint({x, y})) out.push_back(c);
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->colliderId() < b->colliderId(); });
  return out;
}

}  // namespace eng
