#pragma once
#include <string>

namespace VZ {

// The platform helpers the game needs outside its own screens: the device id, the device's language and
// country, the help centre, the maker's pages and sharing the game's store page.
class SupportTools {
 public:
  // The pages these helpers open (settings of the game's account with its stores and support desk).
  struct Pages {
    std::string helpKo = "https://support.example.invalid/hc/ko";
    std::string helpEn = "https://support.example.invalid/hc/en-us";
    std::string social = "https://social.example.invalid/td.game";
    std::string video = "https://video.example.invalid/td.game";
    std::string storePage = "https://store.example.invalid/details?id={0}";
  };
  static Pages& pages();

  // The device id, made once and kept under "ZKX_UUID".
  static std::string UUID_LONG();
  // Its last 12 characters (the whole id when it is 12 characters or shorter).
  static std::string UUID_SHORT();
  // Opens the help centre in Korean for a Korean device, else in English.
  static void zendesk();
  // Shares the store page of `packageName`: here the text goes to the clipboard and the log.
  static void share(const std::string& title, const std::string& packageName);
  // The text share() hands on: the store's page of the package.
  static std::string ShareText(const std::string& packageName);
  static void openFacebookPage();
  static void openYoutubePage();

  // The device language code: "zh" becomes "zhs" for a Chinese-mainland locale ("CN" in it), else
  // "zht"; then a code containing "in" becomes "id"; "en" when the locale cannot be read.
  static std::string getLanguageCode();
  // The same rules applied to a locale text such as "zh_CN.UTF-8" (tests, other platforms).
  static std::string LanguageCodeOf(const std::string& locale);
  // Whether the language code begins with "ko".
  static bool isKorLan();
  // The device's country code: the network country when one is configured (td --country), else the
  // locale's; "none" when neither says.
  static std::string getNationalCode();
  // The configured network country (empty: none).
  static std::string& networkCountry();
};

}  // namespace VZ
