#include "core/VZ/ConstantData.h"

#include <cstdlib>

namespace VZ {

namespace {
std::string Setting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

const std::string& ConstantData::PACKAGE_NAME() {
  static const std::string v = Setting("TD_PACKAGE_NAME", "com.td.towerdefence");
  return v;
}

const std::string& ConstantData::GAME_ID() {
  static const std::string v = Setting("TD_GAME_ID", "0");
  return v;
}

const std::vector<std::string>& ConstantData::INAPP_PIDS_NO_CUNSUME() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace VZ
