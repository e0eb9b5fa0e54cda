#pragma once
#include <array>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class UiTurret;

// One slot of the daily shop: its turret, count, grade backdrop, sold-out cover and price. Slot 0 is the free
// pack a video opens and shows only whether it is opened. Prices per copy come from the table "DailyPrice":
// records 2 to 5 in coins and 7 to 10 in rubies, by grade. It sits on the slot's button, which it disables
// once the slot is opened.
class TodayBox : public eng::Component {
  ENG_COMPONENT(TodayBox)

 public:
  int Index = 0;
  eng::Handle<eng::GameObject> m_SoldOut;
  eng::Handle<UiTurret> m_UiTurret;
  eng::Handle<eng::GameObject> m_RubyBtn;
  eng::Handle<eng::Text> m_TextRuby;
  eng::Handle<eng::GameObject> m_CoinBtn;
  eng::Handle<eng::Text> m_TextCoin;
  eng::Handle<eng::Text> m_Value;
  std::array<eng::SpritePtr, 4> _sprBackTier;
  eng::Handle<eng::Image> _imgTier;

  int valueType = 0;
  int value = 0;
  std::array<int, 4> m_PriceCoins{-1, -1, -1, -1};
  std::array<int, 4> m_PriceRuby{-1, -1, -1, -1};
  int m_Price = 0;

  void OnEnable() override;
  // Reads the two price rows of "DailyPrice" (a missing row reads -1).
  void LoadPrices();
  // Refreshes the slot from the progress record.
  void Setting();
  int GetValue() const { return value; }
  // The whole slot's price in the current currency; 0 or less means the price is missing.
  int GetPrice() const { return m_Price * value; }
};
