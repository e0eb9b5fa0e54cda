#pragma once
#include <array>
#include <memory>
#include <string>

#include "battle/board/TurretRandom.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class Board;
#include "battle/board/Tile.h"
namespace eng {
struct Vector2;
}

using DeckArray = std::array<int, 5>;

// One battle side: SP, lives, the deck with info and SP levels, the summon price, the SP
// upgrade costs, the shield and the seeded generator behind every summon and merge result.
class Player : public eng::Component {
  ENG_COMPONENT(Player)

 public:
  Player();
  Player(const Player& o);

  bool _isPlaying = false;
  std::string _playerName;
  int _playerIndex = -1;
  int _sp = 0;
  int _hp = 0;
  int score = 0;
  bool _isDeath = false;
  // Shared with the board, which holds the same arrays.
  std::shared_ptr<DeckArray> _trtIndexs, _trtInfoLevs, _trtSpLevs;
  bool _isShield = false;
  int _gameType = 0;
  DeckArray spUpgradeValues{};
  DeckArray PriceSpUpgrades{};
  eng::Handle<Board> _gameBoard;
  int _priceSp = 10;
  TurretRandom _trtRand;
  int _randCount = 0;
  bool isGameClear = false;
  int mRank = 1;
  int seed = 0;
  float serverTime = 0;
  float Pvp_BossTime = -1;
  float Pvp_EndTime = -1;
  eng::Handle<eng::GameObject> mShield;
  bool isDiscount = false;

  bool isPlaying() const { return _isPlaying; }
  void set_isPlaying(bool v) { _isPlaying = v; }
  const std::string& playerName() const { return _playerName; }
  int playerIndex() const { return _playerIndex; }
  int sp() const { return _sp; }
  void set_sp(int v) { _sp = v; }
  int hp() const { return _hp; }
  void set_hp(int v) { _hp = v; }
  bool isDeath() const { return _isDeath; }
  int gameType() const { return _gameType; }
  int randCount() const { return _randCount; }
  int Rank() const { return mRank; }
  DeckArray& turretIndexs() { return *_trtIndexs; }
  DeckArray& turretInfoLevels() { return *_trtInfoLevs; }
  DeckArray& turretSpLevels() { return *_trtSpLevs; }
  int priceSp() const { return isDiscount ? _priceSp / 2 : _priceSp; }

  void Awake() override;

  void Init(int playerIndex, const std::string& playerName, int gameType, int gameSp, int gameHp, int trtSeed,
            int rank);
  // False (with an error logged) when the map or the schedule cannot be read.
  // A summon or an SP upgrade that the own side buys (the battle's buttons, a computer player on
  // the own side): in a PvP battle the opponent is told, so that its copy of this side does the same.
  bool BuySummon();
  bool BuySpUpgrade(int slot);
  bool SetGameBoard(const std::string& mapDb, const std::string& mobTableDb, const DeckArray& trtIndexs,
                    const DeckArray& trtInfoLevels, const DeckArray& trtSpLevels);
  // Restores the side from its snapshot text; false (and nothing half-built kept) when it is malformed.
  bool SetGameBoard(const std::string& mapDb, const std::string& mobTableDb, const std::string& data, int playerIndex);
  void UpdateGameBoard(float dt);
  int RandomTurretIndex(int min, int max);
  bool OnCreateRandomTurret(bool spPass, bool isFree);
  bool IsSpFail() const { return _sp < priceSp(); }
  bool IsCreateSpaceOn() const;
  bool CheckSpUpgrade(int index) const;
  bool SpUpgrade(int index, bool pass);
  void SetDamage(int damage);
  void SetDeath(bool death);
  bool CheckEndGame() const;
  bool TouchTileCheck(TileIndex index) const;
  bool TouchMove(TileIndex index, eng::Vector2 point);
  bool TouchEnd(TileIndex from, TileIndex to);
  std::string ToString() const;
  void RecodeBossTime(float time);
  void SetPlaying(bool playing) { _isPlaying = playing; }
  // Puts a turret of deck slot `slot` on the tile `at` without a draw; nothing calls it.
  bool OnCreateTurret(int slot, TileIndex at);
};
