/*
 * Keeps each event in memory first and then appends it to the log, so a failed write still leaves
 * it in events().
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlatformLog.h"
#include "engine/prefs/DataDir.h"

namespace eng {

Analytics& Analytics::Get() {
  static Analytics a;
  return a;
}

void Analytics::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
  events_.push_back(Event{name, params});
  nlohmann::json line = {{"time", platform::UtcNowText()}, {"event", name}, {"params", params}};
  // Invalid UTF-8 in a name or value is replaced; the default handler would throw here.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (failing_ || !platform::AppendLine(DataDir::File(kLogFile), text))
    Log::Warning("Analytics event not recorded: {0}", text);
}

}  // namespace eng
