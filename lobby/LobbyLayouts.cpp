/*
 * Binds layout names to the lobby's component types and says which of their fields a layout fills.
 * Registration is one pass: the progress and rank layouts go in through their own functions, then
 * each type here is registered with its name and, if it has fields to fill, a lambda. The lambda
 * gets the component and a LayoutReader and pairs a key string with a member, using the reader
 * call that suits its kind: plain value, reference, list, sprite or sound clip. The lambdas
 * capture nothing, so no state is shared between types.
 */
#include "lobby/LobbyLayouts.h"

#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "core/UserRankInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/AccountDeletePopup.h"
#include "lobby/ButtonIndexManager.h"
#include "lobby/ButtonManager.h"
#include "lobby/ErrorMessagePopup.h"
#include "lobby/JoinAccountDeletePopup.h"
#include "lobby/MessageBoxPopup.h"
#include "lobby/NotificationPopup.h"
#include "lobby/PageBattle.h"
#include "lobby/PageRank.h"
#include "lobby/PageShop.h"
#include "lobby/PageStage.h"
#include "lobby/PageTurret.h"
#include "lobby/ProgressLayouts.h"
#include "lobby/QuitPopup.h"
#include "lobby/RankLayouts.h"
#include "lobby/ScreenMain.h"
#include "lobby/ScrollController.h"
#include "lobby/SignPopup.h"
#include "lobby/SocalPopup.h"
#include "online/AccountDelete.h"
#include "shop/LimitPack.h"
#include "shop/TodayBox.h"

namespace {
using eng::LayoutReader;
using eng::LayoutRegistry;

// Takes the base type, so a lambda for a class derived from UIScreen can pass its object straight
// in. Pages such as PageRank derive from MainPage instead and have no such flag to read.
void ReadScreen(UIScreen& s, LayoutReader& r) { r.Field("_isPopup", s._isPopup); }
}  // namespace

// The compiler does not compare a key string with the member beside it. After renaming a member,
// keep the key unless the layout data changes with it, and give a new layout-filled member its own
// line here.
void RegisterLobbyLayouts() {
  RegisterProgressLayouts();
  RegisterRankLayouts();
  LayoutRegistry::Register<SignPopup>("SignPopup", [](SignPopup& s, LayoutReader& r) {
    ReadScreen(s, r);
    r.Ref("_TAP_Signin", s._TAP_Signin);
    r.Ref("_TAP_NickName", s._TAP_NickName);
    r.Ref("_TAP_Loading", s._TAP_Loading);
    r.Ref("_ERROR_Message", s._ERROR_Message);
    r.Ref("_textMessage", s._textMessage);
    // This key has no leading underscore, unlike its neighbours; keys follow the exact spelling of
    // the member.
    r.Ref("inputField", s.inputField);
    r.Asset("_adultDirtyNames", s._adultDirtyNames);
    r.Ref("_textBtnSign", s._textBtnSign);
    // The unusual spelling is part of the key, so do not correct the string on its own.
    r.Ref("_imgPlaformIcon", s._imgPlaformIcon);
    r.Sprite("_sprSignGoogle", s._sprSignGoogle);
    r.Sprite("_sprSignGameCenter", s._sprSignGameCenter);
    r.Ref("_textNickNameInfo", s._textNickNameInfo);
    r.Ref("_trRotation", s._trRotation);
    r.Ref("_internetCheck", s._internetCheck);
    r.Ref("_internetIcon", s._internetIcon);
    r.Ref("_textInterNet", s._textInterNet);
    r.Ref("_deleteAccountMessage", s._deleteAccountMessage);
    r.Ref("_textDeleteAccount", s._textDeleteAccount);
  });
  LayoutRegistry::Register<ScreenMain>("ScreenMain", [](ScreenMain& s, LayoutReader& r) {
    ReadScreen(s, r);
    r.Refs("mPages", s.mPages);
    r.Refs("mBottomBtns", s.mBottomBtns);
    r.Refs("mBottomBtnIcons", s.mBottomBtnIcons);
    r.Refs("mBottomBtnTexts", s.mBottomBtnTexts);
    r.Sprite("sprSelect", s.sprSelect);
    r.Sprite("sprNoSelect", s.sprNoSelect);
    r.Ref("m_Title", s.m_Title);
    r.Ref("_notificationMail", s._notificationMail);
    r.Ref("_notificationStageQuest", s._notificationStageQuest);
    r.Ref("_notificationDayQuest", s._notificationDayQuest);
    r.Ref("_notificationTurretUpQuest", s._notificationTurretUpQuest);
    r.Refs("_notificationPages", s._notificationPages);
    r.Refs("_notificationRankQuest", s._notificationRankQuest);
    r.Ref("_notificationLimit", s._notificationLimit);
    r.Ref("_notificationDay", s._notificationDay);
    // PageShop reads a list under the same key. They are separate members of separate components,
    // so each needs its own entries in the layout.
    r.Refs("m_TodayBoxs", s.m_TodayBoxs);
    r.Ref("m_OpenBox", s.m_OpenBox);
    r.Ref("m_Rt_ShopContent", s.m_Rt_ShopContent);
    r.Refs("m_Tutorials", s.m_Tutorials);
    r.Ref("m_TutorialBg", s.m_TutorialBg);
    r.Ref("m_ScrollController", s.m_ScrollController);
    r.Clip("_bgm", s._bgm);
    r.Clip("_clipClick", s._clipClick);
  });
  // No ReadScreen here: the shop is a MainPage, not a UIScreen.
  LayoutRegistry::Register<PageShop>("PageShop", [](PageShop& p, LayoutReader& r) {
    r.Ref("mUserinfo", p.mUserinfo);
    r.Ref("m_TextRuby", p.m_TextRuby);
    r.Ref("m_TextCoin", p.m_TextCoin);
    r.Ref("m_LimitPack", p.m_LimitPack);
    // Order matters, because BuyTodayBox uses the slot as an index into this list: "ButtonEvery2"
    // buys entry 1 and "ButtonEvery6" entry 5.
    r.Refs("m_TodayBoxs", p.m_TodayBoxs);
    r.Ref("m_Oj_LimitPack", p.m_Oj_LimitPack);
    r.Ref("m_Oj_EveryPack", p.m_Oj_EveryPack);
    // PageShop::Reflash puts deck position i into entry i, so the list has to follow the deck's
    // order.
    r.Refs("uiTurrets", p.uiTurrets);
    // Used twice by the page: Start looks up the price labels by path below this object, and
    // ShowSection scrolls by moving it.
    r.Ref("m_Content", p.m_Content);
    // This and the next value are the y positions ShowSection gives the content, so they must be
    // adjusted when the sections move in the layout.
    r.Field("m_CoinSectionY", p.m_CoinSectionY);
    r.Field("m_RubySectionY", p.m_RubySectionY);
  });
  // Registered by name alone: this call supplies no lambda, so no fields are listed for it.
  LayoutRegistry::Register<PageTurret>("PageTurret");
  LayoutRegistry::Register<PageStage>("PageStage", [](PageStage& p, LayoutReader& r) {
    r.Ref("mUserinfo", p.mUserinfo);
    r.Refs("m_UiTurrets", p.m_UiTurrets);
    r.Refs("m_ImgTurretRanks", p.m_ImgTurretRanks);
    r.Sprites("m_SprTurretRanks", p.m_SprTurretRanks);
    r.Ref("m_TextCoin", p.m_TextCoin);
    r.Ref("m_TextRuby", p.m_TextRuby);
    r.Ref("m_TextInfinityScore", p.m_TextInfinityScore);
    r.Ref("m_RankBox", p.m_RankBox);
    r.Ref("m_RankBoxFill", p.m_RankBoxFill);
    r.Ref("m_RankBoxText", p.m_RankBoxText);
    // The second group repeats the box, fill and text of the first under its own keys; a change to
    // one group usually concerns the other.
    r.Ref("m_OffRankBox", p.m_OffRankBox);
    r.Ref("m_OffRankBoxFill", p.m_OffRankBoxFill);
    r.Ref("m_OffRankBoxText", p.m_OffRankBoxText);
  });
  LayoutRegistry::Register<PageRank>("PageRank", [](PageRank& p, LayoutReader& r) {
    // The position is the board number in PageRank::ShowBoard: 0 total, 1 PvP, 2 infinity. Another
    // order would highlight the wrong tab.
    r.Refs("m_Tabs", p.m_Tabs);
    r.Field("m_ColorClick", p.m_ColorClick);
    r.Field("m_ColorNone", p.m_ColorNone);
    // The length of this list caps how many leaderboard rows can be shown, since ShowBoard fills
    // existing rows and creates none.
    r.Refs("m_Scroll_Infos", p.m_Scroll_Infos);
    // ShowBoard sets this content's height from the number of visible rows, so only the width of
    // the layout's size survives.
    r.Ref("_rtContent", p._rtContent);
    r.Ref("m_My_RankInfo", p.m_My_RankInfo);
    r.Ref("mUserinfo", p.mUserinfo);
    r.Ref("m_TextCoin", p.m_TextCoin);
    r.Ref("m_TextRuby", p.m_TextRuby);
    r.Ref("m_Text_Counting", p.m_Text_Counting);
    r.Ref("_textTime", p._textTime);
  });
  LayoutRegistry::Register<ScrollController>("ScrollController", [](ScrollController& s, LayoutReader& r) {
    r.Field("_isReverse", s._isReverse);
    r.Field("_isSpring", s._isSpring);
    r.Field("_springValue", s._springValue);
    r.Ref("_viewPort", s._viewPort);
    r.Field("_maxIndex", s._maxIndex);
    // A list despite the singular name, hence Refs and not Ref.
    r.Refs("_indexManager", s._indexManager);
  });
  LayoutRegistry::Register<ButtonIndexManager>("ButtonIndexManager", [](ButtonIndexManager& b, LayoutReader& r) {
    r.Field("_isRequireReverse", b._isRequireReverse);
    r.Refs("_buttons", b._buttons);
    // Read with Field, so the positions are values held in the layout itself and not references to
    // other objects.
    r.Field("_buttonPositions", b._buttonPositions);
    r.Ref("_guideLine", b._guideLine);
  });
  LayoutRegistry::Register<ButtonManager>("ButtonManager", [](ButtonManager& b, LayoutReader& r) {
    r.Ref("_text", b._text);
    r.Ref("_buttonImage", b._buttonImage);
    r.Sprite("_spriteLock", b._spriteLock);
    // A set of sprites, whereas the lock above is a single one.
    r.Sprites("_spriteOpen", b._spriteOpen);
    r.Ref("_guideLine", b._guideLine);
    r.Clip("_clickClip", b._clickClip);
  });
  LayoutRegistry::Register<MessageBoxPopup>("MessageBoxPopup", [](MessageBoxPopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    // changeMode shows one of three groups: this one, m_Oj_Reward or m_BuyComplete. All three must
    // be wired, as an empty handle is skipped silently and its group would keep its state.
    r.Ref("m_Oj_RubyBuy", p.m_Oj_RubyBuy);
    r.Ref("m_TextRuby_Buy", p.m_TextRuby_Buy);
    r.Ref("m_Oj_Reward", p.m_Oj_Reward);
    // This and m_Oj_RewardFail are switched only for the reward kind, where exactly one of them is
    // turned on.
    r.Ref("m_Oj_RewardSuccess", p.m_Oj_RewardSuccess);
    r.Ref("m_TextRewardRuby", p.m_TextRewardRuby);
    r.Ref("m_Oj_RewardFail", p.m_Oj_RewardFail);
    r.Ref("m_TextRewardFail", p.m_TextRewardFail);
    r.Ref("m_BuyComplete", p.m_BuyComplete);
    r.Ref("m_TextBuyComplete", p.m_TextBuyComplete);
  });
  LayoutRegistry::Register<QuitPopup>("QuitPopup", [](QuitPopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    r.Ref("m_Text_Quit", p.m_Text_Quit);
  });
  LayoutRegistry::Register<NotificationPopup>("NotificationPopup", [](NotificationPopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    // The class has no code of its own, so whoever opens the popup has to fill these texts.
    r.Ref("_textTitle", p._textTitle);
    r.Ref("_textContent", p._textContent);
    r.Ref("_textValue", p._textValue);
  });
  LayoutRegistry::Register<ErrorMessagePopup>("ErrorMessagePopup", [](ErrorMessagePopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    r.Ref("_textErrorMessage", p._textErrorMessage);
  });
  LayoutRegistry::Register<SocalPopup>("SocalPopup", [](SocalPopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    r.Ref("_panel", p._panel);
    r.Ref("m_Img_Achi", p.m_Img_Achi);
    r.Sprites("m_Spr_Achis", p.m_Spr_Achis);
    r.Ref("m_Img_Leader", p.m_Img_Leader);
    r.Sprites("m_Spr_Leaders", p.m_Spr_Leaders);
    r.Ref("m_ImgLogin", p.m_ImgLogin);
    r.Sprites("m_SprSignIns", p.m_SprSignIns);
    r.Sprites("m_SprSignOuts", p.m_SprSignOuts);
    r.Ref("m_TextReward", p.m_TextReward);
  });
  // Another registration by name alone; the two popups below each refer to an AccountDelete
  // component.
  LayoutRegistry::Register<AccountDelete>("AccountDelete");
  LayoutRegistry::Register<AccountDeletePopup>("AccountDeletePopup", [](AccountDeletePopup& p, LayoutReader& r) {
    ReadScreen(p, r);
    r.Ref("_accountDelete", p._accountDelete);
  });
  LayoutRegistry::Register<JoinAccountDeletePopup>("JoinAccountDeletePopup",
                                                   [](JoinAccountDeletePopup& p, LayoutReader& r) {
                                                     ReadScreen(p, r);
                                                     // The same key as in AccountDeletePopup does not
                                                     // clash, because each type reads through its own
                                                     // lambda.
                                                     r.Ref("_accountDelete", p._accountDelete);
                                                   });
}
