/*
 * Holds the shop's bindable hooks in one shared object and supplies a fallback for each of the
 * three wrapped here, so widgets can call them before they are bound.
 */
#include "shop/ShopLinks.h"

#include "core/LocalizingManager.h"
#include "engine/core/Log.h"

ShopLinks& ShopLinks::Get() {
  static ShopLinks links;
  return links;
}

std::chrono::sys_seconds ShopLinks::Now() {
  if (auto& f = Get().serverNow) return f();
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string ShopLinks::BackendText(int id) {
  // An unbound hook gives an empty text.
  if (auto& f = Get().backendText) return f(id);
  return {};
}

void ShopLinks::NotForSale() {
  LocalizingManager* m = LocalizingManager::Instance();
  // Without a localizing manager the notice is sent with an empty text.
  std::string text = m ? m->GetValue("Shop_NotForSale") : std::string();
  if (auto& f = Get().notice)
    f(text);
  else
    eng::Log::Warning("{0}", text);
}
