#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace VZ {

// Constants of the service library: scene names, stored keys and store product ids.
class ConstantData {
 public:
  // The store package name and the game's number in the cross-promotion catalogue are
  // settings: TD_PACKAGE_NAME and TD_GAME_ID, read once.
  static const std::string& PACKAGE_NAME();
  static const std::string& GAME_ID();
  // The address of an app's page in the store, "{0}" standing for its package name: the setting
  // TD_STORE_PAGE, read once.
  static const std::string& STORE_PAGE();
  // That address for a package; the game's own when the package is empty.
  static std::string StorePageOf(const std::string& package);

  // The six ruby products, in this order.
  static constexpr std::array<std::string_view, 6> INAPP_PIDS = {"pqm_ruby_3000",  "pqm_ruby_5000",  "pqm_ruby_10000",
                                                                 "pqm_ruby_30000", "pqm_ruby_50000", "pqm_ruby_100000"};
  static const std::vector<std::string>& INAPP_PIDS_NO_CUNSUME();

  static constexpr std::string_view SCENE_AGREE = "AgreeScene";
  static constexpr std::string_view SCENE_GDPR = "GdprScene";
  static constexpr std::string_view SCENE_MORE = "MoreScene";
  static constexpr std::string_view KEY_AGREE = "ZKX_AGREE_INFO";
  static constexpr std::string_view KEY_FIRST_OPEN = "ZKX_FIRST_OPEN";
  static constexpr std::string_view KEY_UUID = "ZKX_UUID";
};

}  // namespace VZ
