/*
 * Registers each component type under a name, together with a function that copies its editable
 * fields from a layout. Field reads a plain value, Ref one object reference and Refs a list of
 * them. The quoted names are lookup keys, so a changed name has to be changed in the layouts as
 * well.
 */
#include "battle/hud/PresentationLayouts.h"

#include "battle/effects/Worm.h"
#include "battle/hud/ActiveAction.h"
#include "battle/hud/CamShake.h"
#include "battle/hud/FrameChecker.h"
#include "battle/hud/ObjectLayer_Script.h"
#include "battle/hud/RotateObj.h"
#include "battle/hud/ScalePingpong.h"
#include "battle/hud/SendObjList.h"
#include "battle/hud/ShakeBoard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterPresentationLayouts() {
  LayoutRegistry::Register<CamShake>("CamShake");
  // Only the power is read here: Start derives the two end points from the object's position, and
  // SetPlay replaces the power.
  LayoutRegistry::Register<ShakeBoard>("ShakeBoard",
                                       [](ShakeBoard& s, LayoutReader& r) { r.Field("shakePower", s.shakePower); });
  LayoutRegistry::Register<ObjectLayer_Script>(
      "ObjectLayer_Script", [](ObjectLayer_Script& o, LayoutReader& r) { r.Refs("m_Targets", o.m_Targets); });
  LayoutRegistry::Register<ActiveAction>("ActiveAction",
                                         [](ActiveAction& a, LayoutReader& r) { r.Field("speed", a.speed); });
  // The clock and the base scale are left out because the component sets them itself while
  // running.
  LayoutRegistry::Register<ScalePingpong>("ScalePingpong", [](ScalePingpong& s, LayoutReader& r) {
    r.Field("pingpongSize", s.pingpongSize);
    r.Field("speed", s.speed);
  });
  LayoutRegistry::Register<RotateObj>("RotateObj", [](RotateObj& o, LayoutReader& r) {
    r.Field("isRight", o.isRight);
    r.Field("Speed", o.Speed);
  });
  LayoutRegistry::Register<Worm>("Worm", [](Worm& w, LayoutReader& r) { r.Ref("mImg", w.mImg); });
  LayoutRegistry::Register<SendObjList>("SendObjList", [](SendObjList& s, LayoutReader& r) { r.Refs("objs", s.objs); });
  LayoutRegistry::Register<FrameChecker>("FrameChecker");
}
