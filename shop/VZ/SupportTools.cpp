#include "shop/VZ/SupportTools.h"

#include <cstdlib>

#include "core/NativeLanguage.h"
#include "engine/core/Log.h"

namespace VZ {

namespace {

// The device locale ("ko", "zh-CN"): the one the game was given (td --lang), else the process locale.
std::string PlatformLocale() { return NativeLanguage::FullLocale(); }

}  // namespace

std::string SupportTools::LanguageCodeOf(const std::string& locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
  std::string code = locale.substr(0, locale.find_first_of("_-.@"));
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
  auto at = locale.find_first_of("_-");
  if (at == std::string::npos || at + 3 > locale.size()) return "none";
  return locale.substr(at + 1, 2);
}

}  // namespace VZ
