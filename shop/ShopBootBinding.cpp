/*
 * Fills the start-up services with small forwarding functions. Each looks up its manager when it
 * is called, not when it is bound, so binding does not touch the managers.
 */
#include "shop/ShopBootBinding.h"

#include "core/Initialize.h"
#include "shop/VZ/AdmobManager.h"
#include "shop/VZ/GdprManager.h"
#include "shop/VZ/MoreManager.h"
#include "shop/VZ/SupportTools.h"

void BindShopToBoot() {
  Initialize::Services& s = Initialize::services();
  s.languageCode = [] { return VZ::SupportTools::getLanguageCode(); };
  s.isKorLan = [] { return VZ::SupportTools::isKorLan(); };
  s.moreInit = [] { VZ::MoreManager::Instance()->Init(); };
  // The boot routing reads the manager's flags a second later, not the answer.
  s.gdprCheck = [] { VZ::GdprManager::Instance()->checkGdprOn(); };
  s.admobInit = [] { VZ::AdmobManager::Instance()->initAdmob(); };
  // Either flag alone is enough to report the consent step as still due.
  s.gdprDue = [] {
    VZ::GdprManager* g = VZ::GdprManager::Instance();
    return g->isGdprIpChecking || g->isGdprPopOn;
  };
  s.isMoreViewOk = [] { return VZ::MoreManager::Instance()->isMoreViewOk(); };
}
