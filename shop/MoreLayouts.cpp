/*
 * Registers a reader for each of the two types, which binds layout fields to members by name; the
 * quoted names must match the layout data, whatever the members are called.
 */
#include "shop/MoreLayouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "shop/VZ/MoreButton.h"
#include "shop/VZ/UIMoregames.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterMoreLayouts() {
  LayoutRegistry::Register<VZ::UIMoregames>("VZ.UIMoregames", [](VZ::UIMoregames& s, LayoutReader& r) {
    r.Ref("_imgBg", s._imgBg);
    r.Ref("_imgClose", s._imgClose);
    r.Ref("_imgMore", s._imgMore);
    r.Ref("_imgStart", s._imgStart);
    r.Refs("_moreBtns", s._moreBtns);
  });
  LayoutRegistry::Register<VZ::MoreButton>("VZ.MoreButton", [](VZ::MoreButton& b, LayoutReader& r) {
    using T = VZ::MoreButton::MOREBUTTON_TYPE;
    // The layout gives the type as a word, matched here to its enum value.
    r.Enum("_type", b._type, {{"GAME", T::GAME}, {"MORE", T::MORE}, {"START", T::START}});
    r.Ref("_imgShadow", b._imgShadow);
    r.Ref("_imgIcon", b._imgIcon);
    r.Ref("_imgGotIt", b._imgGotIt);
  });
}
