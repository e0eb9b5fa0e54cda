/*
 * Ties the core UI components to the names that layouts use for them. Each registration gives a
 * component type and its layout name, and most add a callback that fills the component's members
 * through a LayoutReader. The reader method chosen tells what kind of value a member takes: plain
 * fields, references, sprites, fonts, assets or named enum values. The callbacks share no state
 * apart from the table of button types.
 */
#include "core/CoreLayouts.h"

#include "core/Button_Script.h"
#include "core/CheckCoin.h"
#include "core/CheckRuby.h"
#include "core/FontSwapMacro.h"
#include "core/LanguageText.h"
#include "core/LoadingPopup.h"
#include "core/LocalizingManager.h"
#include "core/QK/Localization/LocalizationFont.h"
#include "core/QK/Localization/LocalizationFontManager.h"
#include "core/SaleButtonAction.h"
#include "core/SideScroll.h"
#include "core/SpUpgrade_Button_Script.h"
#include "core/TextLocalize.h"
#include "core/TutorialText.h"
#include "core/UIManager.h"
#include "core/UIScreen.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "core/UserRankInfo.h"
#include "core/VZ/UISafearea.h"
#include "core/VZTextAlign.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Layout.h"

namespace {
// Both button components read their type through this table, so they accept the same spellings. A
// new BUTTON_TYPE value needs a pair here before a layout can name it. The array behind the list
// lives as long as the list itself, so the callbacks can use it after registration has ended.
const std::initializer_list<std::pair<const char*, BUTTON_TYPE>> kButtonTypes = {
    {"UP_EVENT", BUTTON_TYPE::UP_EVENT}, {"DOWN_EVENT", BUTTON_TYPE::DOWN_EVENT}};
}

// The callbacks capture nothing and get the component and the reader as arguments, so they do not
// depend on this function still running. The quoted names are the contract with the layout data:
// renaming a C++ member is harmless, but changing its string means changing the layouts too.
void RegisterCoreLayouts() {
  using eng::LayoutReader;
  using eng::LayoutRegistry;
  LayoutRegistry::Register<UIScreen>("UIScreen", [](UIScreen& s, LayoutReader& r) { r.Field("_isPopup", s._isPopup); });
  // Registered by name alone, with no callback, so no member is filled from the layout here.
  LayoutRegistry::Register<UIManager>("UIManager");
  LayoutRegistry::Register<LoadingPopup>("LoadingPopup", [](LoadingPopup& s, LayoutReader& r) {
    // Read again here because this callback does not go through the one for UIScreen.
    r.Field("_isPopup", s._isPopup);
    r.Ref("_Rotate", s._Rotate);
    r.Field("_fSpeed", s._fSpeed);
  });
  LayoutRegistry::Register<Button_Script>("Button_Script", [](Button_Script& b, LayoutReader& r) {
    r.Ref("Panel_Transform", b.Panel_Transform);
    // The layout holds the type as a name, which kButtonTypes maps to the enum value.
    r.Enum("Button_Type", b.Button_Type, kButtonTypes);
    r.Field("m_changeScale", b.m_changeScale);
    r.Field("isButtonAction", b.isButtonAction);
    r.Field("isDisable", b.isDisable);
    // Three groups follow, each with a flag and its targets: sprites for isSprChange, objects for
    // isActiveAction, and a target with two positions for isPositionAction. All members are read
    // whatever the flags say, so the flags have no influence on loading.
    r.Field("isSprChange", b.isSprChange);
    r.Sprite("mSprButton_Idle", b.mSprButton_Idle);
    r.Sprite("mSprButton_Down", b.mSprButton_Down);
    r.Sprite("mSprButton_Disable", b.mSprButton_Disable);
    r.Field("isActiveAction", b.isActiveAction);
    r.Ref("m_UpObject", b.m_UpObject);
    r.Ref("m_DownObject", b.m_DownObject);
    r.Ref("m_DisObject", b.m_DisObject);
    r.Field("isPositionAction", b.isPositionAction);
    r.Ref("m_PositionTarget", b.m_PositionTarget);
    r.Field("m_Up_Postion", b.m_Up_Postion);
    r.Field("m_Down_Postion", b.m_Down_Postion);
  });
  LayoutRegistry::Register<SpUpgrade_Button_Script>("SpUpgrade_Button_Script",
                                                    [](SpUpgrade_Button_Script& b, LayoutReader& r) {
                                                      r.Ref("Panel_Transform", b.Panel_Transform);
                                                      r.Field("Transform_Name", b.Transform_Name);
                                                      r.Enum("Button_Type", b.Button_Type, kButtonTypes);
                                                    });
  // A namespace is written with a dot in the layout name where C++ has a double colon; the VZ and
  // QK components below follow the same form.
  LayoutRegistry::Register<XW_TOOL::Ui_Sprite_Animation_Script>(
      "XW_TOOL.Ui_Sprite_Animation_Script", [](XW_TOOL::Ui_Sprite_Animation_Script& a, LayoutReader& r) {
        r.Field("animationName", a.animationName);
        r.Field("isStartPlay", a.isStartPlay);
        r.Field("isLoop", a.isLoop);
        r.Ref("mImage", a.mImage);
        r.Sprites("mSprites", a.mSprites);
        r.Field("mSpeed", a.mSpeed);
        r.Ref("msgTarget", a.msgTarget);
        r.Field("isFinishMessage", a.isFinishMessage);
        r.Field("isTargetIndexMessage", a.isTargetIndexMessage);
        r.Field("targetIndexs", a.targetIndexs);
      });
  LayoutRegistry::Register<VZ::UISafearea>("VZ.UISafearea", [](VZ::UISafearea& s, LayoutReader& r) {
    r.Ref("_canvasScaler", s._canvasScaler);
    r.Ref("_panel", s._panel);
    // Refs fills a list of references, where Ref fills a single one.
    r.Refs("_bg", s._bg);
  });
  LayoutRegistry::Register<VZTextAlign>("VZTextAlign", [](VZTextAlign& t, LayoutReader& r) {
    r.Field("_isSpring", t._isSpring);
    r.Field("_springValue", t._springValue);
    r.Ref("_viewPort", t._viewPort);
    r.Refs("_txtLabels", t._txtLabels);
    r.Field("_texts", t._texts);
  });
  LayoutRegistry::Register<SideScroll>("SideScroll",
                                       [](SideScroll& s, LayoutReader& r) { r.Field("_isRight", s._isRight); });
  LayoutRegistry::Register<SaleButtonAction>("SaleButtonAction");
  // The text and the starting value come from the layout; _score and time are not read and begin
  // at the zeros of their initialisers.
  LayoutRegistry::Register<CheckCoin>("CheckCoin", [](CheckCoin& c, LayoutReader& r) {
    r.Ref("_textCoin", c._textCoin);
    r.Field("_fScore", c._fScore);
  });
  LayoutRegistry::Register<CheckRuby>("CheckRuby", [](CheckRuby& c, LayoutReader& r) {
    r.Ref("_textRuby", c._textRuby);
    r.Field("_fScore", c._fScore);
  });
  LayoutRegistry::Register<UiTurret>("UiTurret", [](UiTurret& u, LayoutReader& r) {
    r.Ref("mImgTurret", u.mImgTurret);
    r.Ref("mImgTurretSide", u.mImgTurretSide);
    // The sprites are read into a temporary vector and copied up to the shorter of the two
    // lengths, so the member's own size never changes. If it had three places, a layout with five
    // sprites would lose the last two, and one with two sprites would leave the third place as it
    // was.
    std::vector<eng::SpritePtr> v;
    r.Sprites("mSprTurrets", v);
    for (size_t i = 0; i < v.size() && i < u.mSprTurrets.size(); ++i) u.mSprTurrets[i] = v[i];
    // The vector is used for both lists, so it is emptied first to keep turret sprites from
    // carrying over into the side sprites.
    v.clear();
    r.Sprites("mSprSideTurrets", v);
    for (size_t i = 0; i < v.size() && i < u.mSprSideTurrets.size(); ++i) u.mSprSideTurrets[i] = v[i];
  });
  LayoutRegistry::Register<UserInfo>("UserInfo", [](UserInfo& u, LayoutReader& r) {
    r.Ref("_imgRankIcon", u._imgRankIcon);
    r.Sprites("_sprRankIcons", u._sprRankIcons);
    r.Ref("_textName", u._textName);
    r.Ref("_textRankScore", u._textRankScore);
    // The starting value is a plain number, read the same way as for the coin and ruby counters.
    r.Field("_fScore", u._fScore);
  });
  LayoutRegistry::Register<UserRankInfo>("UserRankInfo", [](UserRankInfo& u, LayoutReader& r) {
    r.Refs("m_UiTurrets", u.m_UiTurrets);
    r.Ref("m_TextRank", u.m_TextRank);
    r.Ref("m_ImgRatingRank", u.m_ImgRatingRank);
    r.Sprites("m_SprRatingRanks", u.m_SprRatingRanks);
    r.Ref("m_TextGameId", u.m_TextGameId);
    r.Ref("m_TextScore", u.m_TextScore);
    r.Refs("m_ImgBacks", u.m_ImgBacks);
    r.Sprites("m_SprBacks", u.m_SprBacks);
  });
  LayoutRegistry::Register<XmlLocalization>("XmlLocalization");
  LayoutRegistry::Register<LocalizingManager>(
      "LocalizingManager", [](LocalizingManager& m, LayoutReader& r) { r.Asset("_jsonFile", m._jsonFile); });
  LayoutRegistry::Register<QK::Localization::LocalizationFontManager>(
      "QK.Localization.LocalizationFontManager", [](QK::Localization::LocalizationFontManager& m, LayoutReader& r) {
        // Each font has a named entry of its own, while passFonts takes a whole list. A font
        // member added to the manager also needs a line here, or the layout cannot set it.
        r.Font("default_font", m.default_font);
        r.Fonts("passFonts", m.passFonts);
        r.Font("font_ko", m.font_ko);
        r.Font("font_en", m.font_en);
        r.Font("font_ja", m.font_ja);
        r.Font("font_zhs", m.font_zhs);
        r.Font("font_zht", m.font_zht);
        r.Font("font_de", m.font_de);
        r.Font("font_it", m.font_it);
        r.Font("font_es", m.font_es);
        r.Font("font_fr", m.font_fr);
        r.Font("font_id", m.font_id);
        r.Font("font_pt", m.font_pt);
        r.Font("font_vi", m.font_vi);
        r.Font("font_tr", m.font_tr);
        r.Font("font_th", m.font_th);
        r.Font("font_ru", m.font_ru);
        r.Font("font_hi", m.font_hi);
      });
  LayoutRegistry::Register<QK::Localization::LocalizationFont>("QK.Localization.LocalizationFont");
  LayoutRegistry::Register<TextLocalize>("TextLocalize",
                                         [](TextLocalize& t, LayoutReader& r) { r.Field("_ID", t._ID); });
  LayoutRegistry::Register<LanguageText>("LanguageText",
                                         [](LanguageText& t, LayoutReader& r) { r.Field("Index", t.Index); });
  // Two pairs of an index and a text reference, one for the title and one for the info; each pair
  // has to be set together in the layout.
  LayoutRegistry::Register<TutorialText>("TutorialText", [](TutorialText& t, LayoutReader& r) {
    r.Field("titleIndex", t.titleIndex);
    r.Ref("m_TextTitle", t.m_TextTitle);
    r.Field("infoIndex", t.infoIndex);
    r.Ref("m_TextInfo", t.m_TextInfo);
  });
  LayoutRegistry::Register<FontSwapMacro>("FontSwapMacro");
}
