#pragma once
#include <optional>
#include <string>

// The device's language as the platform reports it. On this platform it is the process locale
// (LC_ALL, LC_MESSAGES or LANG, e.g. "zh_CN.UTF-8" gives the code "zh" and the locale text
// "zh-CN"); `td --lang CODE` and tests set it instead.
class NativeLanguage {
 public:
  static std::string GetTwoLetterISOLanguage();
  static std::string GetTwoLetterISOLanguage_Android();
  static std::string GetTwoLetterISOLanguage_iOS();
  static std::string GetThreeLetterISOLanguage_Android();
  // The locale's full text (language and region); empty when unknown.
  static std::string FullLocale();
  // Sets the device locale ("zh-CN", "in", "pl"); nullopt goes back to the process locale.
  static void SetDeviceLocale(std::optional<std::string> locale);
};
