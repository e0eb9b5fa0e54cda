#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

// The emoticon picker of the PvP HUD: it unfolds when its object is activated, and any press
// folds it away and hides it; a press on "Emoticon1" ... "Emoticon8" first sends that emoticon
// to the opponent (message 68) and shows it over the own side.
class EmoticonSendBox : public eng::Component {
  ENG_COMPONENT(EmoticonSendBox)

 public:
  bool isOpen = false;
  // The game message sender (by default the battle's); the own bubble (`Game.ShowEmoticon`).
  std::function<void(const std::string&, bool)> send;
  std::function<void(int)> showMine;

  void Awake() override;
  void OnEnable() override;
  void BUTTON_UP_EVENT(std::string_view TranformName);
  bool OnMessage(std::string_view name, const eng::MessageArg& arg) override;

 private:
  eng::Routine Open();
  eng::Routine Close();
  bool awake_ = false;
  eng::RoutineId routine_{};
};

namespace emoticon {
// One straight step of the scale toward `target`, at most `maxStep` long.
void StepScale(eng::Component& c, eng::Vector3 target, float maxStep);
}  // namespace emoticon
