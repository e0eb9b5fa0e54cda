#include "core/NativeLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace {
std::optional<std::string>& Override() {
  static std::optional<std::string> o;
  return o;
}

// "ll_CC.enc@mod" or "ll-CC". The C and POSIX locales, and a process with no locale set (which
// runs in the C locale), speak English: they answer "en", not a failed query.
std::string Locale() {
  if (Override()) return *Override();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s = v;
    s = s.substr(0, s.find_first_of(".@"));
    if (s == "C" || s == "POSIX") return "en";
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
  }
  return "en";
}

// Every keyed message asks for the language, so the answer is logged when it changes, not at each call.
void LogCode(const std::string& code) {
  static std::mutex mu;
  static std::string last;
  std::lock_guard lock(mu);
  if (code == last) return;
  last = code;
  eng::Log::Info("[getLanguage] {0}", code);
}
}  // namespace

void NativeLanguage::SetDeviceLocale(std::optional<std::string> locale) { Override() = std::move(locale); }

std::string NativeLanguage::FullLocale() { return Locale(); }

std::string NativeLanguage::GetTwoLetterISOLanguage_Android() {
  std::string l = Locale();
  // A failed query answers "Error", which names no language.
  std::string code = l.empty() ? "Error" : l.substr(0, l.find('-'));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z' && code != "Error") c = static_cast<char>(c - 'A' + 'a');
  LogCode(code);
  return code;
}

std::string NativeLanguage::GetTwoLetterISOLanguage() { return GetTwoLetterISOLanguage_Android(); }
std::string NativeLanguage::GetTwoLetterISOLanguage_iOS() { return GetTwoLetterISOLanguage_Android(); }

std::string NativeLanguage::GetThreeLetterISOLanguage_Android() {
  static const std::pair<const char*, const char*> three[] = {
      {"ko", "kor"}, {"en", "eng"}, {"ja", "jpn"}, {"zh", "zho"}, {"de", "deu"}, {"it", "ita"},
      {"es", "spa"}, {"fr", "fra"}, {"in", "ind"}, {"id", "ind"}, {"pt", "por"}, {"vi", "vie"},
      {"tr", "tur"}, {"th", "tha"}, {"ru", "rus"}, {"hi", "hin"}};
  std::string two = GetTwoLetterISOLanguage_Android();
  for (auto& [a, b] : three)
    if (two == a) return b;
  return two;
}
