/*
 * Registers with the layout system how four components get their fields from layout data. Each
 * reader is stored under its component's class name and, when run, pairs a string key with the
 * member it fills: plain values, references to other objects, lists of references or sprite sets.
 * Nothing is read at registration, so this has to run before a layout that uses these components
 * is loaded.
 */
#include "battle/tutorial/TutorialLayouts.h"

#include <string>

#include "battle/hud/ObjectLayer_Script.h"
#include "battle/popups/PausePopup.h"
#include "battle/tutorial/TutorialInfoText.h"
#include "battle/tutorial/TutorialPopup.h"
#include "battle/tutorial/TutorialStep_Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterTutorialLayouts() {
  LayoutRegistry::Register<TutorialStep_Script>("TutorialStep_Script", [](TutorialStep_Script& t, LayoutReader& r) {
    for (int i = 0; i < TutorialStep_Script::kLayers; ++i) {
      // The keys count from 1 and the arrays from 0: i = 0 reads m_Step1Layer and m_Step1 into
      // slot 0, and i = 6 reads m_Step7Layer and m_Step7 into slot 6.
      std::string n = std::to_string(i + 1);
      r.Ref(("m_Step" + n + "Layer").c_str(), t.m_StepLayers[i]);
      r.Ref(("m_Step" + n).c_str(), t.m_Steps[i]);
    }
    r.Ref("m_Tuto7Hand", t.m_Tuto7Hand);
  });
  LayoutRegistry::Register<TutorialPopup>("TutorialPopup", [](TutorialPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Refs("m_Pages", p.m_Pages);
  });
  LayoutRegistry::Register<TutorialInfoText>("TutorialInfoText", [](TutorialInfoText& t, LayoutReader& r) {
    r.Field("isMergeText", t.isMergeText);
    r.Field("m_TextIndex1", t.m_TextIndex1);
    r.Field("m_TextIndex2", t.m_TextIndex2);
    r.Ref("m_Text", t.m_Text);
  });
  LayoutRegistry::Register<PausePopup>("PausePopup", [](PausePopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("_popUp", p._popUp);
    r.Ref("_imgPopupBg", p._imgPopupBg);
    r.Ref("mImgBgm", p.mImgBgm);
    r.Ref("mImgEff", p.mImgEff);
    r.Ref("mImgHelp", p.mImgHelp);
    r.Ref("mImgMenu", p.mImgMenu);
    r.Ref("mImgRetry", p.mImgRetry);
    r.Ref("mImgContinue", p.mImgContinue);
    r.Sprites("mSprBgmOns", p.mSprBgmOns);
    r.Sprites("mSprBgmOffs", p.mSprBgmOffs);
    r.Sprites("mSprEffOns", p.mSprEffOns);
    r.Sprites("mSprEffOffs", p.mSprEffOffs);
    r.Sprites("mSprHelps", p.mSprHelps);
    r.Sprites("mSprMenus", p.mSprMenus);
    r.Sprites("mSprRetry", p.mSprRetry);
    r.Sprites("mSprContinues", p.mSprContinues);
  });
}
