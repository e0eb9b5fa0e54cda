#pragma once
#include <map>
#include <string>
#include <vector>

namespace VZ {

// Turns the store's outcomes into game state: the price map and the completion of a purchase.
class InappListener {
 public:
  // The store's price texts become the game's price map, replacing the old one.
  void inappPriceInfo(const std::map<std::string, std::string>& prices);
  // A purchase the backend has granted: the game's completion step.
  void purchaseSuccess(const std::string& pid, double priceAmount, const std::string& currency);
  void purchaseFailed();
  void purchaseList(const std::vector<std::string>& pids);
};

}  // namespace VZ
