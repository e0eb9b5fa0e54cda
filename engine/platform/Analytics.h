#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {

// The analytics stand-in: every event is appended as one JSON line ({"time", "event", "params"})
// to "analytics.jsonl" in the data folder.
class Analytics {
 public:
  static Analytics& Get();

  void LogEvent(const std::string& name, const std::map<std::string, std::string>& params = {});

  // The events of this run, for tests.
  struct Event {
    std::string name;
    std::map<std::string, std::string> params;
  };
  const std::vector<Event>& events() const { return events_; }
  // Tests: make the writes fail (the event is then only logged as a warning).
  void SetFailing(bool failing) { failing_ = failing; }
  void Reset() {
    events_.clear();
    failing_ = false;
  }

  static constexpr const char* kLogFile = "analytics.jsonl";

 private:
  Analytics() = default;
  std::vector<Event> events_;
  bool failing_ = false;
};

}  // namespace eng
