#include "core/ColorLog.h"

#include <string>

#include "engine/core/Log.h"

void ColorLog::NetLog(std::string_view msg, NetType /*netType*/) {
  // Written as is: a message may hold braces that are not format places.
  eng::Log::Write(eng::LogLevel::Info, std::string(msg));
}
