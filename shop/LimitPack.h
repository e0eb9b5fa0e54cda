#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

// The shop's offer of the day, paid with rubies: one of twelve offers in a fixed cycle (a box with gold or
// rubies shown beside it, or rubies and gold). It shows the offer with its sale and its undiscounted price, a
// countdown to the server's next midnight, and a sold-out cover once bought. The offer number and the bought
// flag live in the progress record; the number moves on at the daily reset and, while the panel shows, at each
// server midnight.
class LimitPack : public eng::Component {
  ENG_COMPONENT(LimitPack)

 public:
  struct LimitPackge {
    int BoxInfoIndex = 0;
    int BoxIndex = -1;
    int RubyValue = -1;
    int ImgRubyType = 0;
    int CoinValue = -1;
    int ImgCoinType = 0;
    int BuyValue = 0;
    int SaleImgIndex = 0;
    int OrijinPrice = 0;
  };
  static constexpr int kOffers = 12;
  // The shop records the offers are read from, by offer number.
  static const std::array<const char*, kOffers> kRecordIds;

  int index = 0;
  eng::Handle<eng::Text> m_Text_BuyPrice;
  eng::Handle<eng::Text> m_Text_SaleBuyPrice;
  eng::Handle<eng::Text> m_TextTitle;
  eng::Handle<eng::Text> m_TextSeverTimer;
  eng::Handle<eng::GameObject> m_Soldout;
  eng::Vector2 m_Left_BoxPoint{-150, 0};
  eng::Vector2 m_Right_BoxPoint{150, 0};
  eng::Handle<eng::Text> m_TextBoxInfo;
  eng::Handle<eng::GameObject> m_Oj_Box;
  eng::Handle<eng::Image> m_ImgBox;
  std::vector<eng::SpritePtr> m_SprBoxs;
  eng::Handle<eng::Text> m_Text_Box;
  eng::Handle<eng::Text> m_TextRubyInfo;
  eng::Handle<eng::GameObject> m_Oj_RubyBox;
  eng::Handle<eng::Text> m_Text_RubyBox;
  std::vector<eng::Handle<eng::GameObject>> m_RubyScaleImgs;
  eng::Handle<eng::Text> m_TextCoinInfo;
  eng::Handle<eng::GameObject> m_Oj_CoinBox;
  eng::Handle<eng::Text> m_Text_CoinBox;
  std::vector<eng::Handle<eng::GameObject>> m_CoinScaleImgs;
  std::vector<LimitPackge> m_List_Limit;
  eng::Handle<eng::Image> m_ImgSale;
  std::vector<eng::SpritePtr> m_SprSales;
  std::chrono::sys_seconds nxTime{};
  eng::Handle<eng::GameObject> m_notificationLimit;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  // Builds the twelve offers from the shop records (a missing record gives an offer priced 0, never sold).
  void BuildOffers();
  void SetLimitIndex(int idx);
  void SetSoldOut(bool isActive);
  std::string GetLimiteBoxName() const;
  static std::optional<std::vector<int>> RandGiftArrInt(int idx);
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  void Buy();
  void ShowContent();
  // The box picture and content key of an offer: the offer's own, except that a box number beyond the
  // pictures shows the last picture (offer 11 with box 18 shows picture 17 and its content, key 106).
  int PictureIndex(const LimitPackge& pack) const;
};
