/*
 * Joins a fixed table of display data with the shop's records into a list of twelve offers, then
 * shows one of them and sells it for rubies. PlayerInfo holds the current offer number and the
 * bought flag; Update copies them into index and the sold-out cover on each frame. Buy and
 * ShowContent work from index, so they act on the offer last shown. Awake has to build the list
 * before OnEnable or Update runs, because SetLimitIndex ignores a number outside the list. Presses
 * arrive through OnMessage, and a purchase is delivered in the callback given to BuyRuby.
 */
#include "shop/LimitPack.h"

#include <algorithm>
#include <cstdlib>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/BoxSystem.h"
#include "shop/ShopClock.h"
#include "shop/ShopLinks.h"

// The position is the offer number and must match kFixed row by row. Buy also relies on positions
// 3 and 7 being the two offers without a box.
const std::array<const char*, LimitPack::kOffers> LimitPack::kRecordIds = {
    "specialpack_1box",      "specialpack_2box",    "specialpack_3box",   "AddRubyGold_1",
    "specialpack_4box",      "specialpack_5box",    "specialpack_6box",   "AddRubyGold_2",
    "platinumpack_ package", "diamondpack_package", "masterpack_package", "specialpack_7box"};

namespace {

void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* x = t.get()) x->set_text(s);
}
void MoveTo(const eng::Handle<eng::GameObject>& go, eng::Vector2 p) {
  if (auto* rt = eng::RectTransform::Of(go.get())) rt->set_anchoredPosition(p);
}
eng::Vector2 PositionOf(const eng::Handle<eng::GameObject>& go, eng::Vector2 fallback) {
  auto* rt = eng::RectTransform::Of(go.get());
  return rt ? rt->anchoredPosition() : fallback;
}
// An index outside the list, such as -1, hides all the pictures.
void ShowOnly(const std::vector<eng::Handle<eng::GameObject>>& imgs, int which) {
  for (size_t i = 0; i < imgs.size(); ++i) SetActive(imgs[i], static_cast<int>(i) == which);
}

// An integer attribute of a record; 0 when it is absent or not a number (logged).
int Attribute(const QK::GameHelper::Item& item, const char* key) {
  const auto& data = item.ItemData();
  auto it = data.find(key);
  if (it == data.end()) return 0;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  // The whole text has to be a number: "12a" stops at the "a" and gives 0. The limit of a million
  // either way also catches values too large for strtol and keeps the cast to int exact.
  if (it->second.empty() || !end || *end != '\0' || v < -1000000 || v > 1000000) {
    eng::Log::Warning("LimitPack : {0} of {1} is not a number: '{2}'", key, item.ItemID, it->second);
    return 0;
  }
  return static_cast<int>(v);
}

// A box of -1 belongs to offers 3 and 7, which give both amounts and show no box. The coin and
// ruby flags decide which amounts BuildOffers reads from the record.
struct Fixed {
  int info, box, coinImg, rubyImg;
  bool coin, ruby;
};
// By offer: the description text, the box picture, which amounts the offer has and their pictures.
constexpr Fixed kFixed[LimitPack::kOffers] = {
    {313, 11, 1, 0, true, false}, {314, 12, 0, 0, false, true}, {315, 13, 1, 0, true, false},
    {316, -1, 2, 0, true, true},  {317, 14, 2, 0, true, false}, {318, 15, 0, 0, false, true},
    {319, 16, 1, 0, true, false}, {320, -1, 3, 1, true, true},  {321, 5, 0, 0, true, false},
    {322, 6, 3, 0, true, false},  {323, 7, 0, 1, false, true},  {324, 18, 0, 2, false, true}};

}  // namespace

void LimitPack::Awake() {
  BuildOffers();
  // The points are read from the layout before SetLimitIndex starts moving these objects. An
  // object without a rect transform leaves the default, -150 or 150 across.
  m_Left_BoxPoint = PositionOf(m_Oj_CoinBox, m_Left_BoxPoint);
  m_Right_BoxPoint = PositionOf(m_Oj_Box, m_Right_BoxPoint);
}

void LimitPack::BuildOffers() {
  // Clearing first lets the list be rebuilt without doubling. Each pass pushes one entry, even
  // when its record is missing, so the position in the list stays equal to the offer number.
  m_List_Limit.clear();
  BoxSystem* boxes = BoxSystem::Instance();
  for (int i = 0; i < kOffers; ++i) {
    const Fixed& f = kFixed[i];
    LimitPackge p;
    p.BoxInfoIndex = f.info;
    p.BoxIndex = f.box;
    p.ImgCoinType = f.coinImg;
    p.ImgRubyType = f.rubyImg;
    const QK::GameHelper::Item* item = boxes ? boxes->GetLimitBoxItem(kRecordIds[i]) : nullptr;
    if (!item) {
      eng::Log::Error("LimitPack : no shop record {0}; the offer cannot be bought", kRecordIds[i]);
      // Both amounts also keep their default of -1 here, so SetLimitIndex matches none of its
      // three layouts, and Buy stops at the price.
      p.BuyValue = 0;
    } else {
      p.BuyValue = item->Price;
      p.OrijinPrice = Attribute(*item, "OrijinPrice");
      p.SaleImgIndex = Attribute(*item, "SaleImg");
      // An amount the offer does not have is -1, and one the record lacks is 0. SetLimitIndex
      // treats both as absent when it picks a layout.
      p.CoinValue = f.coin ? Attribute(*item, "AddGold") : -1;
      p.RubyValue = f.ruby ? Attribute(*item, "AddRuby") : -1;
    }
    m_List_Limit.push_back(p);
  }
}

void LimitPack::OnEnable() {
  std::string stored = eng::PlayerPrefs::GetString(ShopClock::kPref, "");
  if (auto t = ShopClock::Parse(stored)) {
    // A readable rollover is kept even when it has already passed: the next Update then finds a
    // negative remainder and moves the offer on.
    nxTime = *t;
    return;
  }
  if (!stored.empty())
    eng::Log::Warning("LimitPack : the stored rollover '{0}' is not a date; starting afresh", stored);
  PlayerInfo* pi = PlayerInfo::Instance();
  // Without a usable rollover the cycle starts at offer 0, not bought, and the next midnight is
  // stored so that a later enable can take the early return above.
  pi->set_LimitPackIndex(0);
  pi->set_IsBuyLimitPack(false);
  SetLimitIndex(0);
  SetSoldOut(false);
  nxTime = ShopClock::NextMidnight(ShopLinks::Now());
  eng::PlayerPrefs::SetString(ShopClock::kPref, ShopClock::Format(nxTime));
}

void LimitPack::Update() {
  PlayerInfo* pi = PlayerInfo::Instance();
  const auto now = ShopLinks::Now();
  const auto remaining = nxTime - now;
  SetText(m_TextSeverTimer, ShopClock::Countdown(remaining));
  // At exactly zero the offer still stands; it changes once the remainder is negative. After offer
  // 11 the next number would be 12, which is above kOffers - 1, so the cycle returns to 0.
  if (remaining.count() < 0) {
    int next = pi->LimitPackIndex() + 1;
    pi->set_LimitPackIndex(next > kOffers - 1 ? 0 : next);
    nxTime = ShopClock::NextMidnight(now);
  }
  // The cover is read before SetSoldOut changes it below, so the notification follows the bought
  // flag one frame later. A cover that is not linked counts as not sold out.
  const bool soldOut = m_Soldout.get() && m_Soldout->activeSelf();
  SetActive(m_notificationLimit, !soldOut);
  // The number is taken from the record each frame, so a change made to it outside this panel
  // shows without any further call.
  SetLimitIndex(pi->LimitPackIndex());
  SetSoldOut(pi->IsBuyLimitPack());
}

// Only the upper end is limited. A box of -1 passes through unchanged, and the range check in
// SetLimitIndex then leaves the picture alone.
int LimitPack::PictureIndex(const LimitPackge& pack) const {
  if (m_SprBoxs.empty()) return pack.BoxIndex;
  return std::min(pack.BoxIndex, static_cast<int>(m_SprBoxs.size()) - 1);
}

void LimitPack::SetLimitIndex(int idx) {
  // A number outside the list leaves index and everything on display as they were.
  if (idx < 0 || idx >= static_cast<int>(m_List_Limit.size())) return;
  index = idx;
  const LimitPackge& p = m_List_Limit[idx];
  // The title texts follow the offer order from 313, so offer 4 reads text 317, the same number as
  // its BoxInfoIndex.
  SetText(m_TextTitle, XmlLocalization::GetValues(idx + 313));
  if (auto* img = m_ImgSale.get(); img && p.SaleImgIndex >= 0 && p.SaleImgIndex < static_cast<int>(m_SprSales.size()))
    img->set_sprite(m_SprSales[p.SaleImgIndex]);
  SetText(m_Text_SaleBuyPrice, std::to_string(p.OrijinPrice));
  auto boxPicture = [&] {
    int pic = PictureIndex(p);
    if (auto* img = m_ImgBox.get(); img && pic >= 0 && pic < static_cast<int>(m_SprBoxs.size()))
      img->set_sprite(m_SprBoxs[pic]);
  };
  // With both amounts, coins go left, rubies go right and the box is hidden. With one amount, that
  // amount goes left and the box goes right.
  if (p.RubyValue > 0 && p.CoinValue > 0) {
    MoveTo(m_Oj_RubyBox, m_Right_BoxPoint);
    MoveTo(m_Oj_CoinBox, m_Left_BoxPoint);
    SetActive(m_Oj_RubyBox, true);
    SetActive(m_Oj_CoinBox, true);
    SetActive(m_Oj_Box, false);
    ShowOnly(m_RubyScaleImgs, p.ImgRubyType);
    ShowOnly(m_CoinScaleImgs, p.ImgCoinType);
    SetText(m_Text_BuyPrice, std::to_string(p.BuyValue));
  } else if (p.RubyValue < 1 && p.CoinValue > 0) {
    SetText(m_TextBoxInfo, XmlLocalization::GetValues(p.BoxInfoIndex));
    MoveTo(m_Oj_CoinBox, m_Left_BoxPoint);
    MoveTo(m_Oj_Box, m_Right_BoxPoint);
    ShowOnly(m_CoinScaleImgs, p.ImgCoinType);
    boxPicture();
    SetText(m_Text_BuyPrice, std::to_string(p.BuyValue));
    SetActive(m_Oj_CoinBox, true);
    SetActive(m_Oj_Box, true);
    SetActive(m_Oj_RubyBox, false);
  } else if (p.RubyValue >= 1) {
    SetText(m_TextBoxInfo, XmlLocalization::GetValues(p.BoxInfoIndex));
    // The rubies stand on the right when coins are beside them and on the left here, so their
    // place has to be set again whenever the offer changes.
    MoveTo(m_Oj_RubyBox, m_Left_BoxPoint);
    MoveTo(m_Oj_Box, m_Right_BoxPoint);
    ShowOnly(m_RubyScaleImgs, p.ImgRubyType);
    boxPicture();
    SetText(m_Text_BuyPrice, std::to_string(p.BuyValue));
    SetActive(m_Oj_RubyBox, true);
    SetActive(m_Oj_Box, true);
    SetActive(m_Oj_CoinBox, false);
  }
  SetText(m_Text_CoinBox, std::to_string(p.CoinValue));
  SetText(m_Text_RubyBox, std::to_string(p.RubyValue));
}

void LimitPack::SetSoldOut(bool isActive) { SetActive(m_Soldout, isActive); }

// Reads the offer number from the record, not from index, and returns an empty name when the
// number is outside the twelve offers.
std::string LimitPack::GetLimiteBoxName() const {
  PlayerInfo* pi = PlayerInfo::Instance();
  int i = pi ? pi->LimitPackIndex() : -1;
  if (i < 0 || i >= kOffers) return {};
  return kRecordIds[i];
}

// The row number is the content key, 0 to 17, and any other key gives nullopt. ShowContent uses
// just the first entry of a row, so key 12 leads to content 101.
std::optional<std::vector<int>> LimitPack::RandGiftArrInt(int idx) {
  static const std::vector<int> kTable[] = {{1, 2, 3, 4},
                                            {5, 6, 7, 8},
                                            {9, 10, 11, 12},
                                            {13, 14, 15, 16, 17},
                                            {18, 19, 20, 21, 22, 23},
                                            {24, 25, 26, 27, 28, 29},
                                            {30, 31, 32, 33, 34, 35, 36},
                                            {37, 38, 39, 40, 41, 42, 43},
                                            {44},
                                            {45},
                                            {46, 47},
                                            {100},
                                            {101},
                                            {102},
                                            {103},
                                            {104},
                                            {105},
                                            {106}};
  if (idx < 0 || idx >= static_cast<int>(std::size(kTable))) return std::nullopt;
  return kTable[idx];
}

bool LimitPack::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  // A button-up message counts as handled even when it carries no string or a name that
  // BUTTON_UP_EVENT does not know.
  return true;
}

void LimitPack::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonLimit")
    Buy();
  else if (name == "BoxPackage")
    ShowContent();
}

void LimitPack::Buy() {
  if (index < 0 || index >= static_cast<int>(m_List_Limit.size())) return;
  const LimitPackge p = m_List_Limit[index];
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (p.BuyValue <= 0) {
    // A missing record reads as a price of 0: nothing can be sold for it.
    eng::Log::Error("LimitPack : offer {0} has no price; it is not sold", index);
    ShopLinks::NotForSale();
    return;
  }
  // Bought today: the cover is not the only guard against paying twice.
  if (pi->IsBuyLimitPack()) return;
  // This compares with the balance held locally, and a balance equal to the price is enough. The
  // check comes before the bought flag is set, so being short of rubies leaves the offer on sale.
  if (pi->Ruby() < p.BuyValue) {
    gm->MessegeBoxType = 0;
    UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
    return;
  }
  // The flag goes first: the sold-out cover is what keeps the offer from being bought twice while the
  // server is asked.
  pi->set_IsBuyLimitPack(true);
  // The callback gets its own copies of the offer, its number and its box name, because Update may
  // have moved the panel to another offer by the time the answer comes.
  const int offer = index;
  // Offers 3 and 7 carry their number in the spending reason, as in "LimitPack3". They have no
  // box, so the callback credits their rubies and coins directly.
  const std::string reason = offer == 3 || offer == 7 ? "LimitPack" + std::to_string(offer) : "LimitPack";
  eng::Handle<LimitPack> self(this);
  const std::string boxName = GetLimiteBoxName();
  const bool asked = pi->BuyRuby(
      p.BuyValue, reason,
      [self, p, offer, boxName] {
        PlayerInfo* player = PlayerInfo::Instance();
        if (offer == 3 || offer == 7) {
          player->AddRuby(p.RubyValue, "LimitPack");
          player->AddCoin(p.CoinValue);
          // Saved here, so the coins are not lost when the game ends before the next save.
          player->SaveProgress();
        } else if (auto& open = ShopLinks::Get().openBox) {
          open(boxName);
        } else {
          eng::Log::Error("LimitPack : no box opener; the box {0} was paid for and is not opened", boxName);
        }
        // The panel may be gone by now, so it is reached through the handle. The bought flag is
        // already in the record and does not depend on it.
        if (auto* me = self.get()) me->SetSoldOut(true);
      },
      [](const std::string& why) {
        // The balance shown was not the server's: the game stops, cleanly.
        eng::Log::Error("LimitPack : the ruby spend was refused ({0}); the game ends", why);
        eng::Application::Quit(1);
      });
  if (!asked) {
    // Nothing was spent (no wallet, or the balance changed meanwhile): the offer stays on sale.
    pi->set_IsBuyLimitPack(false);
  }
}

void LimitPack::ShowContent() {
  if (index < 0 || index >= static_cast<int>(m_List_Limit.size())) return;
  const LimitPackge& p = m_List_Limit[index];
  // Offers 3 and 7 have box -1, for which there is no row, so a press on their package opens
  // nothing.
  const int key = std::min(p.BoxIndex, 17);
  auto content = RandGiftArrInt(key);
  if (!content || content->empty()) return;
  GameManager* gm = GameManager::Instance();
  gm->InfoBoxIndex = content->front();
  gm->InfoBoxType = 1;
  // Keys 12 to 15 use the fixed popup. Offer 1 has box 12 and opens it with content 101, while
  // offer 0 has box 11 and opens the random popup with content 100.
  const bool fixed = key >= 12 && key <= 15;
  UIManager::Instance()->showPopup(fixed ? "InfoFixedPopup" : "InfoRandomPopup", 0, false);
}
