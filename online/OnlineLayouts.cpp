#include "online/OnlineLayouts.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "online/Adapter.h"
#include "online/PvpSearchPopup.h"
#include "online/ReconnetPopup.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterOnlineLayouts() {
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
}
