#pragma once
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace eng {
class Text;
}
class TapTurret_Btn_Script;

// The collection tab "Tap1" under the deck: one card per turret kind, the owned ones in one grid and the
// rest in another, both by ascending index, with their counters.
class TurretTap_1 : public eng::Component {
  ENG_COMPONENT(TurretTap_1)

 public:
  static constexpr int MAX_HORIZONTAL = 5;
  static constexpr float kWidth = 670;
  static constexpr float kBuildRow = 180;
  static constexpr float kSortRow = 200;

  eng::Handle<eng::GameObject> m_RectCollection;
  eng::Handle<eng::GameObject> m_Rectcollectable;
  eng::Handle<eng::GameObject> _uiTuretState_Pb;
  std::vector<eng::Handle<TapTurret_Btn_Script>> _listUiTurets;
  eng::Handle<eng::Text> _textCollectionCnt;
  eng::Handle<eng::Text> _textCollectableCnt;

  void Start() override;
  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  // Re-sorts the cards at the end of this frame, while the deck page is the lobby's page.
  void Reflash();
  void Init();
  bool IsCheckDeck(int index) const;
  std::vector<int> getCollectionIndexs() const;
  std::vector<int> getCollectableIndexs() const;
  // Orders the ids by grade, lowest first, in place (an exchange sort), and returns them.
  std::vector<int>& getTypeBubbleSort(std::vector<int>& arr) const;
  bool built() const { return built_; }

 private:
  eng::Routine Build();
  eng::Routine Resort();
  void Fill(int n, float rowHeight);
  bool built_ = false;
  bool started_ = false;
};
