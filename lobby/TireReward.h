#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The turret-upgrade gauge: it fills with the player's turret upgrades up to 50, then enables its
// reward button, which has the main screen spend fifty upgrades on a box and closes the popup it sits in
// so the box opens in view.
class TireReward : public eng::Component {
  ENG_COMPONENT(TireReward)

 public:
  static constexpr int kGoal = 50;
  eng::Handle<eng::Text> mCountText;
  eng::Handle<eng::Image> mFillAmount;
  eng::Handle<eng::Button> mBtn;
  eng::Handle<eng::GameObject> mOn, mOff;

  static constexpr const char* kClaimMethod = "OpenTurretQuestDiaBox";

  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
