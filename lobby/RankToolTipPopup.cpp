/*
 * Switches a help popup between two tabs by showing one set of objects and hiding the other.
 * OnEnable goes back to the info tab, so the last choice is not kept between openings.
 */
#include "lobby/RankToolTipPopup.h"

#include "core/Button_Script.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace {
void Show(eng::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void Show(eng::Image* i, bool on) {
  if (i) i->gameObject()->SetActive(on);
}
}  // namespace

void RankToolTipPopup::OnEnable() { changeTap(TAP_INFO); }

bool RankToolTipPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void RankToolTipPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonInfo")
    changeTap(TAP_INFO);
  else if (name == "ButtonReward")
    changeTap(TAP_REWARD);
  else if (name == "ButtonOk")
    close();
}

void RankToolTipPopup::changeTap(int tapMode) {
  if (tapMode != TAP_INFO && tapMode != TAP_REWARD) return;
  bool info = tapMode == TAP_INFO;
  tab_ = tapMode;
  Show(mInfo.get(), info);
  // The button images cross over: the info tab shows mImgBtnReward with mOffBtnInfo, and the
  // reward tab shows mImgBtnInfo with mOffBtnReward.
  Show(mImgBtnReward.get(), info);
  Show(mOffBtnInfo.get(), info);
  Show(mReward.get(), !info);
  Show(_textRewardText.get(), !info);
  Show(mImgBtnInfo.get(), !info);
  Show(mOffBtnReward.get(), !info);
}
