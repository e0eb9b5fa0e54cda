/*
 * Runs the shop page, from button names to purchases. BUTTON_UP_EVENT sorts the name into a video,
 * a daily box, a store purchase or a fixed pack from kPacks. Daily boxes and fixed packs carry
 * their reward as a grant function: ruby purchases hand it to the wallet, while coin purchases run
 * it directly after the charge. Results reach the player through GameManager's message fields and
 * MessageBoxPopup, so those fields are set before the popup opens. Start prepares the daily offer
 * and price labels; Update refreshes the balances.
 */
#include "lobby/PageShop.h"

#include <chrono>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"
#include "online/QK/Velstra_IAP.h"
#include "shop/LimitPack.h"
#include "shop/RubyPack.h"
#include "shop/ShopLinks.h"
#include "shop/TodayBox.h"
#include "shop/VZ/AdmobManager.h"

eng::Handle<PageShop> PageShop::instance_;

namespace {

// One fixed pack: the same row supplies the price label and the charge, so they cannot drift
// apart. "ButtonItemPack2" costs 800 rubies and grants 10; its label is found at
// "Items/ButtonItemPack2/Price/Text".
struct RubyPackBuy {
  const char* section;
  const char* button;
  int price;
  const char* reason;
  enum Grant { Box, Thunder, Coins } grant;
  // Set only for Box rows and null otherwise, so it must not be turned into a string for the other
  // grants. Those use amount, which is 0 for boxes.
  const char* box;
  int amount;
};
// The fixed packs paid with rubies.
constexpr RubyPackBuy kPacks[] = {
    {"TurretBoxes", "ButtonTurretBox1", 500, "Platinumpack", RubyPackBuy::Box, "Platinumpack", 0},
    {"TurretBoxes", "ButtonTurretBox2", 1500, "DIAMOND_BOX", RubyPackBuy::Box, "Diamondpack", 0},
    {"TurretBoxes", "ButtonTurretBox3", 3000, "MASTER_BOX", RubyPackBuy::Box, "Masterpack", 0},
    {"Items", "ButtonItemPack1", 300, "THUNDER_BOX_3", RubyPackBuy::Thunder, nullptr, 3},
    {"Items", "ButtonItemPack2", 800, "THUNDER_BOX_10", RubyPackBuy::Thunder, nullptr, 10},
    {"Items", "ButtonItemPack3", 2000, "THUNDER_BOX_30", RubyPackBuy::Thunder, nullptr, 30},
    {"Gold", "ButtonGoldPack1", 900, "GOLD_BOX1000", RubyPackBuy::Coins, nullptr, 1000},
    {"Gold", "ButtonGoldPack2", 3600, "GOLD_BOX5000", RubyPackBuy::Coins, nullptr, 5000},
    {"Gold", "ButtonGoldPack3", 5400, "GOLD_BOX10000", RubyPackBuy::Coins, nullptr, 10000},
};

void MessageBox(int type) {
  // Stored before the popup is shown, because MessageBoxPopup reads it in OnEnable. The numbers
  // are that class's kinds: 0 short of rubies, 2 short of coins, 3 items received.
  GameManager::Instance()->MessegeBoxType = type;
  UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
}

void OpenBox(const std::string& name) {
  if (auto& open = ShopLinks::Get().openBox)
    open(name);
  else
    eng::Log::Error("PageShop : no box opener; the box {0} is not opened", name);
}

}  // namespace

PageShop* PageShop::Instance() { return instance_.get(); }

void PageShop::OnDestroy() {
  // Clears the pointer only if it still refers to this page, so destroying an old page does not
  // unregister a newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

void PageShop::OnEnable() {
  instance_ = this;
  MainPage::OnEnable();
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* pm = PlayFabManager::Instance;
  std::string name = pm && pm->Progress.DisplayName ? *pm->Progress.DisplayName : std::string();
  if (auto* u = mUserinfo.get()) u->SetInfoData(pi->Rank(), name, pi->Pvp_Rating());
}

void PageShop::Start() {
  instance_ = this;
  PlayerInfo* pi = PlayerInfo::Instance();
  // The server's day of the month of this start.
  Day = eng::PlayerPrefs::GetInt("Shop_Every_EX", -1);
  const auto now = ShopLinks::Now();
  // Flooring to whole days drops the time, leaving the day of the month, 1 to 31.
  const int today = static_cast<int>(
      static_cast<unsigned>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now)}.day()));
  // Only the stored preference moves to today; Day keeps the value read above, or -1 when nothing
  // was stored.
  if (Day != today) eng::PlayerPrefs::SetInt("Shop_Every_EX", today);
  bool rolled = false;
  for (int id : pi->TodayItem_T_Ids())
    if (id > 0) rolled = true;
  // With no positive turret id there is no offer yet. It is rolled before the loop below so that
  // the boxes are set up from a filled offer.
  if (!rolled) pi->Reset_TodayItems();
  for (auto& b : m_TodayBoxs)
    if (auto* box = b.get()) box->Setting();
  if (auto* l = m_LimitPack.get()) {
    l->SetLimitIndex(pi->LimitPackIndex());
    l->SetSoldOut(pi->IsBuyLimitPack());
  }
  // The fixed packs' price labels show the prices their buttons charge.
  if (eng::GameObject* content = m_Content.get())
    for (const RubyPackBuy& p : kPacks)
      if (eng::GameObject* label = content->Find(std::string(p.section) + "/" + p.button + "/Price/Text"))
        if (auto* t = label->GetComponent<eng::Text>()) t->set_text(std::to_string(p.price));
}

void PageShop::Update() {
  MainPage::Update();
  // Switched on every frame, so hiding either section from elsewhere lasts no longer than the next
  // Update.
  if (auto* g = m_Oj_LimitPack.get()) g->SetActive(true);
  if (auto* g = m_Oj_EveryPack.get()) g->SetActive(true);
  PlayerInfo* pi = PlayerInfo::Instance();
  if (auto* t = m_TextCoin.get()) t->set_text(std::to_string(pi->Coin()));
  if (auto* t = m_TextRuby.get()) t->set_text(std::to_string(pi->Ruby()));
}

void PageShop::Reflash() {
  PlayerInfo* pi = PlayerInfo::Instance();
  const std::vector<int>& deck = pi->MyDeckIndex() == 1   ? pi->DeckSet2()
                                 : pi->MyDeckIndex() == 2 ? pi->DeckSet3()
                                                          : pi->DeckSet1();
  // Bounded by both lengths; views beyond a short deck keep what they showed.
  for (size_t i = 0; i < uiTurrets.size() && i < deck.size(); ++i)
    if (auto* u = uiTurrets[i].get()) u->SetTurret(deck[i]);
}

bool PageShop::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

std::string PageShop::ItemsReceivedText(const std::string& name, int amount) {
  const std::string text = ShopLinks::BackendText(81);
  const std::string item = name + " X" + std::to_string(amount) + "\n";
  std::string out;
  // Each '@' in the backend text becomes the item line. "Got @" with "Coin" and 1000 gives "Got
  // Coin X1000" and a line break.
  for (char c : text) {
    if (c == '@')
      out += item;
    else
      out.push_back(c);
  }
  return out;
}

void PageShop::ItemsReceived(const std::string& name, int amount) {
  // Saves before the message appears, so the reward does not depend on the player closing it.
  PlayerInfo::Instance()->SaveProgress();
  GameManager* gm = GameManager::Instance();
  gm->NotificationMessage = ItemsReceivedText(name, amount);
  MessageBox(3);
}

void PageShop::BuyWithRubies(int price, const std::string& reason, std::function<void()> grant) {
  // A zero or negative price would pass the balance check below and grant the pack for nothing, so
  // it is refused first.
  if (price <= 0) {
    eng::Log::Error("PageShop : {0} has no price ({1}); it is not sold", reason, price);
    ShopLinks::NotForSale();
    return;
  }
  PlayerInfo* pi = PlayerInfo::Instance();
  // A shortage known locally ends here with the message box; the wallet is asked only when the
  // shown balance suffices.
  if (pi->Ruby() < price) {
    MessageBox(0);
    return;
  }
  // A refused spend grants nothing; the wallet has logged it and refreshed the balances.
  pi->BuyRuby(price, reason, std::move(grant),
              [reason](const std::string& why) { eng::Log::Info("PageShop : {0} not bought: {1}", reason, why); });
}

void PageShop::BuyTodayBox(int slot) {
  PlayerInfo* pi = PlayerInfo::Instance();
  TodayBox* box = m_TodayBoxs[slot].get();
  if (!box) return;
  const auto& open = pi->IsTodayBoxOpen();
  // A slot outside the list or already opened is ignored without a message.
  if (static_cast<size_t>(slot) >= open.size() || open[slot]) return;
  const int price = box->GetPrice();
  if (slot >= static_cast<int>(pi->TodayItem_T_Ids().size())) return;
  // Turret and copies are read now and captured by value, so the grant delivers what was on offer
  // at the time of the tap.
  const int turret = pi->TodayItem_T_Ids()[slot];
  const int copies = box->GetValue();
  // The grant may run after this call has returned, so it holds a handle and not a raw pointer to
  // the page.
  eng::Handle<PageShop> self(this);
  auto grant = [self, slot, turret, copies] {
    PlayerInfo* p = PlayerInfo::Instance();
    std::vector<bool> opened = p->IsTodayBoxOpen();
    // Checked again inside the grant, so two pending purchases of one slot cannot both deliver.
    if (static_cast<size_t>(slot) >= opened.size() || opened[slot]) return;
    p->AddInvenToryTurret(turret, copies);
    opened[slot] = true;
    // The flags were changed in a copy, so the whole list has to be written back, and before
    // Setting refreshes the box.
    p->set_IsTodayBoxOpen(opened);
    PageShop* me = self.get();
    if (me)
      if (auto* b = me->m_TodayBoxs[slot].get()) b->Setting();
    p->SaveProgress();
    GameManager::Instance()->NotificationMessage = ItemsReceivedText(XmlLocalization::GetValues(119 + turret), copies);
    MessageBox(3);
  };
  // Placed ahead of the currency choice so that it covers coins too; BuyWithRubies has its own
  // check, but the coin path has no other.
  if (price <= 0) {
    eng::Log::Error("PageShop : today's box {0} has no price ({1}); it is not sold", slot, price);
    ShopLinks::NotForSale();
    return;
  }
  // This flag picks the currency: rubies when true, coins when false.
  if (pi->TodayVideoCheck()) {
    BuyWithRubies(price, "EveryPack", grant);
    return;
  }
  if (pi->Coin() < price) {
    MessageBox(2);
    return;
  }
  pi->BuyCoin(price);
  // The coins are already taken, so the grant runs at once and needs no callback.
  grant();
}

void PageShop::BUTTON_UP_EVENT(const std::string& name) {
  PlayerInfo* pi = PlayerInfo::Instance();
  // Until the tutorial reaches state 2 all shop buttons are ignored, including the notification
  // refresh at the end.
  if (pi->GetTutorialState() < 2) return;
  GameManager* gm = GameManager::Instance();
  bool known = true;
  if (name == "ButtonEvery1") {
    // Stored before the video is requested. The ad manager is used when it exists and is
    // initialised, otherwise the request goes through the message switch.
    gm->VideoRewardIndex = 1;
    if (VZ::AdmobManager* ads = VZ::AdmobManager::Existing(); ads && ads->initialized())
      ads->showRewardAd();
    else
      LobbyLinks::Receive(52);
  } else if (name == "ButtonReflash") {
    gm->VideoRewardIndex = 3;
    LobbyLinks::Receive(52);
    pi->SaveProgress();
  } else if (name == "ButtonNoticeTurret") {
    gm->InfoBoxType = 0;
    UIManager::Instance()->showPopup("InfoRandomPopup", 0, false);
  } else if (name.rfind("ButtonEvery", 0) == 0 && name.size() == 12 && name[11] >= '2' && name[11] <= '6') {
    // The prefix has 11 characters, so index 11 is the digit: '2' to '6' become slots 1 to 5. Slot
    // 0 belongs to "ButtonEvery1", handled above.
    BuyTodayBox(name[11] - '1');
  } else if (name.rfind("ButtonRubyPack", 0) == 0 && name.size() == 15 && name[14] >= '1' && name[14] <= '6') {
    // Digits '1' to '6' become 0 to 5, indexing both the ruby amounts and the store purchase.
    const int index = name[14] - '1';
    // Prepared before the purchase starts, since this function shows no message itself once it is
    // done.
    gm->NotificationMessage = ItemsReceivedText(XmlLocalization::GetValues(306), RubyPack::kAmounts[index]);
    QK::Velstra_IAP::Instance()->purchase(index);
  } else {
    known = false;
    for (const RubyPackBuy& p : kPacks) {
      if (name != p.button) continue;
      known = true;
      eng::Handle<PageShop> self(this);
      std::function<void()> grant;
      switch (p.grant) {
        case RubyPackBuy::Box:
          // Captures its own copy of the name and needs no page, as the opener is reached through
          // ShopLinks.
          grant = [box = std::string(p.box)] { OpenBox(box); };
          break;
        case RubyPackBuy::Thunder:
          grant = [self, amount = p.amount] {
            PlayerInfo* player = PlayerInfo::Instance();
            // The amount is credited before the handle is looked at, so delivery does not depend
            // on the page still existing.
            player->set_ItemThunder(player->ItemThunder() + amount);
            if (auto* me = self.get()) me->ItemsReceived(XmlLocalization::GetValues(312), amount);
          };
          break;
        case RubyPackBuy::Coins:
          grant = [self, amount = p.amount] {
            PlayerInfo::Instance()->AddCoin(amount);
            if (auto* me = self.get()) me->ItemsReceived(XmlLocalization::GetValues(308), amount);
          };
          break;
      }
      // Only the matched pack's grant is handed over, and the loop ends because button names in
      // the table are unique.
      BuyWithRubies(p.price, p.reason, std::move(grant));
      break;
    }
  }
  if (!known) eng::Log::Info("PageShop : nothing answers {0}", name);
  // Also runs for unknown names, and possibly before a pending purchase has finished.
  if (ScreenMain* main = ScreenMain::Instance()) main->ReflashNotification();
}

// Moves only the y of the content and keeps its x. Returns false, with nothing moved, when no page
// is registered or its content has no RectTransform.
bool PageShop::ShowSection(bool rubies) {
  PageShop* page = Instance();
  auto* rt = page ? eng::RectTransform::Of(page->m_Content.get()) : nullptr;
  if (!rt) return false;
  rt->set_anchoredPosition({rt->anchoredPosition().x, rubies ? page->m_RubySectionY : page->m_CoinSectionY});
  return true;
}
