/*
 * Walks a purchase from request to settlement. Initialize opens the store, Buy obtains an outcome,
 * and Complete signs a confirmed purchase, saves it as pending and hands it to the listener, until
 * ConfirmPendingPurchase removes it. The pending file is the reference: pending_ is read again
 * from it before each change. Posted tasks carry the generation_ of their making, so they do
 * nothing after a Reset.
 */
#include "engine/platform/Store.h"

#include <sodium.h>

#include <ctime>

#include "engine/app/MainThread.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/StoreReceipt.h"
#include "engine/prefs/DataDir.h"

namespace eng {

Store& Store::Get() {
  static Store store;
  return store;
}

std::string Store::PendingFile() { return DataDir::File("store-pending.json"); }

void Store::Reset() {
  ++generation_;
  prices_.clear();
  registered_.clear();
  keyFile_.clear();
  key_.clear();
  listener_ = {};
  pending_.clear();
  initialized_ = busy_ = false;
  started_ = 0;
  initFailure.clear();
  script.clear();
  askPlayer = nullptr;
  extraDeliveries = 0;
}

void Store::Initialize(const std::vector<std::pair<std::string, ProductKind>>& products, Listener listener) {
  registered_.clear();
  // A product id listed twice keeps its first kind, since emplace does not overwrite.
  for (const auto& [id, kind] : products) registered_.emplace(id, kind);
  listener_ = std::move(listener);
  const int gen = generation_;
  MainThread::Post([this, gen] {
    if (gen != generation_) return;
    // Read when the task runs, so a reason set after the call to Initialize still takes effect.
    if (!initFailure.empty()) {
      if (listener_.initializeFailed) listener_.initializeFailed(initFailure);
      return;
    }
    initialized_ = true;
    std::map<std::string, std::string> known;
    // Registered products without a price are left out, and Buy refuses them as well.
    for (const auto& [id, kind] : registered_) {
      if (auto it = prices_.find(id); it != prices_.end()) known.emplace(id, it->second);
    }
    if (listener_.initialized) listener_.initialized(known);
    // What was bought but never settled, in this run or an earlier one, comes again.
    LoadPending();
    for (const Purchase& p : pending_) Deliver(p);
  });
}

bool Store::Buy(const std::string& product) {
  if (!initialized_ || !registered_.count(product) || !prices_.count(product)) return false;
  // Counted before the busy check, so a purchase turned away as already pending counts too.
  ++started_;
  const int gen = generation_;
  // The answer is posted even when it is known at once, so the listener hears it after Buy has
  // returned. busy_ is cleared first, which lets the listener start another purchase.
  auto choose = [this, gen, product](Outcome outcome) {
    MainThread::Post([this, gen, product, outcome] {
      if (gen != generation_) return;
      busy_ = false;
      if (outcome == Outcome::Confirm) {
        Complete(product);
      } else if (listener_.purchaseFailed) {
        listener_.purchaseFailed(product, outcome == Outcome::Cancel ? "UserCancelled" : "PaymentDeclined");
      }
    });
  };
  if (busy_) {
    MainThread::Post([this, gen, product] {
      if (gen == generation_ && listener_.purchaseFailed) listener_.purchaseFailed(product, "ExistingPurchasePending");
    });
    // True because an answer will follow; busy_ still belongs to the purchase already open.
    return true;
  }
  busy_ = true;
  if (!script.empty()) {
    Outcome o = script.front();
    script.pop_front();
    choose(o);
  } else if (askPlayer) {
    askPlayer(product, choose);
  } else {
    Log::Warning("Store: nobody can confirm the purchase of {0}", product);
    choose(Outcome::Fail);
  }
  return true;
}

void Store::Complete(const std::string& product) {
  std::string why;
  // The key is read at the first confirmed purchase and kept until SetKeyFile or Reset clears it.
  if (key_.empty() && !keyFile_.empty()) {
    if (auto key = StoreReceipt::LoadOrCreateKey(keyFile_, &why)) key_ = *key;
  }
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  StoreReceipt r{std::string("tx-") + hex, product, static_cast<int64_t>(std::time(nullptr))};
  // Without a key, or when Sign refuses the fields, nothing becomes pending and the listener hears
  // a failure instead.
  auto receipt = key_.empty() ? std::nullopt : StoreReceipt::Sign(r, key_);
  if (!receipt) {
    Log::Error("Store: the purchase of {0} cannot be signed: {1}", product, why.empty() ? "no store key" : why);
    if (listener_.purchaseFailed) listener_.purchaseFailed(product, "PurchasingUnavailable");
    return;
  }
  Purchase p{r.transaction, product, *receipt};
  // Kept before it is delivered: a crash from here on delivers it again at the next start.
  LoadPending();
  // Added to the list just read from the file: SavePending rewrites the whole file, so entries
  // from earlier runs would otherwise be lost.
  pending_.push_back(p);
  SavePending();
  Deliver(p);
  // With extraDeliveries 2 the listener gets the purchase three times, the repeats even if it was
  // confirmed after the first.
  for (int i = 0; i < extraDeliveries; ++i) {
    const int gen = generation_;
    MainThread::Post([this, gen, p] {
      if (gen == generation_) Deliver(p);
    });
  }
}

void Store::Deliver(const Purchase& purchase) {
  if (listener_.processPurchase) listener_.processPurchase(purchase);
}

void Store::ConfirmPendingPurchase(const std::string& transaction) {
  LoadPending();
  auto before = pending_.size();
  std::erase_if(pending_, [&](const Purchase& p) { return p.transaction == transaction; });
  // An unknown or already settled transaction removes nothing, and the file is left as it is.
  if (pending_.size() != before) SavePending();
}

// A missing file means an empty list. An unreadable one is moved aside and also gives an empty
// list, so the next save starts a new file.
void Store::LoadPending() {
  std::string text, why;
  pending_.clear();
  auto found = AtomicFile::Load(PendingFile(), text, &why);
  if (found == AtomicFile::Found::kMissing) return;
  nlohmann::json doc = ParseJsonOrDiscarded(text);
  if (found == AtomicFile::Found::kUnreadable || !doc.is_array()) {
    Log::Error("Store: the pending purchases cannot be read; kept aside as {0}", AtomicFile::KeepAside(PendingFile()));
    return;
  }
  for (const auto& e : doc) {
    if (!e.is_object() || !e.contains("receipt")) continue;
    Purchase p{e.value("transaction", ""), e.value("product", ""), e["receipt"]};
    if (!p.transaction.empty() && !p.product.empty()) pending_.push_back(std::move(p));
  }
}

void Store::SavePending() const {
  nlohmann::json doc = nlohmann::json::array();
  for (const Purchase& p : pending_) {
    doc.push_back({{"transaction", p.transaction}, {"product", p.product}, {"receipt", p.receipt}});
  }
  if (!AtomicFile::Write(PendingFile(), doc.dump(), true)) Log::Error("Store: the pending purchases cannot be saved");
}

}  // namespace eng
