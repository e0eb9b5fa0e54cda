#pragma once

class BattlePrefabs;
class TurretBase;
namespace eng {
class GameObject;
}

// The template parts of the shooting kinds with hit skills (barrels, fire points, flashes and
// the wind and rage animations) under `root`. Null for a kind this does not make.
TurretBase* MakeShooterKind(int id, eng::GameObject* root, const BattlePrefabs& d);
