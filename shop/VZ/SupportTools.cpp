/*
 * Derives language, country and device id for the game, and opens or shares its pages. Language
 * and country start from the same locale text, but a configured network country overrides only the
 * country. The short id is cut from the long one, so asking for either creates and stores an id
 * when none exists. Pages and network country are returned by reference, so a caller's write
 * changes later answers.
 */
#include "shop/VZ/SupportTools.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

#include "core/NativeLanguage.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shop/VZ/UUID.h"

namespace VZ {

namespace {

// The device locale ("ko", "zh-CN"): the one the game was given (td --lang), else the process locale.
std::string PlatformLocale() { return NativeLanguage::FullLocale(); }

}  // namespace

std::string SupportTools::LanguageCodeOf(const std::string& locale) {
  // "C", "C.UTF-8" and "POSIX" are the plain English locales.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  std::string code = name.substr(0, name.find_first_of("_-"));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (code.empty()) return "en";
  // The country is looked up in the untouched locale, since the code has lost it: "zh_CN.UTF-8"
  // gives "zhs", "zh-TW" gives "zht".
  if (code.find("zh") != std::string::npos) code = locale.find("CN") != std::string::npos ? "zhs" : "zht";
  if (code.find("in") != std::string::npos) code = "id";
  return code;
}

std::string SupportTools::getLanguageCode() {
  std::string code = LanguageCodeOf(PlatformLocale());
  // Asked at every language check: logged when the answer changes, not at each call.
  static std::mutex mu;
  static std::string last;
  // Guards the remembered code, which callers on several threads may compare and replace.
  std::lock_guard lock(mu);
  if (code != last) {
    last = code;
    eng::Log::Info("language code : {0}", code);
  }
  return code;
}

bool SupportTools::isKorLan() { return getLanguageCode().rfind("ko", 0) == 0; }

std::string& SupportTools::networkCountry() {
  static std::string c;
  return c;
}

std::string SupportTools::getNationalCode() {
  if (!networkCountry().empty()) return networkCountry();
  std::string locale = PlatformLocale();
  auto at = locale.find_first_of("_-");
  // Two characters must follow the separator: "ko_KR" has it at 2 and size 5, so "KR" passes,
  // while "ko_K" gives "none".
  if (at == std::string::npos || at + 3 > locale.size()) return "none";
  return locale.substr(at + 1, 2);
}

SupportTools::Pages& SupportTools::pages() {
  static Pages p;
  return p;
}

std::string SupportTools::UUID_LONG() {
  std::string id = eng::PlayerPrefs::GetString("ZKX_UUID", "");
  if (!id.empty()) return id;
  id = UUID::M_Create_UUID();
  eng::PlayerPrefs::SetString("ZKX_UUID", id);
  // Written out at once, so the next start finds the same id.
  eng::PlayerPrefs::Save();
  return id;
}

std::string SupportTools::UUID_SHORT() {
  std::string id = UUID_LONG();
  // The length test keeps the unsigned subtraction from wrapping; a 36-character id is cut from
  // position 24.
  return id.size() < 13 ? id : id.substr(id.size() - 12);
}

void SupportTools::zendesk() { eng::Application::OpenURL(isKorLan() ? pages().helpKo : pages().helpEn); }

std::string SupportTools::ShareText(const std::string& packageName) {
  std::string link = pages().storePage;
  // Only the first placeholder is filled; a page without one is returned unchanged.
  if (auto at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, packageName);
  return link;
}

void SupportTools::share(const std::string& title, const std::string& packageName) {
  std::string text = ShareText(packageName);
  eng::Log::Info("Share via: {0} - {1}", title, text);
  if (!eng::Application::isHeadless()) SDL_SetClipboardText(text.c_str());
}

void SupportTools::openFacebookPage() { eng::Application::OpenURL(pages().social); }
void SupportTools::openYoutubePage() { eng::Application::OpenURL(pages().video); }

}  // namespace VZ
