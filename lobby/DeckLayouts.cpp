/*
 * Tells the layout reader how to fill the deck page's components. A registration pairs a component
 * name with a function that receives the component and a LayoutReader and fills its fields one by
 * one: links, lists of links, sprites, sounds, a font and a template. In each call the string is
 * the key in the layout and the second argument is the member that receives the value. The
 * functions capture nothing, so they can still run after RegisterDeckLayouts has returned.
 */
#include "lobby/DeckLayouts.h"

#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "lobby/PageTurret.h"
#include "lobby/ScreenMain.h"
#include "lobby/TapTurret_Btn_Script.h"
#include "lobby/TurretDatas.h"
#include "lobby/TurretTap_1.h"
#include "lobby/TurretTap_2.h"

namespace {
using eng::LayoutReader;
using eng::LayoutRegistry;
}  // namespace

void RegisterDeckLayouts() {
  // The keys are plain strings that the compiler does not check against the layouts. When a member
  // is renamed, its key must stay as it is unless the layouts change with it.
  LayoutRegistry::Register<TapTurret_Btn_Script>("TapTurret_Btn_Script", [](TapTurret_Btn_Script& c, LayoutReader& r) {
    r.Ref("m_UiTurret", c.m_UiTurret);
    r.Ref("m_TextTurretCount", c.m_TextTurretCount);
    r.Ref("m_GageBar", c.m_GageBar);
    r.Ref("m_UpgradeArrow", c.m_UpgradeArrow);
    r.Ref("m_MaxImg", c.m_MaxImg);
    r.Ref("m_DisableMask", c.m_DisableMask);
    r.Ref("m_ImgLevel", c.m_ImgLevel);
    r.Sprites("m_SprLevels", c.m_SprLevels);
    r.Ref("m_ImgUse", c.m_ImgUse);
    r.Sprite("m_SprUse", c.m_SprUse);
    r.Sprite("m_SprChange", c.m_SprChange);
    r.Ref("m_ChangeIcon", c.m_ChangeIcon);
    r.Ref("m_ImgBack", c.m_ImgBack);
    r.Sprites("m_SprBacks", c.m_SprBacks);
    r.Ref("_isNew", c._isNew);
    r.Clip("_clickclip", c._clickclip);
  });
  LayoutRegistry::Register<TurretTap_1>("TurretTap_1", [](TurretTap_1& t, LayoutReader& r) {
    r.Ref("m_RectCollection", t.m_RectCollection);
    // Odd spellings such as "m_Rectcollectable" and "_uiTuretState_Pb" are the keys themselves;
    // changing one here alone would break its link to the layout.
    r.Ref("m_Rectcollectable", t.m_Rectcollectable);
    r.Template("_uiTuretState_Pb", t._uiTuretState_Pb);
    r.Ref("_textCollectionCnt", t._textCollectionCnt);
    r.Ref("_textCollectableCnt", t._textCollectableCnt);
  });
  // Many members here take the same kind of link, so a swapped pair would still compile and show
  // up only as values in the wrong place on screen.
  LayoutRegistry::Register<TurretTap_2>("TurretTap_2", [](TurretTap_2& t, LayoutReader& r) {
    r.Ref("mUiTurret", t.mUiTurret);
    r.Ref("m_TextTurretName", t.m_TextTurretName);
    r.Ref("m_TextDesk", t.m_TextDesk);
    r.Ref("m_ImgTop", t.m_ImgTop);
    r.Ref("m_ImgBody", t.m_ImgBody);
    r.Ref("m_ImgLink1", t.m_ImgLink1);
    r.Ref("m_ImgLink2", t.m_ImgLink2);
    r.Ref("m_ImgBot", t.m_ImgBot);
    r.Sprites("m_SprTops", t.m_SprTops);
    r.Sprites("m_SprBodys", t.m_SprBodys);
    r.Sprites("m_SprLinks", t.m_SprLinks);
    r.Sprites("m_SprBots", t.m_SprBots);
    r.Ref("m_ImgLevel", t.m_ImgLevel);
    r.Sprites("m_SprLevels", t.m_SprLevels);
    r.Ref("m_Text_Type_1", t.m_Text_Type_1);
    r.Ref("m_Text_Type_2", t.m_Text_Type_2);
    r.Ref("m_Text_Target_1", t.m_Text_Target_1);
    r.Ref("m_Text_Target_2", t.m_Text_Target_2);
    r.Ref("m_Text_Attack_1", t.m_Text_Attack_1);
    r.Ref("m_Text_Attack_2", t.m_Text_Attack_2);
    r.Ref("m_Text_Speed_1", t.m_Text_Speed_1);
    r.Ref("m_Text_Speed_2", t.m_Text_Speed_2);
    r.Ref("m_Text_Option1_1", t.m_Text_Option1_1);
    r.Ref("m_Text_Option1_2", t.m_Text_Option1_2);
    r.Ref("m_Text_Option2_1", t.m_Text_Option2_1);
    r.Ref("m_Text_Option2_2", t.m_Text_Option2_2);
    // The m_Oj_Add and m_Text_Add groups share the endings Atk, Spd, Opn1 and Opn2, so an addition
    // to one needs its partner in the other.
    r.Ref("m_Oj_AddAtk", t.m_Oj_AddAtk);
    r.Ref("m_Oj_AddSpd", t.m_Oj_AddSpd);
    r.Ref("m_Oj_AddOpn1", t.m_Oj_AddOpn1);
    r.Ref("m_Oj_AddOpn2", t.m_Oj_AddOpn2);
    r.Ref("m_Text_AddAtk", t.m_Text_AddAtk);
    r.Ref("m_Text_AddSpd", t.m_Text_AddSpd);
    r.Ref("m_Text_AddOpn1", t.m_Text_AddOpn1);
    r.Ref("m_Text_AddOpn2", t.m_Text_AddOpn2);
    r.Ref("m_Bt_Buy", t.m_Bt_Buy);
    r.Ref("m_TextGold", t.m_TextGold);
    r.Ref("mFillAmount", t.mFillAmount);
    r.Ref("mTextAmount", t.mTextAmount);
    r.Ref("mOnButton", t.mOnButton);
    r.Ref("mOffButton", t.mOffButton);
    r.Ref("mTextOnPrice", t.mTextOnPrice);
    r.Ref("mTextOffPrice", t.mTextOffPrice);
    r.Ref("mMax", t.mMax);
    r.Font("m_KorFont", t.m_KorFont);
    r.Ref("_animUpgrade", t._animUpgrade);
    r.Clip("clip_Upgrade", t.clip_Upgrade);
    r.Ref("m_TutoMessageBox2", t.m_TutoMessageBox2);
    r.Ref("m_TutoMessageBox3", t.m_TutoMessageBox3);
  });
  LayoutRegistry::Register<PageTurret>("PageTurret", [](PageTurret& p, LayoutReader& r) {
    r.Ref("main", p.main);
    r.Refs("m_ImgBtDecks", p.m_ImgBtDecks);
    r.Sprites("m_SprBtDeckUse", p.m_SprBtDeckUse);
    r.Sprites("m_SprBtDeckNone", p.m_SprBtDeckNone);
    r.Refs("m_DeckSets", p.m_DeckSets);
    // Each deck has a button list of its own, so a fourth deck would need a new member and a new
    // line here, not just longer lists in the layout.
    r.Refs("m_Deck1_BtnSc", p.m_Deck1_BtnSc);
    r.Refs("m_Deck2_BtnSc", p.m_Deck2_BtnSc);
    r.Refs("m_Deck3_BtnSc", p.m_Deck3_BtnSc);
    r.Ref("m_Tap1", p.m_Tap1);
    r.Ref("m_Tap2", p.m_Tap2);
    r.Ref("tap1", p.tap1);
    r.Ref("tap2", p.tap2);
    r.Ref("m_TextCoin", p.m_TextCoin);
    r.Ref("m_TextRuby", p.m_TextRuby);
    r.Ref("_rtRankInfo", p._rtRankInfo);
    r.Ref("mUserinfo", p.mUserinfo);
    r.Clip("_clickClip", p._clickClip);
    r.Refs("Tuto_MessageBoxs", p.Tuto_MessageBoxs);
    r.Ref("m_TotorialBg", p.m_TotorialBg);
  });
  // Registered without a reader function, so no field is filled from the layout here.
  LayoutRegistry::Register<TurretDatas>("TurretDatas");
}
