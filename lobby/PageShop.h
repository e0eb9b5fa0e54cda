#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "lobby/MainPage.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class LimitPack;
class TodayBox;
class UiTurret;
class UserInfo;

// The shop page of the main screen: the rank header and the balances, the limited offer, the daily shop and
// the pack panels. When it first starts it stamps the server's day, rolls a daily shop that was never rolled
// and hands the limited offer its state. Its buy buttons report here: packs paid with rubies or coins, today's
// boxes, the ruby packs of the store, and the two videos of the daily shop (the main screen pays them).
class PageShop : public MainPage {
  ENG_COMPONENT(PageShop)

 public:
  eng::Handle<UserInfo> mUserinfo;
  eng::Handle<eng::Text> m_TextRuby;
  eng::Handle<eng::Text> m_TextCoin;
  eng::Handle<LimitPack> m_LimitPack;
  std::array<eng::Handle<TodayBox>, 6> m_TodayBoxs;
  eng::Handle<eng::GameObject> m_Oj_LimitPack;
  eng::Handle<eng::GameObject> m_Oj_EveryPack;
  std::array<eng::Handle<UiTurret>, 5> uiTurrets;
  int Day = -1;
  // The scrolled content and the tops of its coin and ruby sections (the main screen jumps to them).
  eng::Handle<eng::GameObject> m_Content;
  float m_CoinSectionY = 0;
  float m_RubySectionY = 0;

  static PageShop* Instance();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  void Reflash();

  // Text 81 with each "@" replaced by "<name> X<amount>" and a line break.
  static std::string ItemsReceivedText(const std::string& name, int amount);
  // Scrolls the shop to its coin (gold packs) or ruby section; false when there is no shop page to scroll.
  static bool ShowSection(bool rubies);

 private:
  void BuyWithRubies(int price, const std::string& reason, std::function<void()> grant);
  void BuyTodayBox(int slot);
  void ItemsReceived(const std::string& name, int amount);
  static eng::Handle<PageShop> instance_;
};
