#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One row of the daily quests: its description, its progress against the goal, the reward it shows and
// the claimed mark. The row's object is named by its quest index and sends that name when tapped.
class QuestList : public eng::Component {
  ENG_COMPONENT(QuestList)

 public:
  static constexpr int COIN = 1, Ruby = 2, BOX = 3;

  eng::Handle<eng::Text> m_TextQuestPlan;
  int m_MaxPlan = 0;
  int m_ActPlan = 0;
  int RewardType = 0;
  eng::Handle<eng::Text> m_TextFillAmout;
  eng::Handle<eng::Image> m_ImgFillAmout;
  eng::Handle<eng::GameObject> m_RewardCoin;
  eng::Handle<eng::Text> m_CoinText;
  int m_iReward_Coin = 0;
  eng::Handle<eng::GameObject> m_RewardBox;
  int m_BoxIndex = 0;
  bool m_isComplete = false;
  eng::Handle<eng::GameObject> m_RewardRuby;
  int m_iReward_Ruby = 0;
  eng::Handle<eng::Text> m_RubyText;
  eng::Handle<eng::GameObject> m_Complete;

  void OnEnable() override;
  void SetFillAmout(float actPlan, float maxPlan);
  void SetValue(int value);
  void SetActiveComplete(bool on);
  void SetRewardType(int type) { RewardType = type; }
  bool CheckComplete() const { return m_isComplete; }
  // The quest index the row's object is named by (-1 when it is not a number 0 to 7).
  int Index() const;
};
