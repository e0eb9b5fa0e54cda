#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace VZ {

// The consent manager: it reads the phone's network country at start-up and decides whether the
// consent scene is due, and keeps the stored answers ("GDPR_AGREE", "GDPR_CHECK_ON", "GDPR_COUNTRY").
class GdprManager : public eng::Component {
  ENG_COMPONENT(GdprManager)

 public:
  // The countries that ask for consent: the European Union, the United Kingdom, Iceland,
  // Liechtenstein and Norway.
  static constexpr std::array<std::string_view, 31> eu_country = {
      "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
      "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO"};

  // The pages the first-run gates link to (settings; the maker's legal and consent pages).
  struct Pages {
    std::string termsOfUse = "https://legal.example.invalid/terms";
    std::string privacy = "https://legal.example.invalid/privacy";
    std::string GDPR_URL_AOS = "https://consent.example.invalid/android";
    std::string GDPR_URL_IOS = "https://consent.example.invalid/ios";
  };
  static Pages& pages();

  bool isEu = false;
  bool isNoCountryCode = false;
  bool isGDPROptionBtnOn = false;
  bool isGdprPopOn = false;
  // A country lookup by network address is running (nothing starts one in this game).
  bool isGdprIpChecking = false;

  // The one manager: the known one, else a new object "GdprManager" kept across scenes, set up at once.
  static GdprManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Reads the country and the stored answers.
  void Init();
  // Whether the consent scene is due; settles "does not apply" for good when the country is unknown or
  // not European.
  bool checkGdprOn();
  void setAgree();
  void setDisAgree();
  void setNoEu();
  // Opens the consent description page.
  void goDetailView();
  void gdpr_openUrl(const std::string& url);
  bool IsEuCountry() const;

  static std::string getCountry();
  static void setCountry(const std::string& code);
  static bool getGdprAgree();
  static void setGdprAgree(bool on);
  static bool getGdprCheckOn();
  static void setGdprCheckOn(bool on);

 private:
  static eng::Handle<GdprManager> _instance;
};

}  // namespace VZ
