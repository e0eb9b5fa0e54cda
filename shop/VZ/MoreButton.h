#pragma once
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
}

namespace VZ {

// One button of the cross-promotion screen: a promoted game (its store page), the more-games button (the
// maker's page) or the start button (on to the lobby or the sign-in).
class MoreButton : public eng::Component {
  ENG_COMPONENT(MoreButton)

 public:
  enum class MOREBUTTON_TYPE { GAME = 0, MORE = 1, START = 2 };

  MOREBUTTON_TYPE _type = MOREBUTTON_TYPE::GAME;
  eng::Handle<eng::Image> _imgShadow, _imgIcon, _imgGotIt;

  const std::string& packageInfo() const { return packageInfo_; }
  void set_packageInfo(std::string p) { packageInfo_ = std::move(p); }

  void OnClick();
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  // Leaves the screen: to the lobby for a signed-in player, else to the sign-in (through the loader, as
  // the start-up reaches it).
  static void LeaveScreen();

 private:
  std::string packageInfo_;
};

}  // namespace VZ
