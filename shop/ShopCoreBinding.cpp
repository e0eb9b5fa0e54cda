/*
 * Connects the core's price and locale hooks to the shop. The box system is looked up on each
 * call, so the price hook follows whichever instance exists then.
 */
#include "shop/ShopCoreBinding.h"

#include "core/CoreOnlineLink.h"
#include "engine/core/Log.h"
#include "shop/BoxSystem.h"
#include "shop/VZ/SupportTools.h"

void BindShopToCore() {
  auto& link = CoreOnlineLink::Get();
  link.turretPrice = [](int grade) {
    BoxSystem* boxes = BoxSystem::Instance();
    if (!boxes) {
      eng::Log::Warning("BoxSystem : no box system exists; a surplus copy pays nothing");
      // Zero lets the caller carry on without a price when no box system exists.
      return 0;
    }
    return boxes->GetTypeTurretPrice(grade);
  };
  link.languageCode = [] { return VZ::SupportTools::getLanguageCode(); };
  link.nationalCode = [] { return VZ::SupportTools::getNationalCode(); };
}
