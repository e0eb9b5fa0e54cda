#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

class QuestList;
namespace eng {
class Text;
}

// The daily quests: eight rows with their progress against the goals of the title data "DailyQuest",
// the claim of a reached quest's reward, and the countdown to the server's next midnight. Quest 0 is
// reached when the other seven are and pays a box.
class QuestPopUp : public UIScreen {
  ENG_COMPONENT(QuestPopUp)

 public:
  static constexpr int NONE = 0, COMPLETE = 1, REWARD_COMPLETE = 2;
  static constexpr int kQuests = 8;

  std::vector<eng::Handle<QuestList>> m_QuestLists;
  bool isActivity = false;
  eng::Handle<eng::Text> _textTime;
  std::chrono::sys_seconds nextTime{};
  nlohmann::json _jsonData;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void Reflash();
  static std::string GetRewardType(int index);
  void BUTTON_UP_EVENT(const std::string& name);
  // "hh:mm:ss" of the time left until `nextTime` (never below zero).
  std::string Countdown() const;

 private:
  const nlohmann::json* Row(int index) const;
  int getMissionCount(int index) const;
  int getRewardValue(int index) const;
  void setRewardValue(int index);
  QuestList* List(int index) const;
};
