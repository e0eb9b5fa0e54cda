/*
 * Runs one side's economy and lives and passes turret actions on to its board. Init sets the
 * starting values and the seed, one of the two SetGameBoard forms then fills the deck and builds
 * the board, and UpdateGameBoard steps it while _isPlaying is set. Summons take their slot and
 * tile from one counted random stream, so a seed and a draw count are enough to restore it.
 * ToString writes the text that the second SetGameBoard reads back.
 */
#include "battle/board/Player.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "battle/BattleHost.h"
#include "battle/board/BattleText.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/Def.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

// The arrays are created once and later only their contents are overwritten, so the board's
// pointers to them keep seeing the current levels.
Player::Player()
    : _trtIndexs(std::make_shared<DeckArray>()),
      _trtInfoLevs(std::make_shared<DeckArray>()),
      _trtSpLevs(std::make_shared<DeckArray>()) {}

// Delegating to Player() gives the copy its own deck arrays; copying the pointers would make two
// sides share one deck.
Player::Player(const Player& o) : Player() {
  // A copied template starts as a fresh side; only scene wiring is copied.
  _gameBoard = o._gameBoard;
  mShield = o.mShield;
}

void Player::Awake() {
  Pvp_BossTime = -1;
  Pvp_EndTime = -1;
}

void Player::Init(int playerIndex, const std::string& playerName, int gameType, int gameSp, int gameHp, int trtSeed,
                  int rank) {
  seed = trtSeed;
  _trtRand.Seed(trtSeed);
  _randCount = 0;
  _sp = gameSp;
  _hp = gameHp;
  _playerIndex = playerIndex;
  _playerName = playerName;
  _gameType = gameType;
  mRank = rank;
  _priceSp = 10;
  spUpgradeValues.fill(100);
  PriceSpUpgrades.fill(100);
}

bool Player::SetGameBoard(const std::string& mapDb, const std::string& mobTableDb, const DeckArray& trtIndexs,
                          const DeckArray& trtInfoLevels, const DeckArray& trtSpLevels) {
  *_trtIndexs = trtIndexs;
  *_trtInfoLevs = trtInfoLevels;
  *_trtSpLevs = trtSpLevels;
  Board* b = _gameBoard.get();
  if (!b) {
    eng::Log::Error("Player: side {0} has no board", _playerIndex);
    return false;
  }
  bool ok = b->SettingGame(mapDb, mobTableDb, _trtIndexs, _trtInfoLevs, _trtSpLevs);
  if (auto* s = mShield.get()) s->SetActive(false);
  for (int idx : *_trtIndexs)
    if (idx == Def::SHIELD_TURRET_INDEX) {
      _isShield = true;
      if (auto* s = mShield.get()) s->SetActive(true);
    }
  return ok;
}

bool Player::SetGameBoard(const std::string& mapDb, const std::string& mobTableDb, const std::string& data,
                          int playerIndex) {
  if (auto* s = mShield.get()) s->SetActive(false);
  size_t at = data.find('@');
  if (at == std::string::npos) {
    eng::Log::Warning("Player: side text without a board part");
    return false;
  }
  std::string why;
  // The head is parsed in full before any of it is stored, so a malformed one leaves the name, HP,
  // SP and deck unchanged.
  auto head = PvpSnapshot::ReadSide(std::string_view(data).substr(0, at), &why);
  if (!head) {
    eng::Log::Warning("Player: {0}", why);
    return false;
  }
  _playerName = head->name;
  mRank = head->rank;
  _hp = head->hp;
  _sp = head->sp;
  seed = head->seed;
  _trtRand.Seed(seed);
  _priceSp = head->priceSp;
  PriceSpUpgrades = head->priceSpUpgrades;
  spUpgradeValues = head->spUpgradeValues;
  *_trtIndexs = head->turrets;
  *_trtInfoLevs = head->infoLevels;
  *_trtSpLevs = head->spLevels;
  int draws = head->draws;
  serverTime = head->serverTime;
  _randCount = 0;
  // Replays the saved number of draws and discards the results, which also brings _randCount back
  // to that number. It relies on a draw advancing the generator equally whatever its range.
  for (int i = 0; i < draws; ++i) RandomTurretIndex(0, 100);
  _playerIndex = playerIndex;
  _gameType = BattleMode::Pvp;
  Board* b = _gameBoard.get();
  if (!b) return false;
  if (!b->SettingGame(mapDb, mobTableDb, _trtIndexs, _trtInfoLevs, _trtSpLevs)) return false;
  return b->SetContinueData(data.substr(at + 1));
}

void Player::UpdateGameBoard(float dt) {
  if (!_isPlaying) return;
  if (Board* b = _gameBoard.get()) b->UpdateBoard(dt);
}

// Draws on _trtRand must go through here: one that is not counted would be missing from the replay
// after a restore.
int Player::RandomTurretIndex(int min, int max) {
  ++_randCount;
  return _trtRand.Next(min, max);
}

bool Player::OnCreateRandomTurret(bool spPass, bool isFree) {
  Board* b = _gameBoard.get();
  if (!b || !b->CheckCreateSpace()) return false;
  if (!isFree) {
    // The price climbs by 10 per paid summon: 10, 20, 30. A discount halves only what is paid, so
    // 30 costs 15 and the next is still 40. With spPass the SP check is skipped but the price is
    // still taken, so _sp can fall below zero.
    int price = priceSp();
    if (!spPass && _sp < price) return false;
    _sp -= price;
    _priceSp += 10;
  }
  // Cleared only after the price was read, since priceSp() depends on it. A free summon uses the
  // discount up as well.
  isDiscount = false;
  int slot = RandomTurretIndex(0, 5);
  BoardTurret* t = b->CreateTurret(slot);
  if (!t) return false;
  // A free tile exists (checked above), so the draws end; each try draws x then y.
  while (true) {
    int x = RandomTurretIndex(0, b->lenX());
    int y = RandomTurretIndex(0, b->lenY());
    if (b->PutTurret(t, x, y, isFree)) break;
  }
  return true;
}

namespace {
// Only side 0 sends, so a purchase made on the copy of the opponent's side is not echoed back.
void TellOpponent(int playerIndex, const std::string& text) {
  BattleHost* host = BattleHost::Current();
  if (host && playerIndex == 0 && host->GameMode() == BattleMode::Pvp) host->SendPvpMessage(text, true);
}
}  // namespace

bool Player::BuySummon() {
  // The message goes out only after the summon worked here, and it is given no slot or tile.
  if (!OnCreateRandomTurret(false, false)) return false;
  TellOpponent(_playerIndex, PvpMessage::TurretCreate());
  return true;
}

bool Player::BuySpUpgrade(int slot) {
  if (!SpUpgrade(slot, false)) return false;
  TellOpponent(_playerIndex, PvpMessage::SpLevelUp(slot));
  return true;
}

bool Player::IsCreateSpaceOn() const {
  Board* b = _gameBoard.get();
  return b && b->CheckCreateSpace();
}

bool Player::CheckSpUpgrade(int index) const {
  if (index < 0 || index >= 5) return false;
  return (*_trtSpLevs)[index] < 10 && _sp >= spUpgradeValues[index];
}

// The cost grows by a step that itself grows by 100: 100, 200, 400, 700. With pass set, neither
// the limit of 10 levels nor the SP is checked, but the cost is still deducted.
bool Player::SpUpgrade(int index, bool pass) {
  if (index < 0 || index >= 5) return false;
  if (!pass && !CheckSpUpgrade(index)) return false;
  _sp -= spUpgradeValues[index];
  spUpgradeValues[index] += PriceSpUpgrades[index];
  PriceSpUpgrades[index] += 100;
  (*_trtSpLevs)[index] += 1;
  // The level has to be raised before this call, which hands the new levels to the board.
  if (Board* b = _gameBoard.get()) b->ChageSpLevel(*_trtSpLevs);
  return true;
}

void Player::SetDamage(int damage) {
  int taken = damage;
  // The shield takes 1 off a single hit and is then gone: at 3 HP a hit of 2 leaves 2, and a hit
  // of 1 costs nothing.
  if (_isShield) {
    if (auto* s = mShield.get()) s->SetActive(false);
    _isShield = false;
    taken = damage - 1;
  }
  BattleHost* host = BattleHost::Current();
  // A fatal hit sets HP to exactly 0, stops the side and plays the sound for either side; a lesser
  // hit is heard only for side 0.
  if (_hp - taken <= 0) {
    _hp = 0;
    _isPlaying = false;
    _isDeath = true;
    if (host) host->PlayEffect(BattleClip::Damage, 1, true);
    return;
  }
  if (_playerIndex == 0 && host) host->PlayEffect(BattleClip::Damage, 1, true);
  _hp -= taken;
}

void Player::SetDeath(bool death) {
  _isDeath = death;
  _hp = 1;
}

// The last wave being out is not enough: the board must also have no monsters left.
bool Player::CheckEndGame() const {
  Board* b = _gameBoard.get();
  return b && (b->GameEnd || (b->isContinued && b->isCreateEnd)) && b->listMonster.empty();
}

bool Player::TouchTileCheck(TileIndex index) const {
  Board* b = _gameBoard.get();
  return b && b->CheckMoveTurret(index.x, index.y);
}

bool Player::TouchMove(TileIndex index, eng::Vector2 point) {
  Board* b = _gameBoard.get();
  if (!b) return false;
  b->MoveTurret(index, point);
  return true;
}

bool Player::TouchEnd(TileIndex from, TileIndex to) {
  Board* b = _gameBoard.get();
  return b && b->EndMoveTurret(from, to);
}

// Writes 33 values before the '@': seven single ones, five arrays of five, and serverTime. Their
// order has to stay in step with PvpSnapshot::ReadSide.
std::string Player::ToString() const {
  std::ostringstream s;
  // Names are written as they are; the display-name rules keep "|" and "@" out of them.
  s << _playerName << '|' << mRank << '|' << _hp << '|' << _sp << '|' << seed << '|' << _randCount << '|' << _priceSp;
  for (int v : PriceSpUpgrades) s << '|' << v;
  for (int v : spUpgradeValues) s << '|' << v;
  for (int v : *_trtIndexs) s << '|' << v;
  for (int v : *_trtInfoLevs) s << '|' << v;
  for (int v : *_trtSpLevs) s << '|' << v;
  s << '|' << battletext::FormatFloat(serverTime) << '@';
  if (Board* b = _gameBoard.get()) s << b->ToString();
  return s.str();
}

void Player::RecodeBossTime(float t) {
  BattleHost* host = BattleHost::Current();
  if (host && host->GameMode() == BattleMode::Pvp && host->IsPvpConnect()) Pvp_BossTime = t;
}

bool Player::OnCreateTurret(int slot, TileIndex at) {
  Board* b = _gameBoard.get();
  if (!b || slot < 0 || slot > 4) return false;
  BoardTurret* t = b->CreateTurret(slot);
  if (!t) return false;
  if (b->PutTurret(t, at.x, at.y, false)) return true;
  // A turret that found no place is destroyed, so none is left without a tile.
  eng::Destroy(t->gameObject());
  return false;
}
