#pragma once
// The app store stand-in. Products are registered by kind and the store answers its initialisation on the main
// thread in a later frame with the price text of every product it knows. A purchase ends in the player's answer:
// in tests a scripted outcome, in the window whatever `askPlayer` (the confirm panel) reports. A confirmed purchase
// gets a transaction id and a receipt signed with the store key (a key file, never a literal) and stays pending,
// kept in the data folder, until the game confirms it; every pending purchase is delivered again when the store
// initialises the next time.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Store {
 public:
  enum class ProductKind { Consumable, NonConsumable, Subscription };
  enum class Outcome { Confirm, Cancel, Fail };
  struct Purchase {
    std::string transaction;
    std::string product;
    nlohmann::json receipt;
  };
  struct Listener {
    // Product id -> localised price text, for the registered products the store knows.
    std::function<void(const std::map<std::string, std::string>& prices)> initialized;
    std::function<void(const std::string& reason)> initializeFailed;
    // A completed purchase, new or pending from before; the game confirms it once the purchase is settled.
    std::function<void(const Purchase& purchase)> processPurchase;
    std::function<void(const std::string& product, const std::string& reason)> purchaseFailed;
  };

  static Store& Get();

  // The localised price text of each product the store sells; a product without one is unknown to the store.
  void SetPrices(std::map<std::string, std::string> prices) { prices_ = std::move(prices); }
  // The file of the store key that receipts are signed with (the backend checks them with the same file).
  void SetKeyFile(std::filesystem::path file) {
    keyFile_ = std::move(file);
    key_.clear();
  }
  // Initialisation fails with this reason when it is not empty.
  std::string initFailure;
  // Tests: the outcomes of the next purchases, oldest first. When none is scripted the store asks the player.
  std::deque<Outcome> script;
  // The window's confirm panel: shows the product and reports the player's choice once.
  std::function<void(const std::string& product, std::function<void(Outcome)> choose)> askPlayer;
  // Tests: each completed purchase is delivered this many more times (a store that repeats itself).
  int extraDeliveries = 0;

  void Initialize(const std::vector<std::pair<std::string, ProductKind>>& products, Listener listener);
  bool initialized() const { return initialized_; }
  // Starts a purchase; false (nothing started) when the store is not initialised or the product is unknown.
  bool Buy(const std::string& product);
  // The purchase is settled: it is no longer pending and is never delivered again.
  void ConfirmPendingPurchase(const std::string& transaction);
  const std::vector<Purchase>& pending() const { return pending_; }
  int purchasesStarted() const { return started_; }

  // Forgets the in-memory state (not the pending file): what a new start of the program sees.
  void Reset();

 private:
  Store() = default;
  void Complete(const std::string& product);
  void Deliver(const Purchase& purchase);
  void LoadPending();
  void SavePending() const;
  static std::string PendingFile();

  std::map<std::string, std::string> prices_;
  std::map<std::string, ProductKind> registered_;
  std::filesystem::path keyFile_;
  std::string key_;
  Listener listener_;
  std::vector<Purchase> pending_;
  bool initialized_ = false;
  bool busy_ = false;
  int started_ = 0;
  int generation_ = 0;
};

}  // namespace eng
