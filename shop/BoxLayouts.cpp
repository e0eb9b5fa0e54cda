/*
 * Tells the layout registry how to fill six box-related components. Each entry pairs a type name
 * with a function that hands the component's fields to a LayoutReader, one call per field. The
 * reader method follows the kind of field: Ref for one object, Refs for a group, Sprites and Clip
 * for assets, and Field for plain values.
 */
#include "shop/BoxLayouts.h"

#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "shop/BoxContent.h"
#include "shop/Gift_InfoBox.h"
#include "shop/InAppBoxPricePopup.h"
#include "shop/InfoFixedPopup.h"
#include "shop/InfoRandomPopup.h"
#include "shop/OpenBox.h"

namespace {
using eng::LayoutReader;
using eng::LayoutRegistry;
}  // namespace

// Each key is spelled exactly like its member, but the compiler does not tie the two together.
// Renaming a member leaves the string as it is, and the string is what the reader is given.
void RegisterBoxLayouts() {
  LayoutRegistry::Register<Gift_InfoBox>("Gift_InfoBox", [](Gift_InfoBox& g, LayoutReader& r) {
    r.Ref("m_Coin", g.m_Coin);
    r.Ref("m_UiTurret", g.m_UiTurret);
    r.Ref("m_TextValue", g.m_TextValue);
    r.Ref("m_TurretBg", g.m_TurretBg);
    r.Sprites("m_SprTurretBgs", g.m_SprTurretBgs);
    r.Ref("m_Anim", g.m_Anim);
    r.Ref("m_LegendAction", g.m_LegendAction);
    r.Ref("m_MaxOj", g.m_MaxOj);
    r.Ref("m_MaxAnim", g.m_MaxAnim);
    r.Ref("m_TextMax", g.m_TextMax);
    r.Ref("m_NewMark", g.m_NewMark);
  });
  LayoutRegistry::Register<OpenBox>("OpenBox", [](OpenBox& o, LayoutReader& r) {
    r.Ref("m_ImgBox", o.m_ImgBox);
    r.Sprites("m_SprBoxs", o.m_SprBoxs);
    r.Ref("m_bg", o.m_bg);
    r.Field("m_StartColor", o.m_StartColor);
    r.Field("m_EndColor", o.m_EndColor);
    r.Ref("m_Anim", o.m_Anim);
    r.Ref("m_Board", o.m_Board);
    r.Refs("m_GiftBoxs", o.m_GiftBoxs);
    r.Ref("m_ButtonClose", o.m_ButtonClose);
    r.Clip("clip_Open", o.clip_Open);
    r.Clip("clip_BoxOpen", o.clip_BoxOpen);
    r.Clip("clip_Coin", o.clip_Coin);
    r.Clip("clip_Button", o.clip_Button);
    r.Ref("tap1", o.tap1);
  });
  // Order matters in both groups. BoxContent::SetPackage writes m_Text_Lines by index, four grade
  // ranges and then the legend chance, and picks from m_SprBoxs by pack type. The key and figures
  // are not bound because SetPackage sets them.
  LayoutRegistry::Register<BoxContent>("BoxContent", [](BoxContent& b, LayoutReader& r) {
    r.Ref("m_Text_BoxName", b.m_Text_BoxName);
    r.Ref("m_Text_Total", b.m_Text_Total);
    r.Refs("m_Text_Lines", b.m_Text_Lines);
    r.Ref("m_ImgBox", b.m_ImgBox);
    r.Sprites("m_SprBoxs", b.m_SprBoxs);
  });
  LayoutRegistry::Register<InfoFixedPopup>("InfoFixedPopup", [](InfoFixedPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Refs("m_InfoBoxs", p.m_InfoBoxs);
  });
  LayoutRegistry::Register<InfoRandomPopup>("InfoRandomPopup", [](InfoRandomPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    // The group and the single reference below differ by one letter in both key and member, so
    // they are easily swapped.
    r.Refs("m_BoxContents", p.m_BoxContents);
    r.Ref("m_BoxContent", p.m_BoxContent);
    r.Ref("m_Text_Title", p.m_Text_Title);
    r.Ref("m_ImgBox", p.m_ImgBox);
    r.Sprites("m_SprBoxs", p.m_SprBoxs);
  });
  // Name and value are separate texts for each grade here, while BoxContent joins both in one
  // line.
  LayoutRegistry::Register<InAppBoxPricePopup>("InAppBoxPricePopup", [](InAppBoxPricePopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("m_ImgBox", p.m_ImgBox);
    r.Ref("m_TextFixedTitle", p.m_TextFixedTitle);
    r.Ref("m_TextNomalName", p.m_TextNomalName);
    r.Ref("m_TextNomalValue", p.m_TextNomalValue);
    r.Ref("m_TextUniqueName", p.m_TextUniqueName);
    r.Ref("m_TextUniqueValue", p.m_TextUniqueValue);
    r.Ref("m_TextHeroName", p.m_TextHeroName);
    r.Ref("m_TextHeroValue", p.m_TextHeroValue);
    r.Ref("m_TextLegendName", p.m_TextLegendName);
    r.Ref("m_TextLegendValue", p.m_TextLegendValue);
    r.Ref("m_TextPrice", p.m_TextPrice);
  });
}
