#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/QK/GameHelper/Item.h"
#include "engine/core/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

// The four item tables every reward box and shop pack is drawn from, and the draws that turn a box name
// into content lines. Draws use the shared random source unless a generator is injected (tests seed one).
// A malformed number in a record is a data error: the draw logs it and gives no content.
class BoxSystem : public eng::Component {
  ENG_COMPONENT(BoxSystem)

 public:
  // One drawn line of a box: "Gold", "AddGold", "AddRuby" or "Turruet" + turret number, and its value.
  using Content = BoxContentLine;

  // The folders of the item assets, one record per asset, read in name order.
  static constexpr std::string_view kBasicFolder = "BoxItems/Basic";
  static constexpr std::string_view kShopFolder = "BoxItems/Shop";
  static constexpr std::string_view kPvpFolder = "BoxItems/Pvp";
  static constexpr std::string_view kTurretFolder = "BoxItems/Turret";

  // A candidate of a weighted pick: the running sum of the weights up to and including this one.
  struct RanddomItem {
    float percent = 0;
    QK::GameHelper::Item item;
  };

  static BoxSystem* Instance();

  // The generator the draws use; null returns to the shared random source. Not owned.
  void SetRandom(eng::RandomGenerator* generator) { _random = generator; }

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
  std::vector<QK::GameHelper::Item> GetTypeItems(int gradle) const { return GetTypeItems(gradle, _listTurretItems); }

  // The box of that name: the first basic record whose id contains it, else the first shop record, else
  // the first PvP record. Nothing when no record matches or the drawn records hold a malformed number.
  std::optional<std::vector<Content>> OpenBox(std::string_view name);
  std::optional<std::vector<Content>> OpenBasicBox(int type);
  // Nothing when no shop record has that kind; an empty list for a kind outside 1 to 12.
  std::optional<std::vector<Content>> OpenShopBox(int type);
  // The last PvP record with exactly that id.
  std::optional<std::vector<Content>> OpenPvpBox(std::string_view id);

  // One record picked by weight; null for no candidates or a malformed weight. Fills each `percent`.
  const QK::GameHelper::Item* GetRandomItem(std::vector<RanddomItem>& items);
  // `count` distinct turret ids of the grade drawn by weight; fewer when the grade holds fewer turrets.
  // Nothing on a malformed weight.
  std::optional<std::vector<std::string>> GetPajinkoTurretIds(int gradle, int count);
  // The drawn turrets of a grade paired with the copy numbers, in order.
  std::optional<std::vector<Content>> CheckTurretContent(int gradle, int count, const std::vector<int>& values);
  // The line (key, integer value) when the map holds the key. Throws DataError on a value that is no integer.
  static std::optional<Content> GetContent(std::string_view key, const QK::GameHelper::TextMap& data);

  const QK::GameHelper::Item* GetBasicBox(int type) const;
  const QK::GameHelper::Item* GetShopPack(int type) const;
  const QK::GameHelper::Item* GetPvpBox(int type);
  // The first shop record whose id contains the id.
  const QK::GameHelper::Item* GetLimitBoxItem(std::string_view id) const;
  // The records of a table whose ItemType equals the type, in table order.
  static std::vector<QK::GameHelper::Item> GetTypeItems(int type, const std::vector<QK::GameHelper::Item>& table);

  // The box's localised name: the first record (basic, shop, PvP, turret) whose id contains the name and
  // that has a "TextKey"; empty without one.
  std::string GetLocalizeText(std::string_view name) const;
  // The box's icon: the first record whose id contains the name, its IconPath without ".png" and without
  // its first character.
  eng::SpritePtr GetSprite(std::string_view name) const;
  // The resource path GetSprite loads; empty when no record matches.
  std::string GetSpritePath(std::string_view name) const;

  void log(const std::vector<Content>& contents) const;

  // A record's number that does not parse.
  struct DataError {
    std::string what;
  };

  // The texts of the item assets of a resource folder, in name order.
  static std::vector<std::string> LoadAssets(std::string_view folder);

 private:
  static bool Push(std::vector<QK::GameHelper::Item>& table, const std::vector<std::string>& assets, const char* what);
  eng::RandomGenerator& rng() { return _random ? *_random : eng::Random::gen(); }
  void Shuffle(std::vector<QK::GameHelper::Item>& items);
  void Shuffle(std::vector<RanddomItem>& items);
  std::vector<Content> BasicLines(int type);
  std::vector<Content> RecordLines(const QK::GameHelper::Item& record);
  void AppendGrade(std::vector<Content>& out, int gradle, const QK::GameHelper::TextMap& data);
  static void AppendMoney(std::vector<Content>& out, const QK::GameHelper::TextMap& data);
  static void AppendNamed(std::vector<Content>& out, const char* turret, const char* key,
                          const QK::GameHelper::TextMap& data);
  std::vector<std::string> DrawTurretIds(int gradle, int count);
  const QK::GameHelper::Item* PickByWeight(std::vector<RanddomItem>& items);

  eng::RandomGenerator* _random = nullptr;
  static eng::Handle<BoxSystem> _instance;
};
