#include "shop/VZ/SupportTools.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace VZ {

namespace {

// The locale as the platform gives it: the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string PlatformLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}

}  // namespace

std::string SupportTools::LanguageCodeOf(const std::string& locale) {
  // "C", "C.UTF-8" and "POSIX" are the plain English locales.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  std::string code = name.substr(0, name.find_first_of("_-"));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (code.empty()) return "en";
  if (code.find("zh") != std::string::npos) code = locale.find("CN") != std::string::npos ? "zhs" : "zht";
  if (code.find("in") != std::string::npos) code = "id";
  return code;
}

std::string SupportTools::getLanguageCode() {
  std::string code = LanguageCodeOf(PlatformLocale());
  eng::Log::Info("language code : {0}", code);
  return code;
}

bool SupportTools::isKorLan() { return getLanguageCode().rfind("ko", 0) == 0; }

std::string SupportTools::getNationalCode() {
  std::string locale = PlatformLocale();
  auto at = locale.find('_');
  if (at == std::string::npos || at + 3 > locale.size()) return "none";
  return locale.substr(at + 1, 2);
}

}  // namespace VZ
