/*
 * Registers the online lobby components with the layout registry, each with a lambda that pairs
 * layout keys with members. It is a separate registration call from RegisterLobbyLayouts, so
 * start-up needs both for a lobby that uses both sets of types.
 */
#include "lobby/OnlineLobbyLayouts.h"

#include "core/SideScroll.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/BattleBox.h"
#include "lobby/PageBattle.h"
#include "lobby/ScreenMain.h"
#include "lobby/SlidePopup.h"
#include "lobby/UI_MapSetting.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterOnlineLobbyLayouts() {
  LayoutRegistry::Register<PageBattle>("PageBattle", [](PageBattle& p, LayoutReader& r) {
    // Entry i shows deck position i, and m_ImgTurretRanks below is indexed in step with it, so
    // both lists must have the same order.
    r.Refs("uiTurrets", p.uiTurrets);
    r.Refs("m_ImgTurretRanks", p.m_ImgTurretRanks);
    // Ordered by skill grade: PageBattle::Reflash clamps the grade to 0 to 3 and uses it as the
    // index here.
    r.Sprites("m_SprTurretRanks", p.m_SprTurretRanks);
    r.Ref("main", p.main);
    r.Refs("m_RandomBoxs", p.m_RandomBoxs);
    // PageBattle remembers this panel's layout position and restores it whenever the page is
    // shown.
    r.Ref("_rtRankInfo", p._rtRankInfo);
    r.Ref("mUserinfo", p.mUserinfo);
    r.Ref("m_TextCoin", p.m_TextCoin);
    r.Ref("m_TextRuby", p.m_TextRuby);
  });
  LayoutRegistry::Register<BattleBox>("BattleBox", [](BattleBox& b, LayoutReader& r) {
    // A plain number stored in the layout for each box, not a reference.
    r.Field("index", b.index);
    r.Ref("m_Img_Btn", b.m_Img_Btn);
    r.Sprite("m_Spr_BtnEmpty", b.m_Spr_BtnEmpty);
    r.Sprite("m_Spr_BtnAct", b.m_Spr_BtnAct);
    r.Sprite("m_Spr_BtnOpen", b.m_Spr_BtnOpen);
    r.Ref("m_Img_Box", b.m_Img_Box);
    r.Sprites("m_Spr_Boxs", b.m_Spr_Boxs);
    r.Ref("m_Text_TimerMinute", b.m_Text_TimerMinute);
    r.Ref("m_Text_TimerSecond", b.m_Text_TimerSecond);
    r.Ref("m_ImgState", b.m_ImgState);
    r.Sprite("m_Spr_StateOpen", b.m_Spr_StateOpen);
    r.Sprite("m_Spr_StateVideo", b.m_Spr_StateVideo);
    r.Sprite("m_Spr_StateRuby", b.m_Spr_StateRuby);
    r.Ref("m_TextRubyPrice", b.m_TextRubyPrice);
    r.Ref("m_Main", b.m_Main);
  });
  LayoutRegistry::Register<UI_MapSetting>("UI_MapSetting", [](UI_MapSetting& m, LayoutReader& r) {
    r.Refs("m_Tiles", m.m_Tiles);
    r.Sprite("m_SprTile", m.m_SprTile);
    r.Sprites("m_SprLines", m.m_SprLines);
    // A single reference, while the tiles above are a list.
    r.Ref("m_Pb_Tile", m.m_Pb_Tile);
  });
  LayoutRegistry::Register<SlidePopup>("SlidePopup", [](SlidePopup& p, LayoutReader& r) {
    // Read directly, because the ReadScreen helper sits in an unnamed namespace of
    // LobbyLayouts.cpp and cannot be reached from here.
    r.Field("_isPopup", p._isPopup);
    r.Ref("_panel", p._panel);
    r.Ref("m_Img_Bgm", p.m_Img_Bgm);
    // On and off states are separate sprite sets, here and for the effects below.
    r.Sprites("m_Spr_BgmOns", p.m_Spr_BgmOns);
    r.Sprites("m_Spr_BgmOffs", p.m_Spr_BgmOffs);
    r.Ref("m_Img_Eff", p.m_Img_Eff);
    r.Sprites("m_Spr_EffOns", p.m_Spr_EffOns);
    r.Sprites("m_Spr_EffOffs", p.m_Spr_EffOffs);
    r.Ref("m_Img_Reward", p.m_Img_Reward);
    r.Sprites("m_Spr_Rewards", p.m_Spr_Rewards);
    r.Ref("m_Img_Review", p.m_Img_Review);
    r.Sprites("m_Spr_Reviews", p.m_Spr_Reviews);
    r.Ref("m_Img_Help", p.m_Img_Help);
    r.Sprites("m_Spr_Helps", p.m_Spr_Helps);
    r.Ref("m_Img_Share", p.m_Img_Share);
    r.Sprites("m_Spr_Shares", p.m_Spr_Shares);
    r.Ref("m_Img_Gdpr", p.m_Img_Gdpr);
    r.Sprites("m_Spr_Gdprs", p.m_Spr_Gdprs);
    r.Ref("m_TextUUID", p.m_TextUUID);
    r.Ref("m_TextSoundSource", p.m_TextSoundSource);
    r.Ref("m_TextVersion", p.m_TextVersion);
    r.Ref("_buttonDelete", p._buttonDelete);
  });
}
