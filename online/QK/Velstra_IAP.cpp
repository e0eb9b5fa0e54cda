/*
 * Sells the products of the backend's catalogue through the platform store and has the backend
 * grant completed purchases. init fetches the catalogue, InitializePurchasing registers its
 * products, and the store's answer in OnInitialized opens the way for buying. The store reports
 * purchases through the listener to ProcessPurchase, which sends the receipt to the backend and
 * confirms the transaction once the answer is final. The asynchronous callbacks hold a handle and
 * touch the manager only while it still exists.
 */
#include "online/QK/Velstra_IAP.h"

#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "online/BackendClient.h"

namespace QK {

eng::Handle<Velstra_IAP> Velstra_IAP::_instance;

// Does not search the scene: a manager placed there counts only once its Awake has registered it;
// otherwise a new object is created.
Velstra_IAP* Velstra_IAP::Instance() {
  if (Velstra_IAP* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("Velstra_IAP")->AddComponent<Velstra_IAP>();
  _instance = m;
  return m;
}

void Velstra_IAP::Awake() {
  // The first manager wins. A later one destroys its whole game object, not just the component,
  // and leaves _instance alone.
  if (Velstra_IAP* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  // Only a root object is marked here; under a parent, the manager's lifetime follows that parent.
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void Velstra_IAP::OnDestroy() {
  // A duplicate that is being destroyed must not clear the registration of the surviving manager.
  if (_instance.get() == this) _instance = nullptr;
}

void Velstra_IAP::init() { ReceiveAPItems(); }

void Velstra_IAP::ReceiveAPItems() {
  eng::Handle<Velstra_IAP> self(this);
  BackendClient::Get().Call(
      backend::api::kListProducts, nlohmann::json::object(),
      [self](const nlohmann::json& reply) {
        Velstra_IAP* me = self.get();
        if (!me) return;
        auto it = reply.find("products");
        if (it == reply.end() || !it->is_array()) {
          eng::Log::Error("Velstra_IAP : the catalogue answer has no product list");
          return;
        }
        std::vector<CatalogItem> items;
        for (const auto& p : *it) {
          // One entry without a text id is skipped and the rest still load. A missing kind becomes
          // an empty class, which stays in the catalogue but is never registered with the store.
          if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
          std::string kind = p.contains("kind") && p["kind"].is_string() ? p["kind"].get<std::string>() : "";
          items.push_back({p["id"].get<std::string>(), kind});
        }
        // Replaced as a whole, and before InitializePurchasing, which reads it. A failed fetch
        // leaves the previous catalogue in place.
        me->catalog_ = std::move(items);
        me->hasCatalog_ = true;
        me->InitializePurchasing();
      },
      [](const BackendError& e) {
        if (eng::Engine::Get().quitRequested())
          eng::Log::Info("Velstra_IAP : the catalogue was not read: the game is closing");
        else
          eng::Log::Error("Velstra_IAP : the catalogue cannot be read: {0}", e.Report());
      });
}

void Velstra_IAP::InitializePurchasing() {
  using Kind = eng::Store::ProductKind;
  registered_.clear();
  // By class, in this order; any other class (compared exactly) is not sold.
  const std::pair<const char*, Kind> kClasses[] = {
      {"Consumable", Kind::Consumable}, {"NonConsumable", Kind::NonConsumable}, {"Subscription", Kind::Subscription}};
  // Class order comes first, catalogue order second: a Subscription A followed by Consumables B
  // and C is registered as B, C, A.
  for (const auto& [name, kind] : kClasses) {
    for (const CatalogItem& item : catalog_) {
      if (item.ItemClass == name) registered_.emplace_back(item.ItemId, kind);
    }
  }
  eng::Handle<Velstra_IAP> self(this);
  eng::Store::Listener l;
  l.initialized = [self](const std::map<std::string, std::string>& prices) {
    if (Velstra_IAP* me = self.get()) me->OnInitialized(prices);
  };
  l.initializeFailed = [self](const std::string& reason) {
    if (Velstra_IAP* me = self.get()) me->OnInitializeFailed(reason);
  };
  l.processPurchase = [self](const eng::Store::Purchase& p) {
    if (Velstra_IAP* me = self.get()) me->ProcessPurchase(p);
  };
  l.purchaseFailed = [self](const std::string& product, const std::string& reason) {
    if (Velstra_IAP* me = self.get()) me->OnPurchaseFailed(product, reason);
  };
  eng::Store::Get().Initialize(registered_, std::move(l));
}

// storeReady_ and hasCatalog_ stay true once set, so the store is also asked for its present
// state.
bool Velstra_IAP::IsInitialized() const { return storeReady_ && hasCatalog_ && eng::Store::Get().initialized(); }

Velstra_IAP::BuyStatus Velstra_IAP::purchase(int index) {
  const auto& pids = VZ::ConstantData::INAPP_PIDS;
  if (index < 0 || static_cast<size_t>(index) >= pids.size()) {
    eng::Log::Error("Velstra_IAP : there is no ruby pack {0}", index);
    return BuyStatus::UnknownPack;
  }
  return BuyProductID(std::string(pids[static_cast<size_t>(index)]));
}

Velstra_IAP::BuyStatus Velstra_IAP::purchase(const std::string& pid) { return BuyProductID(pid); }

Velstra_IAP::BuyStatus Velstra_IAP::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    eng::Log::Error("IAP Service is not initialized!");
    if (showNotice) showNotice("IAP Service is not initialized!");
    return BuyStatus::NotInitialized;
  }
  if (!eng::Store::Get().Buy(productId)) {
    OnPurchaseFailed(productId, "ProductUnavailable");
    return BuyStatus::UnknownPack;
  }
  // Started says only that the store took the request; the outcome arrives later through the
  // listener.
  return BuyStatus::Started;
}

void Velstra_IAP::restore() { RestorePurchases(); }

void Velstra_IAP::RestorePurchases() {
  eng::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {0}", "LinuxPlayer");
}

void Velstra_IAP::OnInitialized(const std::map<std::string, std::string>& prices) {
  storeReady_ = true;
  std::map<std::string, std::string> map;
  // Only ids found in both the catalogue and the store's answer get a price, so the listener's map
  // may be smaller than the catalogue.
  for (const CatalogItem& item : catalog_) {
    if (auto it = prices.find(item.ItemId); it != prices.end()) map[item.ItemId] = it->second;
  }
  _callback.inappPriceInfo(map);
}

void Velstra_IAP::OnInitializeFailed(const std::string& reason) {
  eng::Log::Error("OnInitializeFailed InitializationFailureReason:{0}", reason);
}

void Velstra_IAP::OnPurchaseFailed(const std::string& product, const std::string& reason) {
  eng::Log::Info("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product, reason);
}

void Velstra_IAP::ProcessPurchase(const eng::Store::Purchase& purchase) {
  // The insert fails while the same transaction is waiting: T1 delivered twice in a row makes one
  // backend call. Either answer removes the id, so a later delivery is sent again.
  if (!granting_.insert(purchase.transaction).second) return;
  eng::Handle<Velstra_IAP> self(this);
  // Copied because the answer comes after this call has returned, when the purchase reference may
  // no longer be valid.
  const std::string tx = purchase.transaction, pid = purchase.product;
  BackendClient::Get().Call(
      backend::api::kGrantPurchase, nlohmann::json{{"receipt", purchase.receipt}},
      [self, tx, pid](const nlohmann::json&) {
        Velstra_IAP* me = self.get();
        // With the manager gone the game cannot complete the purchase, so the transaction is left
        // unconfirmed.
        if (!me) return;
        me->granting_.erase(tx);
        // Granted now or earlier: the rubies are on the backend either way.
        me->_callback.purchaseSuccess(pid, 0, "");
        // Confirmed after purchaseSuccess: a stop between the two leaves the transaction pending,
        // not confirmed without having been completed in the game.
        eng::Store::Get().ConfirmPendingPurchase(tx);
        if (me->purchaseGranted) me->purchaseGranted(pid);
      },
      [self, tx, pid](const BackendError& e) {
        Velstra_IAP* me = self.get();
        if (me) me->granting_.erase(tx);
        using backend::ErrorCode;
        // These codes are final answers. Any other failure, such as a lost connection, may succeed
        // later and must not be confirmed, or the store would stop delivering a paid purchase that
        // was never granted.
        const bool refused = e.code == static_cast<int>(ErrorCode::kForbidden) ||
                             e.code == static_cast<int>(ErrorCode::kProductNotFound) ||
                             e.code == static_cast<int>(ErrorCode::kConflict) ||
                             e.code == static_cast<int>(ErrorCode::kInvalidRequest);
        if (refused) {
          // The backend will never grant this receipt; keeping it would only send it again at every start.
          eng::Log::Error("Velstra_IAP : the backend refused the purchase of {0} ({1}): {2}", pid, tx, e.Report());
          // Needs no manager, so a refused transaction is closed even after the component is
          // destroyed.
          eng::Store::Get().ConfirmPendingPurchase(tx);
        } else {
          eng::Log::Warning("Velstra_IAP : the purchase of {0} is kept for the next start: {1}", pid, e.Report());
        }
      });
}

}  // namespace QK
