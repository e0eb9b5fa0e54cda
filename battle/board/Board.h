#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class Monster;
class RecycleCtr;
class BoardTurret;
class Recycle_Obj;
class Wk_Snow;

// Implemented by an effect that rides one monster with an attack (the board's drill).
class IMonsterRider {
 public:
  virtual ~IMonsterRider() = default;
  virtual void Init(Monster* monster, int attack) = 0;
};

// The playing field of one battle side: the tile grid, the path, the spawn schedule, the live
// turrets and monsters, and the board-wide skill states.
class Board : public eng::Component {
  ENG_COMPONENT(Board)

 public:
  // One entry of a monster schedule.
  struct CreateMob {
    bool pass = false;
    int index = 0;
    int key = 0;
    float time = 0;
  };

  int _lenX = -1, _lenY = -1;
  eng::Handle<Player> mPlayer;
  std::vector<eng::Handle<BoardTurret>> _listTurret;
  std::vector<eng::Handle<Monster>> listMonster;
  std::vector<eng::Handle<Tile>> listMove;
  std::vector<CreateMob> _listCreateMob;
  std::shared_ptr<DeckArray> _trtIdxs, _trtInfoLevs, _trtSpLevs;
  std::vector<eng::Handle<Tile>> mTiles;                 // x + y * lenX
  std::vector<eng::Handle<eng::GameObject>> mTileMasks;  // x + y * lenX
  float TotalCreateTime = 0;
  float mBoardScale = 1;
  float WarpActTime = -1;
  eng::Handle<eng::GameObject> mPrefabMob, mPrefabTile, mPrefabTileMask;
  eng::Handle<eng::GameObject> mParentTile, mParentLine, mParentTurrets, prarentMob;
  std::array<eng::Handle<eng::GameObject>, 8> mPrefabLines;
  eng::Vector2 screenSize{};
  std::vector<eng::Handle<eng::GameObject>> mListLineObject;
  eng::Handle<RecycleCtr> recycleCtr;
  std::array<eng::Handle<eng::GameObject>, 5> GameLayers;
  eng::Vector3 m_BossPosition{};
  eng::Handle<Recycle_Obj> m_WkBossDie;
  std::vector<TileIndex> mListLineIndexs;
  int mKillCount = 0;
  int mLeakCount = 0;  // monsters that reached the goal (for summaries)
  eng::Handle<eng::GameObject> mPtc_LightEx;
  bool isWarp = false, isDrill = false;
  float fDrillTimer = 0, fDrillActTime = 0;
  int iDrillAtk = 0;
  eng::Handle<::Wk_Snow> Wk_Snow;  // the board's own snow overlay
  bool IsSnow = false;
  float fSnowPercent = 0;
  std::vector<eng::Handle<Recycle_Obj>> listWkDrill;
  float GameTime = 0;
  float _sendTimer = 0, _sendDelayTime = 0;
  int mMobIndex = 0;
  float mCreateTime = 0;
  bool isCreateEnd = false;
  int m_EndIndex = 0;
  std::vector<int> m_ListDeathMob;
  bool GameEnd = false;
  // A stage continue happened: the stage then also ends once creation has finished and no
  // monster is left, even when the last entry was killed before the defeat and never comes again.
  bool isContinued = false;

  // A path cell's position in the space of the monsters' parent (kept when the map is read:
  // monsters move every step and the cells never move relative to them).
  const eng::Vector3& PathPoint(int cell) const { return mPathLocal[cell]; }

  int lenX() const { return _lenX; }
  int lenY() const { return _lenY; }
  int KillCount() const { return mKillCount; }

  void Awake() override;

  // --- set-up (maps and schedules) ---
  // False (with an error logged, and the board left empty) when a text is malformed.
  bool SettingGame(const std::string& mapDb, const std::string& mobDb, std::shared_ptr<DeckArray> trtIndexs,
                   std::shared_ptr<DeckArray> trtInfoLevels, std::shared_ptr<DeckArray> trtSpLevels);
  int GetMonsterMaxCount() const { return static_cast<int>(_listCreateMob.size()); }
  float GetBossTimer() const { return TotalCreateTime > 0 ? GameTime / TotalCreateTime : 0; }

  // --- geometry and lookups ---
  void setSortTiles();
  void SetBoardScale();
  void SetCenter();
  TileIndex GetTouchIndex(eng::Vector2 point) const;
  float GetOneTileLength() const;
  float GetTile_Total_MovementLength() const;
  Tile* GetTile(int x, int y) const;
  Tile* FineTile(int tx, int ty) const;
  bool CheckCreateSpace() const;
  std::vector<BoardTurret*> GetTurrets() const;
  std::pair<eng::GameObject*, eng::GameObject*> GetMergeTile() const;
  eng::GameObject* GetFinishObject() const;
  int CheckMonsterIndex() const;
  int GetPlayerIndex() const;
  void UnScaledUpdate(float dt);
  void StopObject();
  std::string ToString();
  bool SetContinueData(const std::string& text);

  // --- step, spawning, kills and leaks ---
  void UpdateBoard(float dt);
  // The turrets' target searches of one turret pass. Within the pass most turrets ask the same
  // question of an unchanged monster list, so the answer is kept: it holds while no monster has
  // come, gone or moved along the path (see MonstersChanged) and the kept monster is still there.
  // Outside the pass nothing is kept.
  enum class TargetSearch { Front, Strongest, Fastest, Count };
  struct KeptTarget {
    bool kept = false;
    uint64_t change = 0;
    size_t count = 0;
    eng::Handle<Monster> best;
  };
  // Null outside the turret pass.
  KeptTarget* KeptTargetOf(TargetSearch search) {
    return turretPass_ ? &keptTargets_[static_cast<size_t>(search)] : nullptr;
  }
  uint64_t MonsterChange() const { return monsterChange_; }
  // A monster came or went, or one's place on the path or its table values changed.
  void MonstersChanged() { ++monsterChange_; }
  void CreateMonster(int mobKey, bool move, int index, int moveidx, float pos, int hp);
  void Kill_Monster(int type, int index, int score, int spCharge);
  void Attack_Monster(int attack, int index);
  void RemoveMonster(int index);
  // The same, for a monster that removes itself: it is the entry taken out even when an older
  // monster of the same schedule index (infinity loops repeat indexes) is still walking.
  void RemoveMonster(int index, Monster* self);
  Monster* FindMonster(int index);
  void MoveMonster(int idx, int moveIndex, float time, int hp);
  void SetMobDamage(int hp, int color);
  void Spark30PercentAllDamage();
  // The death spark of a monster marked by turret kind 53: every monster takes `atk`. Apart
  // from the thunder item's wave, so no mark value can turn into the item's share of the HP.
  void SparkAllDamage_53(int atk);
  void SetDrill(float time, int atk);
  void SetSnowActive(bool isActive);
  void AddSp(int sp);
  void SetContinueGame();
  void SendPvpMobData();

  // --- turrets: placement, drags, merges ---
  BoardTurret* CreateTurret(int index);
  bool PutTurret(BoardTurret* turret, int tx, int ty, bool isFree);
  bool CheckMoveTurret(int tx, int ty) const;
  void MoveTurret(TileIndex index, eng::Vector2 point);
  bool EndMoveTurret(TileIndex from, TileIndex to);
  bool CheckMergeTurret(Tile* tTile, Tile* fTile) const;
  // Replays a merge without its checks; false (and nothing changed) when the tiles do not hold
  // two turrets that could merge, so a bad replayed message can never break the board.
  bool MergeTurret(TileIndex from, TileIndex to, int turretIndex);
  // The merge level of the turret that merging `dragged` onto `target` makes: one above the
  // dragged turret's, the target's when the dragged one is the wildcard.
  static int MergedLevel(const BoardTurret& dragged, const BoardTurret& target);
  void ReflashTiles();
  void SetActiveTileMasks(BoardTurret* turret);
  void ChageSpLevel(const DeckArray& spLevs);
  void ContinueReset();
  void RemoveTurret(BoardTurret* turret);
  void OnTurret31_DisCount();

  // --- available to scene bindings and later modes; nothing in the battle calls them ---
  void OnLightEx44();
  void IceStateMonster(int idx, float moveTime, float activeTime, float slowPercent, bool isActive);
  void StopMonster(int idx, float moveTime, bool isActive);
  void DestroyMonster(int index, int destroyType);
  int CheckTurretIndex(int turretId) const;
  float GetMonsterMovePercent(float move) const;
  bool ClearMonster(int /*index*/) const { return false; }
  void PvpContinueTurret() {}
  std::pair<int, int> GetTileArrLen() const { return {_lenX, _lenY}; }
  const std::vector<eng::Handle<Tile>>& GetTiles() const { return mTiles; }

  // Schedule readers (also used by the content lint through the same rules).
  bool mapDbSetting(const std::string& data);
  bool mobDbSetting(int type, const std::string& data);

 private:
  struct MergeResult {
    int slot;         // the deck slot of the turret made
    bool freeSummon;  // a kind that grants a free summon took part
  };
  // The merge that the drop and the replay share, without checks: `slot` < 0 takes the drawn slot.
  MergeResult Merge(Tile* from, Tile* to, int slot);
  void ClearBoard();
  void drawLine();
  void updateCreateMob(float dt);
  void ApplySpLevel(BoardTurret* turret);
  void PlayEffectAt(int kind, eng::Vector3 pos, int layer, bool keepParent = false);
  // The path lightning, then every monster present takes its damage: `atk`, or with
  // `thirtyPercent` 30 % of its table HP.
  void SparkAllWave(bool thirtyPercent, int atk);
  eng::Routine SendMobRoutine();
  std::vector<Monster*> LiveMonsters() const;
  std::vector<eng::Vector3> mPathLocal;
  // Where in mTiles the tiles that can hold a turret stand, in grid order (ClearBoard empties
  // both).
  std::vector<size_t> usableTiles_;
  std::vector<Monster*> stepping_;  // UpdateBoard's copy of the monster list
  // Numbers the live monsters for drawing: by progress, further along on top, and at the same
  // progress in list order.
  void NumberDrawOrder();
  // Whether the monsters' numbers are already those NumberDrawOrder gives.
  bool DrawOrderHolds();
  struct DrawPlace {
    Monster* monster = nullptr;
    size_t listPlace = 0;  // among the live monsters
  };
  std::vector<DrawPlace> byDrawOrder_;  // DrawOrderHolds' room, kept between steps
  bool turretPass_ = false;
  uint64_t monsterChange_ = 0;
  std::array<KeptTarget, static_cast<size_t>(TargetSearch::Count)> keptTargets_;
};
