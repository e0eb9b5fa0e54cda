/*
 * Reads the start-up scene's two options into the settings of the shop's services, then binds
 * those services, the layouts and the loading screen's reconnect link. Both settings are cleared
 * first and filled only from options that pass their check. A rejected value returns false before
 * anything is bound.
 */
#include "app/BootSetup.h"

#include <cctype>

#include "core/LoadingUi.h"
#include "engine/app/CommandLine.h"
#include "engine/net/HttpClient.h"
#include "online/VZ/PhotonManager.h"
#include "shop/ConsentLayouts.h"
#include "shop/MoreLayouts.h"
#include "shop/ShopBootBinding.h"
#include "shop/VZ/MoreManager.h"
#include "shop/VZ/SupportTools.h"

void BootSetup::Declare(eng::CommandLine& cl) {
  cl.Value("country", "CODE", "the phone's network country, two letters such as DE (default: the locale's)");
  cl.Value("more-server", "URL", "fetch the cross-promotion catalogue from URL (default: no cross-promotion)");
}

bool BootSetup::Start(const eng::CommandLine& cl, std::string& error) {
  VZ::SupportTools::networkCountry().clear();
  VZ::MoreManager::settings().server.clear();
  if (auto c = cl.Get("country")) {
    // The cast to unsigned char keeps isalpha defined for bytes above 127. "D1" and "DEU" both
    // fail here, while "de" passes and is stored in lower case as typed.
    bool letters = c->size() == 2 && std::isalpha(static_cast<unsigned char>((*c)[0])) &&
                   std::isalpha(static_cast<unsigned char>((*c)[1]));
    if (!letters) {
      error = "--country needs a two-letter country code such as DE, not '" + *c + "'";
      return false;
    }
    VZ::SupportTools::networkCountry() = *c;
  }
  if (auto url = cl.Get("more-server")) {
    std::string origin, path;
    if (!eng::HttpClient::SplitUrl(*url, origin, path)) {
      error = "--more-server needs an http or https address, not '" + *url + "'";
      return false;
    }
    VZ::MoreManager::settings().server = *url;
  }
  BindShopToBoot();
  RegisterConsentLayouts();
  RegisterMoreLayouts();
  LoadingUi::links().continueConnect = [] { VZ::PhotonManager::Instance()->continueConnect(); };
  return true;
}
