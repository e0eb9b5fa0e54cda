#pragma once

namespace eng {
class GameObject;
}

// How the battle gets turret kinds without naming them: the game hands one factory in at
// start-up (the turret library's kind table), and every battle's turret templates are made by
// it. The battle depends on this interface only, never on the kinds.
class TurretFactory {
 public:
  virtual ~TurretFactory();

  // The number of turret kinds; kinds are numbered 1..count.
  virtual int KindCount() const = 0;
  // Makes the template object of kind `id` under `holder`: the kind's component (a BoardTurret)
  // with its parts. Null for an id outside 1..KindCount().
  virtual eng::GameObject* MakeTemplate(int id, eng::GameObject* holder) = 0;

  // The factory handed in at start-up; null before.
  static TurretFactory* Installed();
  static void Install(TurretFactory* factory);
};
