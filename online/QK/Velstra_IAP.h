#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/platform/Store.h"
#include "online/VZ/InappListener.h"

namespace QK {

// The purchase manager, kept across scenes and the store's listener. The products come from the backend's
// catalogue at every sign-in. A completed purchase is granted by the backend against the store's signed receipt;
// only after the backend's answer is it completed in the game and confirmed to the store, so a purchase cut short
// on the way stays pending and comes again at the next start (the backend credits a transaction once).
class Velstra_IAP : public eng::Component {
  ENG_COMPONENT(Velstra_IAP)

 public:
  struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
  };
  enum class BuyStatus { Started, NotInitialized, UnknownPack };

  static Velstra_IAP* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Fetches the catalogue, registers its products and initialises the store.
  void init();
  void ReceiveAPItems();
  void InitializePurchasing();
  bool IsInitialized() const;

  // Pack 0 to 5 of the ruby shop.
  BuyStatus purchase(int index);
  BuyStatus purchase(const std::string& pid);
  BuyStatus BuyProductID(const std::string& productId);
  void restore();
  void RestorePurchases();
  void disconnect() {}

  void OnInitializeFailed(const std::string& reason);
  void ProcessPurchase(const eng::Store::Purchase& purchase);
  void OnPurchaseFailed(const std::string& product, const std::string& reason);
  void OnInitialized(const std::map<std::string, std::string>& prices);

  // The notice a refused purchase shows the player (the shop page shows it; a log line without one).
  std::function<void(const std::string& text)> showNotice;
  // A purchase the backend has granted and the game has completed (the shop shows what was bought).
  std::function<void(const std::string& pid)> purchaseGranted;

  const std::vector<CatalogItem>* Catalog() const { return hasCatalog_ ? &catalog_ : nullptr; }
  const std::vector<std::pair<std::string, eng::Store::ProductKind>>& registered() const { return registered_; }

 private:
  std::vector<CatalogItem> catalog_;
  bool hasCatalog_ = false;
  bool storeReady_ = false;
  std::vector<std::pair<std::string, eng::Store::ProductKind>> registered_;
  // Transactions sent to the backend and not yet answered: a repeated delivery waits for that answer.
  std::set<std::string> granting_;
  VZ::InappListener _callback;
  static eng::Handle<Velstra_IAP> _instance;
};

}  // namespace QK
