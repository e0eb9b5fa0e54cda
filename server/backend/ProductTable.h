#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// The store products the backend knows: the catalogue the client registers with the store, and the paid rubies
// ("RB") that a granted purchase of each credits.
class ProductTable {
 public:
  struct Product {
    std::string itemId;
    std::string itemClass;  // "Consumable", "NonConsumable" or "Subscription"
    int64_t rubies = 0;
  };

  // {"products": [{"ItemId": text, "ItemClass": text, "RB": n}]}
  static std::optional<ProductTable> Parse(const nlohmann::json& j, std::string* error);

  const Product* Find(const std::string& itemId) const;
  const std::vector<Product>& products() const { return products_; }

 private:
  std::vector<Product> products_;
};

}  // namespace backend
