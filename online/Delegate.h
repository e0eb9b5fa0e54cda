#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of handlers that an event calls in the order they were added. Add returns an id for Remove,
// since std::function values cannot be compared.
template <class... Args>
class Delegate {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    int id = next_++;
    handlers_.push_back({id, std::move(fn)});
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  // Calls every handler present when the call starts; handlers may add or remove handlers.
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> handlers_;
  int next_ = 1;
};
