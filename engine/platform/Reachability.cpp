/*
 * Holds one flag and calls the listeners synchronously, in the order they were added, when its
 * value changes.
 */
#include "engine/platform/Reachability.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Reachability& Reachability::Get() {
  static Reachability r;
  return r;
}

void Reachability::SetReachable(bool on) {
  if (on == reachable_) return;
  reachable_ = on;
  Log::Info("Network {0}", on ? "reachable" : "unreachable");
  // A listener may remove itself while it is told.
  auto copy = listeners_;
  // The flag is already updated here, and a listener removed during the round is still called from
  // the copy.
  for (auto& l : copy) l.fn(on);
}

int Reachability::AddListener(std::function<void(bool)> fn) {
  listeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void Reachability::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

// nextId_ is not restarted, so an id from before the reset cannot match a newer listener.
void Reachability::Reset() {
  reachable_ = true;
  listeners_.clear();
}

}  // namespace eng
