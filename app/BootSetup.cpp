#include "app/BootSetup.h"

#include "core/LoadingUi.h"
#include "engine/app/CommandLine.h"
#include "engine/net/HttpClient.h"
#include "online/VZ/PhotonManager.h"
#include "shop/ShopBootBinding.h"
#include "shop/VZ/MoreManager.h"

void BootSetup::Declare(eng::CommandLine& cl) {
  cl.Value("more-server", "URL", "fetch the cross-promotion catalogue from URL (default: no cross-promotion)");
}

bool BootSetup::Start(const eng::CommandLine& cl, std::string& error) {
  if (auto url = cl.Get("more-server")) {
    std::string origin, path;
    if (!eng::HttpClient::SplitUrl(*url, origin, path)) {
      error = "--more-server needs an http or https address, not '" + *url + "'";
      return false;
    }
    VZ::MoreManager::settings().server = *url;
  }
  BindShopToBoot();
  LoadingUi::links().continueConnect = [] { VZ::PhotonManager::Instance()->continueConnect(); };
  return true;
}
