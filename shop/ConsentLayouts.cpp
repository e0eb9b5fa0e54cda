/*
 * Binds the consent screens to their layouts: each registration pairs a type name with a reader
 * that fills one object's members from named layout entries. The registry needs these readers
 * before it can read a layout that uses one of the four names.
 */
#include "shop/ConsentLayouts.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "shop/NewAgreeScene.h"
#include "shop/VZ/AgreeScene.h"
#include "shop/VZ/GdprPopup.h"
#include "shop/VZ/GdprScene.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterConsentLayouts() {
  LayoutRegistry::Register<VZ::AgreeScene>("VZ.AgreeScene", [](VZ::AgreeScene& s, LayoutReader& r) {
    // The quoted name is the key looked up in the layout, so renaming the member alone must leave
    // it unchanged.
    r.Ref("_imgAgreeUse", s._imgAgreeUse);
    r.Ref("_imgAgreeInfo", s._imgAgreeInfo);
  });
  LayoutRegistry::Register<NewAgreeScene>("NewAgreeScene", [](NewAgreeScene& s, LayoutReader& r) {
    r.Ref("_imgAgreeUse", s._imgAgreeUse);
    r.Ref("_imgAgreeInfo", s._imgAgreeInfo);
    r.Ref("_btnStart", s._btnStart);
  });
  LayoutRegistry::Register<VZ::GdprScene>("VZ.GdprScene", [](VZ::GdprScene& s, LayoutReader& r) {
    r.Ref("_closeBtn", s._closeBtn);
    r.Ref("_loadingPanel", s._loadingPanel);
    r.Ref("_loadingIndicator", s._loadingIndicator);
  });
  LayoutRegistry::Register<VZ::GdprPopup>("VZ.GdprPopup", [](VZ::GdprPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("_firstPage", p._firstPage);
    r.Ref("_secondPage", p._secondPage);
  });
}
