#pragma once
// The receipt of a completed store purchase: the app store stand-in signs one for every purchase it completes, and
// the backend grants a purchase only against a receipt whose signature it can verify. Both ends hold the same store
// key, which is a setting (a key file or the server's environment), never a literal.
//
// Wire form, a JSON object:
//   {"transaction": text, "product": text, "purchasedAt": Unix seconds, "signature": 64 hex digits}
// The signature is HMAC-SHA256, keyed with the store key, over the UTF-8 text
//   "td-receipt-1\n" + transaction + "\n" + product + "\n" + decimal purchasedAt
// The transaction and product are 1 to 128 bytes without control characters, so the lines cannot run together.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

struct StoreReceipt {
  std::string transaction;
  std::string product;
  int64_t purchasedAt = 0;

  // A store key shorter than this is refused by Sign, Verify and the server's start-up.
  static constexpr size_t kMinKeyBytes = 32;

  // The signed wire form; none when a field or the key is out of bounds.
  static std::optional<nlohmann::json> Sign(const StoreReceipt& receipt, const std::string& key);
  // The receipt when it is well formed and signed with `key`; otherwise none, with the reason in `error`.
  static std::optional<StoreReceipt> Verify(const nlohmann::json& wire, const std::string& key,
                                            std::string* error = nullptr);

  // The store key kept in a key file (64 hex digits): made with a random key when the file is missing. A file
  // that is present but unusable is never written over: none, with the reason in `error`.
  static std::optional<std::string> LoadOrCreateKey(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace eng
