/*
 * Ties each online component type to the name that layout data uses for it, and tells the layout
 * reader which members to fill. A registration pairs a name with an optional function that gets
 * the component and a reader: Field is used for plain values, Ref for handles to other objects and
 * Clip for the searching clip. A member not listed in its function is left as the component's own
 * code sets it.
 */
#include "online/OnlineLayouts.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "online/Adapter.h"
#include "online/ItemControllerLimited.h"
#include "online/Mail.h"
#include "online/MailLimited.h"
#include "online/MailPopup.h"
#include "online/PlayfabOutPopup.h"
#include "online/PvpSearchPopup.h"
#include "online/ReconnetPopup.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterOnlineLayouts() {
  // Adapter has no reader function, so it is made by name alone.
  LayoutRegistry::Register<Adapter>("Adapter");
  LayoutRegistry::Register<PvpSearchPopup>("PvpSearchPopup", [](PvpSearchPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("mAnim", p.mAnim);
    r.Ref("m_Text_State", p.m_Text_State);
    r.Ref("mBtnCancel", p.mBtnCancel);
    r.Field("DELAY_TIME", p.DELAY_TIME);
    r.Clip("_searchingClip", p._searchingClip);
  });
  LayoutRegistry::Register<ReconnetPopup>("ReconnetPopup",
                                          [](ReconnetPopup& p, LayoutReader& r) { r.Field("_isPopup", p._isPopup); });
  // _allRecv is left out on purpose: it is running state, not layout data.
  LayoutRegistry::Register<MailPopup>("MailPopup", [](MailPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("_textCount", p._textCount);
    r.Ref("_textTitle", p._textTitle);
    r.Ref("_textAllRecv", p._textAllRecv);
    r.Ref("_lodingPanel", p._lodingPanel);
    r.Ref("_resultPanel", p._resultPanel);
    r.Ref("_textResultValue", p._textResultValue);
    r.Ref("_textMailResultTitle", p._textMailResultTitle);
  });
  LayoutRegistry::Register<Mail>("Mail", [](Mail& m, LayoutReader& r) {
    // The quoted keys must match the layout data letter for letter, odd spellings such as
    // _textRecevie included, so renaming one here means changing the data too.
    r.Ref("_textMessage", m._textMessage);
    r.Ref("_textValue", m._textValue);
    r.Ref("_textRecevie", m._textRecevie);
    r.Ref("_textExpireTime", m._textExpireTime);
    r.Ref("_Active", m._Active);
  });
  LayoutRegistry::Register<MailLimited>("MailLimited",
                                        [](MailLimited& m, LayoutReader& r) { r.Ref("_itemLimited", m._itemLimited); });
  LayoutRegistry::Register<ItemControllerLimited>(
      "ItemControllerLimited", [](ItemControllerLimited& c, LayoutReader& r) { r.Field("max", c.max); });
  LayoutRegistry::Register<PlayfabOutPopup>("PlayfabOutPopup", [](PlayfabOutPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("m_Text", p.m_Text);
  });
}
