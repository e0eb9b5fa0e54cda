/*
 * Registers one reader for each of five lobby components, so that a layout can fill in their
 * settings and their links to other objects. Each reader is a lambda that receives the component
 * and copies named entries of the layout into its members. The calls do not depend on one another,
 * so their order is free.
 */
#include "lobby/ProgressLayouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "lobby/AttendanceStepPopup.h"
#include "lobby/QuestList.h"
#include "lobby/QuestPopUp.h"
#include "lobby/StepBox.h"
#include "lobby/TireReward.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterProgressLayouts() {
  // The string is the type's name in the registry and the template argument is the component it
  // stands for. Member keys such as "_panelLoding" are plain strings too, so renaming a C++ member
  // does not rename its key.
  LayoutRegistry::Register<QuestPopUp>("QuestPopUp", [](QuestPopUp& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Refs("m_QuestLists", p.m_QuestLists);
    r.Ref("_textTime", p._textTime);
  });
  // Only links are read here. The reward type, amounts and progress are set at run time through
  // the row's own methods.
  LayoutRegistry::Register<QuestList>("QuestList", [](QuestList& q, LayoutReader& r) {
    r.Ref("m_TextQuestPlan", q.m_TextQuestPlan);
    r.Ref("m_TextFillAmout", q.m_TextFillAmout);
    r.Ref("m_ImgFillAmout", q.m_ImgFillAmout);
    r.Ref("m_RewardCoin", q.m_RewardCoin);
    r.Ref("m_CoinText", q.m_CoinText);
    r.Ref("m_RewardBox", q.m_RewardBox);
    r.Ref("m_RewardRuby", q.m_RewardRuby);
    r.Ref("m_RubyText", q.m_RubyText);
    r.Ref("m_Complete", q.m_Complete);
  });
  LayoutRegistry::Register<TireReward>("TireReward", [](TireReward& t, LayoutReader& r) {
    r.Ref("mCountText", t.mCountText);
    r.Ref("mFillAmount", t.mFillAmount);
    r.Ref("mBtn", t.mBtn);
    r.Ref("mOn", t.mOn);
    r.Ref("mOff", t.mOff);
  });
  LayoutRegistry::Register<AttendanceStepPopup>("AttendanceStepPopup", [](AttendanceStepPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("_panelLoding", p._panelLoding);
    r.Refs("_stepBoxs", p._stepBoxs);
    r.Ref("_textTitle", p._textTitle);
  });
  LayoutRegistry::Register<StepBox>("StepBox", [](StepBox& b, LayoutReader& r) {
    // Sprites have their own reader call, since they are images rather than links to objects.
    r.Sprite("_sprGold", b._sprGold);
    r.Sprite("_sprRuby", b._sprRuby);
    r.Ref("_imgItem", b._imgItem);
    r.Ref("_txtValue", b._txtValue);
    r.Ref("_useImg", b._useImg);
    r.Ref("_seleteImg", b._seleteImg);
    r.Ref("_button", b._button);
  });
}
