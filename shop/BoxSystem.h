#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/QK/GameHelper/Item.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// The four item tables every reward box and shop pack is drawn from. So far it holds the tables and the
// lookups the profile needs; drawing and opening boxes come later.
class BoxSystem : public eng::Component {
  ENG_COMPONENT(BoxSystem)

 public:
  // One drawn line of a box: "Gold", "AddGold", "AddRuby" or "Turruet" + turret number, and its value.
  using Content = BoxContent;

  // The folders of the item assets, one record per asset, read in name order.
  static constexpr std::string_view kBasicFolder = "BoxItems/Basic";
  static constexpr std::string_view kShopFolder = "BoxItems/Shop";
  static constexpr std::string_view kPvpFolder = "BoxItems/Pvp";
  static constexpr std::string_view kTurretFolder = "BoxItems/Turret";

  static BoxSystem* Instance();

  std::vector<QK::GameHelper::Item> _listBasicItems;
  std::vector<QK::GameHelper::Item> _listShopItems;
  std::vector<QK::GameHelper::Item> _listPvpItems;
  std::vector<QK::GameHelper::Item> _listTurretItems;

  // Registers (a second copy destroys its own object), fills the tables from the item assets and stays
  // across scene changes.
  void Awake() override;
  void OnDestroy() override;

  // Each replaces its table with one record per asset text, in order. A text that is not an item record
  // refuses the whole push (with an error naming it) and leaves the table unchanged.
  bool PUSH_BASIC_ITEM(const std::vector<std::string>& assets) { return Push(_listBasicItems, assets, "basic"); }
  bool PUSH_SHOP_ITEM(const std::vector<std::string>& assets) { return Push(_listShopItems, assets, "shop"); }
  bool PUSH_PVP_ITEM(const std::vector<std::string>& assets) { return Push(_listPvpItems, assets, "PvP"); }
  bool PUSH_TURRET_ITEM(const std::vector<std::string>& assets) { return Push(_listTurretItems, assets, "turret"); }
  // Fills the four tables from the item asset folders; false when any of them could not be read.
  bool LoadFromResources();

  // The `Price` of the first turret record of that grade; 0 when there is none.
  int GetTypeTurretPrice(int type) const;
  // The first turret record whose ItemID equals the name, or null.
  const QK::GameHelper::Item* GetTurretItem(std::string_view name) const;
  // The turret records of a grade, in table order.
  std::vector<QK::GameHelper::Item> GetTypeItems(int gradle) const;

  // The texts of the item assets of a resource folder, in name order.
  static std::vector<std::string> LoadAssets(std::string_view folder);

 private:
  static bool Push(std::vector<QK::GameHelper::Item>& table, const std::vector<std::string>& assets, const char* what);
  static eng::Handle<BoxSystem> _instance;
};
