/*
 * Decides from the platform's country code and the stored answers whether consent must be asked
 * for, and records the reply. Init rebuilds the flags, checkGdprOn then uses them to ask or to
 * settle the question, and setAgree or setDisAgree stores the outcome. GDPR_CHECK_ON says whether
 * the question is still open, GDPR_AGREE what was answered; both live in PlayerPrefs and outlast
 * the run, unlike the public flags.
 */
#include "shop/VZ/GdprManager.h"

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shop/VZ/SupportTools.h"

namespace VZ {

eng::Handle<GdprManager> GdprManager::_instance;

namespace {

// The stored answers are written through at once: a consent given must survive a crash right after.
void StoreInt(std::string_view key, int v) {
  eng::PlayerPrefs::SetInt(key, v);
  eng::PlayerPrefs::Save();
}

bool SameTwoLetters(std::string_view a, std::string_view b) {
  // Codes shorter than two letters match nothing; longer ones count by their first two, so "de-AT"
  // matches "DE".
  if (a.size() < 2 || b.size() < 2) return false;
  for (size_t i = 0; i < 2; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

GdprManager* GdprManager::Instance() {
  if (GdprManager* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("GdprManager")->AddComponent<GdprManager>();
  _instance = m;
  // Init also runs from Awake; it sets every flag anew from the same sources, so a repeat gives
  // the same state.
  m->Init();
  return m;
}

void GdprManager::Awake() {
  if (GdprManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
  Init();
}

void GdprManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the handle of the
  // real manager.
  if (_instance.get() == this) _instance = nullptr;
}

void GdprManager::Init() {
  isEu = isNoCountryCode = isGDPROptionBtnOn = isGdprPopOn = isGdprIpChecking = false;
  std::string code = SupportTools::getNationalCode();
  // The support tools answer "none" when the platform names no country; taken as a code, its first two
  // letters would read as Norway and ask every such player for consent.
  if (code == "none" || code == "null") code.clear();
  setCountry(code);
  isGDPROptionBtnOn = getGdprAgree();
  isEu = IsEuCountry();
  isNoCountryCode = code.empty();
  isGdprPopOn = false;
}

bool GdprManager::IsEuCountry() const {
  std::string country = getCountry();
  for (std::string_view c : eu_country)
    if (SameTwoLetters(country, c)) return true;
  return false;
}

bool GdprManager::checkGdprOn() {
  // The flag reads 1 until an answer is stored, so a new player is checked; after setAgree or
  // setNoEu this returns at once.
  if (!getGdprCheckOn()) return false;
  if (!isNoCountryCode && isEu) {
    isGDPROptionBtnOn = true;
    isGdprPopOn = true;
    return true;
  }
  setNoEu();
  return false;
}

GdprManager::Pages& GdprManager::pages() {
  static Pages p;
  return p;
}

void GdprManager::setAgree() {
  setGdprAgree(true);
  setGdprCheckOn(false);
  isGDPROptionBtnOn = true;
}

void GdprManager::setDisAgree() {
  setGdprAgree(false);
  // Leaving the check on lets checkGdprOn ask again after a refusal.
  setGdprCheckOn(true);
  isGDPROptionBtnOn = false;
}

void GdprManager::goDetailView() { gdpr_openUrl(pages().GDPR_URL_AOS); }

void GdprManager::gdpr_openUrl(const std::string& url) { eng::Application::OpenURL(url); }

void GdprManager::setNoEu() {
  setGdprAgree(false);
  setGdprCheckOn(false);
  isGDPROptionBtnOn = false;
}

std::string GdprManager::getCountry() { return eng::PlayerPrefs::GetString("GDPR_COUNTRY", ""); }

void GdprManager::setCountry(const std::string& code) {
  eng::PlayerPrefs::SetString("GDPR_COUNTRY", code);
  eng::PlayerPrefs::Save();
}

bool GdprManager::getGdprAgree() { return eng::PlayerPrefs::GetInt("GDPR_AGREE", 0) != 0; }
void GdprManager::setGdprAgree(bool on) { StoreInt("GDPR_AGREE", on ? 1 : 0); }
bool GdprManager::getGdprCheckOn() { return eng::PlayerPrefs::GetInt("GDPR_CHECK_ON", 1) != 0; }
void GdprManager::setGdprCheckOn(bool on) { StoreInt("GDPR_CHECK_ON", on ? 1 : 0); }

}  // namespace VZ
