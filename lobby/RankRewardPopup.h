#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The rubies a leaderboard position is worth. It only shows the amount; nothing in the game opens it
// yet, since the player's position is never set.
class RankRewardPopup : public UIScreen {
  ENG_COMPONENT(RankRewardPopup)

 public:
  eng::Handle<eng::Text> mTextRank, mTextRuby;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  // The rubies of position p's band (p of -1, never set, falls in the first place's band).
  static int RubiesFor(int position);
};
