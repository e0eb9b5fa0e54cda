/*
 * Turns the product JSON into a list that is checked as it is built. Parse is all or nothing: the
 * first bad entry ends it with no table and, when the caller passed an error pointer, a message.
 * Find scans the list in order and also serves Parse as its duplicate check.
 */
#include "server/backend/ProductTable.h"

namespace backend {

std::optional<ProductTable> ProductTable::Parse(const nlohmann::json& j, std::string* error) {
  if (!j.is_object() || !j.contains("products") || !j["products"].is_array()) {
    if (error) *error = "the product table needs an array \"products\"";
    return std::nullopt;
  }
  ProductTable table;
  for (const auto& p : j["products"]) {
    // The order of these tests matters: the type of "RB" is known before its value is read as an
    // integer.
    if (!p.is_object() || !p.contains("ItemId") || !p["ItemId"].is_string() || !p.contains("RB") ||
        !p["RB"].is_number_integer() || p["RB"].get<int64_t>() <= 0) {
      if (error) *error = "a product needs a text \"ItemId\" and a positive whole \"RB\": " + p.dump();
      return std::nullopt;
    }
    Product product;
    product.itemId = p["ItemId"].get<std::string>();
    product.itemClass = p.value("ItemClass", std::string("Consumable"));
    if (product.itemClass != "Consumable" && product.itemClass != "NonConsumable" &&
        product.itemClass != "Subscription") {
      if (error) *error = "product " + product.itemId + " has an unknown ItemClass";
      return std::nullopt;
    }
    product.rubies = p["RB"].get<int64_t>();
    if (table.Find(product.itemId)) {
      if (error) *error = "product " + product.itemId + " is listed twice";
      return std::nullopt;
    }
    table.products_.push_back(product);
  }
  return table;
}

// The pointer leads into the table's own vector, so it is valid only while the table lives
// unchanged.
const ProductTable::Product* ProductTable::Find(const std::string& itemId) const {
  for (const auto& p : products_) {
    if (p.itemId == itemId) return &p;
  }
  return nullptr;
}

}  // namespace backend
