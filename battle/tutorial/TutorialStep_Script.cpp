/*
 * Runs the lesson as a state machine on Step_State. ChangeTutorial enters a step: it puts the
 * highlight layers back, restarts the clock and sets the battle's switches. After that a timed
 * routine called from Update may bring up the step's panel, and a button message reaching
 * BUTTON_UP_EVENT moves the lesson on. For steps 2 and 5 a battle button is borrowed, so its click
 * arrives here first and is later replayed to its usual receiver. The merge step has no button and
 * ends when the Game's isMergeCheck is seen.
 */
#include "battle/tutorial/TutorialStep_Script.h"

#include "battle/Game.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Tile.h"
#include "battle/hud/ObjectLayer_Script.h"
#include "core/Button_Script.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace {
constexpr int Index(TutorialStep_Script::TutorialStep s) { return static_cast<int>(s); }
}  // namespace

ObjectLayer_Script* TutorialStep_Script::Layer(int step) const {
  // Steps count from 1, so step 7 is slot 6; a number outside 1 to 7 gives null, as does an empty
  // handle.
  return step >= 1 && step <= kLayers ? m_StepLayers[step - 1].get() : nullptr;
}

void TutorialStep_Script::ShowPanel(int step, bool on) {
  if (step < 1 || step > kLayers) return;
  if (eng::GameObject* p = m_Steps[step - 1].get()) p->SetActive(on);
}

void TutorialStep_Script::Front(int step) {
  ObjectLayer_Script* l = Layer(step);
  if (!l) return;
  l->gameObject()->SetActive(true);
  l->SetTargets();
}

void TutorialStep_Script::Borrow(int step) {
  ObjectLayer_Script* l = Layer(step);
  eng::GameObject* target = l && !l->m_Targets.empty() ? l->m_Targets[0].get() : nullptr;
  auto* b = target ? target->GetComponent<Button_Script>() : nullptr;
  if (!b) {
    eng::Log::Warning("tutorial: layer {0} has no button to borrow", step);
    return;
  }
  // Borrowing twice would remember the lesson itself as the button's receiver.
  if (b->Panel_Transform.get() != gameObject()) m_OrijinTarget = b->Panel_Transform;
  b->Panel_Transform = gameObject();
}

void TutorialStep_Script::GiveBack(int step) {
  ObjectLayer_Script* l = Layer(step);
  eng::GameObject* target = l && !l->m_Targets.empty() ? l->m_Targets[0].get() : nullptr;
  auto* b = target ? target->GetComponent<Button_Script>() : nullptr;
  if (!b) return;
  // The receiver is restored before the click is replayed, or the click would come straight back
  // to the lesson.
  b->Panel_Transform = m_OrijinTarget;
  b->ButtonClick();
}

void TutorialStep_Script::Start() { ChangeTutorial(TutorialStep::Step1); }

void TutorialStep_Script::ChangeTutorial(TutorialStep step) {
  // Whatever the next step is, it starts with the layers put back and hidden, so a step that needs
  // one must show it after this loop. Message panels are not touched here; the steps and button
  // branches hide their own.
  for (int s = 1; s <= kLayers; ++s)
    if (ObjectLayer_Script* l = Layer(s)) {
      l->ReturnTargets();
      l->gameObject()->SetActive(false);
    }
  Step_State = step;
  time = 0;
  isSetting = false;
  Game* g = Game::Instance();
  // Without a Game the step and its clock have still changed, but no switch or panel has.
  if (!g) return;
  switch (step) {
    case TutorialStep::Step1:
      g->isTouchMoveOff = true;
      g->isSpUpStop = true;
      g->isCreateStop = true;
      for (int s = 1; s <= kLayers; ++s) ShowPanel(s, false);
      break;
    case TutorialStep::Step2:
      g->isTouchMoveOff = true;
      g->isSpUpStop = true;
      g->isCreateStop = false;
      Borrow(2);
      Front(2);
      ShowPanel(1, false);
      ShowPanel(2, true);
      break;
    case TutorialStep::Step3:
      g->isPause = false;
      ShowPanel(2, false);
      break;
    case TutorialStep::Step4:
      ShowPanel(3, false);
      ShowPanel(4, true);
      break;
    case TutorialStep::Step5:
      g->isPause = false;
      // Only the receiver changes now; the layer and panel of this step come up later, from
      // processTutorial5.
      Borrow(5);
      break;
    case TutorialStep::Step6:
    case TutorialStep::Step7: {
      // Both steps ask for the pair again. The layer then gets four targets in a fixed order: tile
      // a, its turret, tile b, its turret, with a null handle where a tile or turret is absent.
      auto [a, b] = g->GetMergeTile();
      m_Toto6Points = {eng::Handle<eng::GameObject>(a), eng::Handle<eng::GameObject>(b)};
      auto turretOf = [](eng::GameObject* tile) -> eng::GameObject* {
        Tile* t = tile ? tile->GetComponent<Tile>() : nullptr;
        return t && t->turret ? t->turret->gameObject() : nullptr;
      };
      int s = step == TutorialStep::Step6 ? 6 : 7;
      if (step == TutorialStep::Step7) g->isTouchMoveOff = false;
      if (ObjectLayer_Script* l = Layer(s)) {
        l->gameObject()->SetActive(true);
        l->SetTargets({eng::Handle<eng::GameObject>(a), eng::Handle<eng::GameObject>(turretOf(a)),
                       eng::Handle<eng::GameObject>(b), eng::Handle<eng::GameObject>(turretOf(b))});
      }
      ShowPanel(s, true);
      break;
    }
    case TutorialStep::Step8:
      break;
  }
}

void TutorialStep_Script::Update() {
  time += eng::Time::deltaTime();
  switch (Step_State) {
    case TutorialStep::Step1:
      processTutorial1();
      break;
    case TutorialStep::Step3:
      processTutorial3();
      break;
    case TutorialStep::Step5:
      processTutorial5();
      break;
    case TutorialStep::Step7:
      processTutorial7();
      break;
    default:
      break;
  }
}

void TutorialStep_Script::processTutorial1() {
  // This routine adds no time of its own, so the five seconds count in full here. isSetting then
  // keeps the action from running again in later frames.
  if (time <= 5 || isSetting) return;
  isSetting = true;
  Game* g = Game::Instance();
  if (!g) return;
  g->isCreateStop = false;
  g->isTutorial = true;
  g->isTutorialLayer = true;
  g->isTouchMoveOff = true;
  g->isPause = true;
  Front(1);
  ShowPanel(1, true);
}

void TutorialStep_Script::processTutorial3() {
  // The step's own routine adds the frame time too, so this step's five seconds pass in two and a half.
  time += eng::Time::deltaTime();
  if (time <= 5 || isSetting) return;
  isSetting = true;
  Game* g = Game::Instance();
  if (!g) return;
  g->AddSp(100);
  if (ObjectLayer_Script* l = Layer(3)) {
    // The finish object is fetched while the battle runs and must be in slot 0 before Front lifts
    // the targets. Any further targets of the layer keep their places.
    eng::Handle<eng::GameObject> finish(g->GetFinishObject());
    if (l->m_Targets.empty())
      l->m_Targets.push_back(finish);
    else
      l->m_Targets[0] = finish;
  }
  Front(3);
  ShowPanel(3, true);
  g->isPause = true;
}

void TutorialStep_Script::processTutorial5() {
  time += eng::Time::deltaTime();
  // Time is counted here and in Update, so ten on this clock is about five seconds of frame time.
  if (time <= 10 || isSetting) return;
  Game* g = Game::Instance();
  if (!g) return;
  g->isSpUpStop = false;
  isSetting = true;
  Front(5);
  ShowPanel(5, true);
  g->isPause = true;
}

void TutorialStep_Script::processTutorial7() {
  time += eng::Time::deltaTime();
  eng::GameObject* a = m_Toto6Points[0].get();
  eng::GameObject* b = m_Toto6Points[1].get();
  if (eng::GameObject* hand = m_Tuto7Hand.get(); hand && a && b) {
    eng::Vector3 p0 = a->transform().position(), p1 = b->transform().position();
    // The clock doubles as the hand's progress from tile a to tile b: 0.25 is a quarter of the
    // way. A frame that overshoots to 1.02 is clamped to 1, so the hand lands on b before the
    // clock restarts. With time added twice per frame, one sweep lasts about half a second.
    float k = eng::Mathf::Clamp01(time);
    hand->transform().set_position({p0.x + (p1.x - p0.x) * k, p0.y + (p1.y - p0.y) * k, 0});
  }
  if (time > 1) time = 0;
  Game* g = Game::Instance();
  // The flag is cleared once seen, so one merge ends the step once. This also lifts the pause that
  // step 5 set with its panel, which this class leaves on through step 6.
  if (g && g->isMergeCheck) {
    g->isPause = false;
    g->isMergeCheck = false;
    ShowPanel(7, false);
    ChangeTutorial(TutorialStep::Step8);
    g->isTutorialLayer = false;
  }
}

bool TutorialStep_Script::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void TutorialStep_Script::BUTTON_UP_EVENT(const std::string& name) {
  Game* g = Game::Instance();
  if (!g) return;
  if (name == "Button_O_Step1") {
    if (ObjectLayer_Script* l = Layer(1)) l->gameObject()->SetActive(false);
    ChangeTutorial(TutorialStep::Step2);
    g->isPause = true;
  } else if (name == "ButtonRandom") {
    // The first click summons directly, because the borrowed button no longer reaches its own
    // receiver. The second, at cnt 2, ends the step and is replayed through the button itself.
    cnt += 1;
    if (cnt < 2) {
      g->ButtonCreateTurret();
    } else {
      ShowPanel(2, false);
      // Step 3 puts every layer's targets back first, so the summon button is home before its click
      // is replayed there.
      ChangeTutorial(TutorialStep::Step3);
      GiveBack(2);
      cnt = 0;
      g->isPause = false;
    }
  } else if (name == "Button_O_Step3") {
    ShowPanel(3, false);
    ChangeTutorial(TutorialStep::Step4);
  } else if (name == "Button_O_Step4") {
    ShowPanel(4, false);
    ChangeTutorial(TutorialStep::Step5);
  } else if (name == "ButtonSpUp3") {
    GiveBack(5);
    if (ObjectLayer_Script* l = Layer(5)) {
      // The target goes back to its own parent first, so that the sibling order set next applies
      // there and not inside the layer.
      l->ReturnTargets();
      if (!l->m_Targets.empty())
        if (eng::GameObject* t = l->m_Targets[0].get()) t->SetAsFirstSibling();
    }
    ShowPanel(5, false);
    ChangeTutorial(TutorialStep::Step6);
  } else if (name == "Button_O_Step6") {
    ShowPanel(6, false);
    ChangeTutorial(TutorialStep::Step7);
  }
}

// Step n has the value n - 1, while layers and panels are addressed by n itself.
static_assert(Index(TutorialStep_Script::TutorialStep::Step8) == 7);
