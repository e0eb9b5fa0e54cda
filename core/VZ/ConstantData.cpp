/*
 * Supplies service settings from the environment with built-in fallbacks, and builds store page
 * addresses from them.
 */
#include "core/VZ/ConstantData.h"

#include <cstdlib>

namespace VZ {

namespace {
// A variable that is set but empty counts as unset and gives the fallback.
std::string Setting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

const std::string& ConstantData::PACKAGE_NAME() {
  // The static is filled on the first call, so later changes to the environment have no effect.
  static const std::string v = Setting("TD_PACKAGE_NAME", "com.td.towerdefence");
  return v;
}

const std::string& ConstantData::STORE_PAGE() {
  static const std::string v = Setting("TD_STORE_PAGE", "market://details?id={0}");
  return v;
}

std::string ConstantData::StorePageOf(const std::string& package) {
  std::string link = STORE_PAGE();
  const std::string& name = package.empty() ? PACKAGE_NAME() : package;
  // Only the first placeholder is replaced; a setting without one is returned unchanged.
  if (auto at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, name);
  return link;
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
