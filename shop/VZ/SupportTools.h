#pragma once
#include <string>

namespace VZ {

// The device's language and country, from the platform locale.
class SupportTools {
 public:
  // The device language code: "zh" becomes "zhs" for a Chinese-mainland locale ("CN" in it), else
  // "zht"; then a code containing "in" becomes "id"; "en" when the locale cannot be read.
  static std::string getLanguageCode();
  // The same rules applied to a locale text such as "zh_CN.UTF-8" (tests, other platforms).
  static std::string LanguageCodeOf(const std::string& locale);
  // Whether the language code begins with "ko".
  static bool isKorLan();
  // The device's country code ("none" when the platform does not say).
  static std::string getNationalCode();
};

}  // namespace VZ
