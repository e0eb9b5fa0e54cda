#include "shop/BoxSystem.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

eng::Handle<BoxSystem> BoxSystem::_instance;

BoxSystem* BoxSystem::Instance() { return _instance.get(); }

void BoxSystem::Awake() {
  if (BoxSystem* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  LoadFromResources();
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void BoxSystem::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

std::vector<std::string> BoxSystem::LoadAssets(std::string_view folder) {
  std::vector<std::string> texts;
  for (const std::string& path : eng::Resources::ListFolder(folder)) {
    if (auto text = eng::Resources::LoadText(path)) {
      texts.push_back(std::move(*text));
    } else {
      eng::Log::Error("BoxSystem : the item asset {0} cannot be read", path);
    }
  }
  return texts;
}

bool BoxSystem::Push(std::vector<QK::GameHelper::Item>& table, const std::vector<std::string>& assets,
                     const char* what) {
  std::vector<QK::GameHelper::Item> items;
  for (size_t i = 0; i < assets.size(); ++i) {
    QK::GameHelper::Item item;
    if (!item.FromJson(assets[i])) {
      eng::Log::Error("BoxSystem : item {0} of the {1} table is not an item record; the table is unchanged",
                      static_cast<int>(i + 1), what);
      return false;
    }
    items.push_back(std::move(item));
  }
  table = std::move(items);
  return true;
}

bool BoxSystem::LoadFromResources() {
  bool ok = PUSH_BASIC_ITEM(LoadAssets(kBasicFolder));
  ok = PUSH_SHOP_ITEM(LoadAssets(kShopFolder)) && ok;
  ok = PUSH_PVP_ITEM(LoadAssets(kPvpFolder)) && ok;
  ok = PUSH_TURRET_ITEM(LoadAssets(kTurretFolder)) && ok;
  if (_listTurretItems.empty()) eng::Log::Error("BoxSystem : there are no turret items; surplus copies pay nothing");
  return ok;
}

int BoxSystem::GetTypeTurretPrice(int type) const {
  for (const auto& item : _listTurretItems)
    if (item.ItemType == type) return item.Price;
  return 0;
}

const QK::GameHelper::Item* BoxSystem::GetTurretItem(std::string_view name) const {
  for (const auto& item : _listTurretItems)
    if (item.ItemID == name) return &item;
  return nullptr;
}

std::vector<QK::GameHelper::Item> BoxSystem::GetTypeItems(int gradle) const {
  std::vector<QK::GameHelper::Item> out;
  for (const auto& item : _listTurretItems)
    if (item.ItemType == gradle) out.push_back(item);
  return out;
}
