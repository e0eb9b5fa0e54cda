#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
}

// The ranking page's help: two tabs, how the tiers work and what each tier pays.
class RankToolTipPopup : public UIScreen {
  ENG_COMPONENT(RankToolTipPopup)

 public:
  static constexpr int TAP_INFO = 0, TAP_REWARD = 1;

  eng::Handle<eng::Image> mImgBtnInfo, mImgBtnReward;
  eng::Handle<eng::GameObject> mOffBtnInfo, mOffBtnReward, mInfo, mReward, _textRewardText;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  int tab() const { return tab_; }

 private:
  void changeTap(int tapMode);
  int tab_ = TAP_INFO;
};
