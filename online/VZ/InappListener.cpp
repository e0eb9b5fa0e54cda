/*
 * Passes the store's results on to GameManager, which keeps the prices and completes the purchase;
 * without a game manager both are only logged.
 */
#include "online/VZ/InappListener.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"

namespace VZ {

void InappListener::inappPriceInfo(const std::map<std::string, std::string>& prices) {
  if (GameManager* gm = GameManager::Instance()) {
    gm->dicInappPrice = prices;
  } else {
    eng::Log::Warning("InappListener : no game manager; the store's prices are not kept");
  }
}

void InappListener::purchaseSuccess(const std::string& pid, double, const std::string&) {
  eng::Log::Info("purchaseConsumed : {0}", pid);
  if (GameManager* gm = GameManager::Instance()) {
    gm->CompleteInapp(pid);
  } else {
    eng::Log::Warning("InappListener : no game manager; the purchase of {0} is not completed", pid);
  }
}

// A failed purchase changes no game state here; it leaves just a log line.
void InappListener::purchaseFailed() { eng::Log::Info("inappConsumeFailed"); }

void InappListener::purchaseList(const std::vector<std::string>&) {}

}  // namespace VZ
