#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "online/StepRewardModel.h"

class StepBox;
namespace eng {
class Text;
}
namespace QK::Server {
class ServerCommunication;
}

// The attendance calendar: 35 steps shown seven a page, one claimable per server day. The backend checks
// and records each claim ("PutAttendanceStepReward"); the reward is paid on its answer.
class AttendanceStepPopup : public UIScreen {
  ENG_COMPONENT(AttendanceStepPopup)

 public:
  static constexpr const char* FUNC_REQUEST = "PutAttendanceStepReward";
  static constexpr int kBoxes = 7;

  eng::Handle<QK::Server::ServerCommunication> _server;
  eng::Handle<eng::GameObject> _panelLoding;
  std::array<eng::Handle<StepBox>, kBoxes> _stepBoxs;
  int _targetIdx = 0;
  StepRewardModel targetItem;
  eng::Handle<eng::Text> _textTitle;

  void Start() override;
  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void ButtonBoxOpen(const std::string& name);
  void ButtonClose();

  // ISO 8601 UTC, the form the claim's date is written and read back in.
  static std::string DateText(std::chrono::sys_seconds t);

 private:
  StepBox* Box(int k) const { return k >= 0 && k < kBoxes ? _stepBoxs[k].get() : nullptr; }
  void FillPage(int step);
  bool sending_ = false;
};
