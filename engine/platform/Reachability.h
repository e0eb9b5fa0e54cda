#pragma once
#include <functional>
#include <vector>

namespace eng {

// Whether the device can reach the network, as a phone reports it. Desktop runs always have a network
// here; tests and the command line switch it off to play a lost connection. Listeners hear every change
// on the main thread, at the moment of the switch.
class Reachability {
 public:
  static Reachability& Get();

  bool reachable() const { return reachable_; }
  void SetReachable(bool on);
  int AddListener(std::function<void(bool reachable)> fn);
  void RemoveListener(int id);
  // Back to reachable with no listeners (tests).
  void Reset();

  static bool IsReachable() { return Get().reachable(); }

 private:
  bool reachable_ = true;
  struct Listener {
    int id;
    std::function<void(bool)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
