#pragma once
#include "battle/board/Tile.h"
#include "core/Def.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class Board;

// What the battle sees of a turret: the state the board, its snapshot, the merge test, the
// computer opponent and the drawing read and write, and the operations they call. The turret
// kinds live in their own library on top of the battle (TurretBase and one class per kind);
// the battle makes them only through the turret factory handed in at start-up, so it never
// names a kind.
class BoardTurret : public eng::Component {
 public:
  static constexpr int MAX_MERGE_LEVEL = Def::MAX_MERGE_LEVEL;
  static constexpr int WILDCARD_ID = Def::WILDCARD_TURRET_ID;

  int DeckIndex = 0;
  bool isTouchMove = false;
  eng::Handle<Board> board;
  eng::Vector3 mRtPosition{};  // where the dragged rectangle was moved
  int mDrawOrder = 0;          // 100 while dragged, 0 otherwise
  eng::Handle<Tile> tile;
  int ID = 0;
  int mImgNum = 0;  // the merge digit shown: index into the ten digit pictures
  int spLevel = 0;
  int mergeLevel = 0;
  int infoLevel = 0;
  float time = 0;  // the shot timer

  // --- virtual operations, in slot order (TurretBase gives them their rules) ---
  virtual void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) = 0;
  virtual void UpdateTurret(float dt) = 0;
  virtual void SpLevelDataApply() = 0;
  virtual void SetMergeDataApply() = 0;
  virtual void OnRemoved() = 0;
  virtual void Reflash() = 0;
  virtual void Boom(eng::GameObject* target) = 0;
  virtual void TouchMove(eng::Vector2 touchPoint) = 0;
  virtual void TouchEnd() = 0;
  virtual void OnMergeSkill() = 0;
  virtual void SetTile(Tile* putTile) = 0;

  // --- non-virtual operations ---
  void ResetTime() { time = 0; }
  void SetMergeLevel(int mergeLev) {
    if (mergeLev <= MAX_MERGE_LEVEL && mergeLevel <= MAX_MERGE_LEVEL) {
      mergeLevel = mergeLev;
      mImgNum = mergeLev - 1;
    }
  }
  // Run on the turret under the drop point with the dragged turret's kind and level.
  bool CheckMerge(int turretId, int mergeLev) const {
    if (mergeLev > 9 || mergeLevel > 9) return false;
    if (mergeLev == mergeLevel && (turretId == ID || ID == WILDCARD_ID)) return true;
    return mergeLev == mergeLevel && turretId == WILDCARD_ID;
  }
  TileIndex GetTileIndex() const { return tile ? tile->index : TileIndex{}; }
  void SetSpLevel(int level) { spLevel = level; }
  int GetSpLevel() const { return spLevel; }

  // Float values turned into whole numbers: toward zero, NaN as 0, saturating at the int range.
  static int TruncToInt(float v);
};
