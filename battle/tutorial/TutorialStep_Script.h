#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class ObjectLayer_Script;

// Stage 1's lesson: eight steps that walk a new player through waiting, summoning twice, the end of the
// monster path, an SP upgrade and a merge. It steers the battle only through the battle's switches and
// actions, and lifts what the player must touch above a dark cover with its highlight layers.
class TutorialStep_Script : public eng::Component {
  ENG_COMPONENT(TutorialStep_Script)

 public:
  enum class TutorialStep { Step1 = 0, Step2, Step3, Step4, Step5, Step6, Step7, Step8 };
  static constexpr int kLayers = 7;

  TutorialStep Step_State = TutorialStep::Step1;
  // Seconds in this step (the timed steps add the frame time twice, so they fire early; see Update).
  float time = 0;
  // The step's timed action has run.
  bool isSetting = false;
  // m_Step1Layer .. m_Step7Layer and the message panels m_Step1 .. m_Step7 (index 0 is step 1's).
  std::array<eng::Handle<ObjectLayer_Script>, kLayers> m_StepLayers;
  std::array<eng::Handle<eng::GameObject>, kLayers> m_Steps;
  // The usual receiver of the battle button the lesson borrowed.
  eng::Handle<eng::GameObject> m_OrijinTarget;
  int cnt = 0;
  // The two tiles of the merge lesson and the hand that shows the drag.
  std::array<eng::Handle<eng::GameObject>, 2> m_Toto6Points;
  eng::Handle<eng::GameObject> m_Tuto7Hand;

  void Start() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  void ChangeTutorial(TutorialStep step);
  void BUTTON_UP_EVENT(const std::string& name);
  void processTutorial1();
  void processTutorial3();
  void processTutorial4() {}
  void processTutorial5();
  void processTutorial7();

 private:
  ObjectLayer_Script* Layer(int step) const;
  void ShowPanel(int step, bool on);
  // Lifts a layer's targets above the cover and shows the layer.
  void Front(int step);
  // Makes the first target of a layer send its clicks here, remembering where they went.
  void Borrow(int step);
  // Gives the borrowed button back and replays its click to its own receiver.
  void GiveBack(int step);
};
