#pragma once
// Plays stage 1's lesson the way a new player follows its panels: waits for each panel, presses its
// button or the lifted battle button it points at, and drags the two merge turrets together. Shared by
// the battle's flow tests and the first-run flow tests of the whole game.
#include <functional>
#include <string>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Player.h"
#include "battle/tutorial/TutorialStep_Script.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"

namespace lesson {

using Press = std::function<bool(const std::string&)>;
using Step = TutorialStep_Script::TutorialStep;

inline TutorialStep_Script* Script() {
  Game* g = Game::Instance();
  eng::GameObject* t = g ? g->m_Tutorial.get() : nullptr;
  return t ? t->GetComponent<TutorialStep_Script>() : nullptr;
}

inline bool PanelShown(int n) {
  TutorialStep_Script* s = Script();
  eng::GameObject* p = s ? s->m_Steps[n - 1].get() : nullptr;
  return p && p->activeInHierarchy();
}

inline bool WaitPanel(int n, double seconds) {
  return eng::Engine::Get().RunUntil([&] { return PanelShown(n); }, static_cast<int>(seconds * 60) + 30);
}

// Drags the first turret onto the second the way the board's touch handler ends a drag.
inline bool DragMergeTurrets() {
  Game* g = Game::Instance();
  if (!g || !g->mMyBoard || !g->mMyPlayer) return false;
  auto turrets = g->mMyBoard->GetTurrets();
  if (turrets.size() < 2) return false;
  g->isMergeCheck = g->mMyPlayer->TouchEnd(turrets[0]->GetTileIndex(), turrets[1]->GetTileIndex());
  return g->isMergeCheck;
}

// Runs the whole lesson; the first failed expectation is returned ("" when it ran to its end).
inline std::string PlayLesson(const Press& press) {
  if (!Script()) return "no lesson in this battle";
  if (!WaitPanel(1, 6)) return "panel 1 never came";
  if (!press("UI/Tutorial/Step1/Button_O_Step1")) return "no button on panel 1";
  if (!press("UI/Tutorial/Layer2/ButtonRandom")) return "the summon button is not lifted";
  if (!press("UI/Tutorial/Layer2/ButtonRandom")) return "the summon button went back too early";
  if (!WaitPanel(3, 4)) return "panel 3 never came";
  if (!press("UI/Tutorial/Step3/Button_O_Step3")) return "no button on panel 3";
  if (!press("UI/Tutorial/Step4/Button_O_Step4")) return "no button on panel 4";
  if (!WaitPanel(5, 7)) return "panel 5 never came";
  if (!press("UI/Tutorial/Layer5/ButtonSpUp3")) return "the upgrade button is not lifted";
  if (!press("UI/Tutorial/Step6/Button_O_Step6")) return "no button on panel 6";
  if (!DragMergeTurrets()) return "the two lesson turrets do not merge";
  eng::Engine::Get().RunFrames(2);
  if (Script()->Step_State != Step::Step8) return "the lesson did not end on the merge";
  return "";
}

}  // namespace lesson
