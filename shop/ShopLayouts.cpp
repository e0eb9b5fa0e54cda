/*
 * Registers a reader callback for each of eight shop components under its layout type name. When
 * one is read, its callback receives the component and a reader, and fills the public members that
 * the component's own code uses later. Ref fills one handle, Refs a list of handles, Sprites a set
 * of pictures and Field a plain value. The quoted keys are separate from the C++ names, so
 * renaming a member does not rename its key.
 */
#include "shop/ShopLayouts.h"

#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "shop/EveryPack.h"
#include "shop/GoldPack.h"
#include "shop/ItemPack.h"
#include "shop/LimitPack.h"
#include "shop/RubyPack.h"
#include "shop/StorePurchasePopup.h"
#include "shop/TodayBox.h"
#include "shop/TurretBoxPack.h"

// Must run before a layout that uses these type names is read.
void RegisterShopLayouts() {
  using eng::LayoutReader;
  using eng::LayoutRegistry;
  LayoutRegistry::Register<LimitPack>("LimitPack", [](LimitPack& l, LayoutReader& r) {
    r.Ref("m_Text_BuyPrice", l.m_Text_BuyPrice);
    r.Ref("m_Text_SaleBuyPrice", l.m_Text_SaleBuyPrice);
    r.Ref("m_TextTitle", l.m_TextTitle);
    r.Ref("m_TextSeverTimer", l.m_TextSeverTimer);
    r.Ref("m_Soldout", l.m_Soldout);
    r.Ref("m_TextBoxInfo", l.m_TextBoxInfo);
    r.Ref("m_Oj_Box", l.m_Oj_Box);
    r.Ref("m_ImgBox", l.m_ImgBox);
    r.Sprites("m_SprBoxs", l.m_SprBoxs);
    r.Ref("m_Text_Box", l.m_Text_Box);
    r.Ref("m_TextRubyInfo", l.m_TextRubyInfo);
    r.Ref("m_Oj_RubyBox", l.m_Oj_RubyBox);
    r.Ref("m_Text_RubyBox", l.m_Text_RubyBox);
    r.Refs("m_RubyScaleImgs", l.m_RubyScaleImgs);
    r.Ref("m_TextCoinInfo", l.m_TextCoinInfo);
    r.Ref("m_Oj_CoinBox", l.m_Oj_CoinBox);
    r.Ref("m_Text_CoinBox", l.m_Text_CoinBox);
    r.Refs("m_CoinScaleImgs", l.m_CoinScaleImgs);
    r.Ref("m_ImgSale", l.m_ImgSale);
    r.Sprites("m_SprSales", l.m_SprSales);
    r.Ref("m_notificationLimit", l.m_notificationLimit);
  });
  LayoutRegistry::Register<EveryPack>("EveryPack", [](EveryPack& e, LayoutReader& r) {
    r.Ref("m_TextTitle", e.m_TextTitle);
    r.Ref("m_TextSeverTimer", e.m_TextSeverTimer);
    // Refs keeps a list under one key, where Ref binds a single object.
    r.Refs("m_TodayBoxs", e.m_TodayBoxs);
    r.Ref("m_notificationEvery", e.m_notificationEvery);
  });
  LayoutRegistry::Register<TodayBox>("TodayBox", [](TodayBox& b, LayoutReader& r) {
    // Index defaults to 0, the free slot, so every paid slot needs its own number from the layout;
    // it selects the entry in the player's daily lists.
    r.Field("Index", b.Index);
    r.Ref("m_SoldOut", b.m_SoldOut);
    r.Ref("m_UiTurret", b.m_UiTurret);
    r.Ref("m_RubyBtn", b.m_RubyBtn);
    r.Ref("m_TextRuby", b.m_TextRuby);
    r.Ref("m_CoinBtn", b.m_CoinBtn);
    r.Ref("m_TextCoin", b.m_TextCoin);
    r.Ref("m_Value", b.m_Value);
    // The position is the grade: TodayBox::Setting indexes these four sprites with 0 to 3, so
    // their order in the layout matters.
    r.Sprites("_sprBackTier", b._sprBackTier);
    r.Ref("_imgTier", b._imgTier);
  });
  LayoutRegistry::Register<RubyPack>("RubyPack", [](RubyPack& p, LayoutReader& r) {
    // List order carries meaning: label k shows amount k of RubyPack::kAmounts, and price label k
    // shows the price of product id k.
    r.Refs("m_TextRubyCnts", p.m_TextRubyCnts);
    r.Refs("m_TextRubyPrices", p.m_TextRubyPrices);
    r.Ref("m_TextTitle", p.m_TextTitle);
  });
  LayoutRegistry::Register<GoldPack>("GoldPack", [](GoldPack& p, LayoutReader& r) {
    r.Refs("m_TextCoinNames", p.m_TextCoinNames);
    r.Ref("m_TextTitle", p.m_TextTitle);
  });
  LayoutRegistry::Register<ItemPack>("ItemPack", [](ItemPack& p, LayoutReader& r) {
    r.Ref("m_TextTitle", p.m_TextTitle);
    r.Refs("m_TextThunders", p.m_TextThunders);
    r.Ref("_textItemCount", p._textItemCount);
  });
  LayoutRegistry::Register<TurretBoxPack>("TurretBoxPack", [](TurretBoxPack& p, LayoutReader& r) {
    // Label i receives text 330 + i, so a reordered list would put names on the wrong boxes.
    r.Refs("m_TextBoxNames", p.m_TextBoxNames);
    r.Ref("m_TextTitle", p.m_TextTitle);
  });
  LayoutRegistry::Register<StorePurchasePopup>("StorePurchasePopup", [](StorePurchasePopup& s, LayoutReader& r) {
    // This flag is inherited, not declared by the popup itself.
    r.Field("_isPopup", s._isPopup);
    r.Ref("m_TextProduct", s.m_TextProduct);
    r.Ref("m_TextPrice", s.m_TextPrice);
  });
}
