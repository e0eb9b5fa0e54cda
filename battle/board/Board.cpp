/*
 * Runs one side's board: it builds the grid, the path and the spawn schedule from text, steps the
 * battle, places and merges turrets, and writes or restores a snapshot. SettingGame has to succeed
 * first, because the stepping and turret code leans on the tiles, path and deck arrays it fills.
 * UpdateBoard is then the fixed step and its order matters: turrets, monsters, drawing order,
 * network, spawning, effects. Kills, leaks and removals change the counters and GameEnd as they
 * happen. Rules differ by the host's mode, and a board whose player has index 1 sends no PvP
 * messages.
 */
#include "battle/board/Board.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battle/BattleHost.h"
#include "battle/board/Alive.h"
#include "battle/board/BattleText.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Monster.h"
#include "battle/effects/Ice.h"
#include "battle/effects/Line_Spark.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_Snow.h"
#include "battle/pvp/PvpMessage.h"
#include "core/Def.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using Kind = Recycle_Obj::OBJ_NAME;

namespace {
// Stricter than IsGone: a monster marked mIsDeath is left out as well, even while its object still
// exists.
bool Alive(const Monster* m) { return !IsGone(m) && !m->mIsDeath; }
// Without a host the board follows the Stage rules.
int HostMode() {
  BattleHost* h = BattleHost::Current();
  return h ? h->GameMode() : BattleMode::Stage;
}
}  // namespace

void Board::Awake() {
  if (auto* p = mPtc_LightEx.get()) p->SetActive(false);
  if (auto* s = Wk_Snow.get()) s->gameObject()->SetActive(false);
}

// ------------------------------------------------------------------ set-up

void Board::ClearBoard() {
  // Tiles are held as components, so their objects are looked up for the destroy; masks and line
  // pieces are held as objects already. Turrets and monsters are not touched here.
  for (auto& t : mTiles)
    if (t) eng::Destroy(t->gameObject());
  for (auto& m : mTileMasks)
    if (m) eng::Destroy(m.get());
  for (auto& l : mListLineObject)
    if (l) eng::Destroy(l.get());
  mTiles.clear();
  usableTiles_.clear();
  mTileMasks.clear();
  mListLineObject.clear();
  listMove.clear();
  mPathLocal.clear();
  mListLineIndexs.clear();
  // With a size of -1 GetTile answers null for any coordinate and SetBoardScale stops before it
  // divides by the width, so a cleared board cannot be indexed by mistake.
  _lenX = _lenY = -1;
}

bool Board::SettingGame(const std::string& mapDb, const std::string& mobDb, std::shared_ptr<DeckArray> trtIndexs,
                        std::shared_ptr<DeckArray> trtInfoLevels, std::shared_ptr<DeckArray> trtSpLevels) {
  // The schedule is emptied here because mobDbSetting only appends to it. The deck arrays are
  // shared, not copied: ChageSpLevel later writes through _trtSpLevs, and other holders of that
  // array see the new levels.
  _listCreateMob.clear();
  _trtIdxs = std::move(trtIndexs);
  _trtInfoLevs = std::move(trtInfoLevels);
  _trtSpLevs = std::move(trtSpLevels);
  if (!mapDbSetting(mapDb)) {
    ClearBoard();
    return false;
  }
  SetBoardScale();
  // A refused schedule leaves the new board standing but with no entries, so nothing can spawn. A
  // refused map, above, clears the board too.
  if (!mobDbSetting(HostMode(), mobDb)) {
    _listCreateMob.clear();
    return false;
  }
  return true;
}

namespace {
struct MapCells {
  int lenX = 0, lenY = 0;
  std::vector<TileIndex> turretTiles, path;
};

// Item 0, the text before the first bar, is skipped unread, so "3|1,2|4,2" gives the cells (1,2)
// and (4,2). An empty section gives no cells and is no error.
bool ParseCellList(const std::string& section, std::vector<TileIndex>& out, std::string& err) {
  auto items = battletext::Split(section, '|');
  for (size_t i = 1; i < items.size(); ++i) {
    auto xy = battletext::Split(items[i], ',');
    auto x = xy.size() == 2 ? battletext::ParseInt(xy[0]) : std::nullopt;
    auto y = xy.size() == 2 ? battletext::ParseInt(xy[1]) : std::nullopt;
    if (!x || !y) {
      err = "item " + std::to_string(i) + " is not x,y: \"" + items[i] + "\"";
      return false;
    }
    out.push_back({*x, *y});
  }
  return true;
}

// The sections used are 0 (width,height), 1 (turret tiles) and 3 (path in walking order); section
// 2 must be there but is not read.
bool ParseMap(const std::string& data, MapCells& m, std::string& err) {
  auto sections = battletext::Split(data, '@');
  if (sections.size() < 4) {
    err = "fewer than four sections";
    return false;
  }
  auto size = battletext::Split(sections[0], ',');
  auto lx = size.size() == 2 ? battletext::ParseInt(size[0]) : std::nullopt;
  auto ly = size.size() == 2 ? battletext::ParseInt(size[1]) : std::nullopt;
  // The width must be at least 2 because the tile spacing is measured between (0,0) and (1,0). The
  // limit of 64 keeps the tile count at 4096 or less.
  if (!lx || !ly || *lx < 2 || *ly < 1 || *lx > 64 || *ly > 64) {
    err = "bad board size \"" + sections[0] + "\"";
    return false;
  }
  m.lenX = *lx;
  m.lenY = *ly;
  if (!ParseCellList(sections[1], m.turretTiles, err) || !ParseCellList(sections[3], m.path, err)) return false;
  auto inside = [&](TileIndex c) { return c.x >= 0 && c.y >= 0 && c.x < m.lenX && c.y < m.lenY; };
  for (auto c : m.turretTiles)
    if (!inside(c)) {
      err = "turret tile outside the grid";
      return false;
    }
  for (auto c : m.path)
    if (!inside(c)) {
      err = "path cell outside the grid";
      return false;
    }
  // drawLine turns the first and last pieces towards their neighbours on the path and would index
  // out of range with one cell.
  if (m.path.size() < 2) {
    err = "a path needs at least two cells";
    return false;
  }
  return true;
}
}  // namespace

bool Board::mapDbSetting(const std::string& data) {
  MapCells m;
  std::string err;
  // The whole text is checked before anything is built, so a bad map never leaves half a board.
  if (!ParseMap(data, m, err)) {
    eng::Log::Error("Board: map text refused: {0}", err);
    return false;
  }
  ClearBoard();
  _lenX = m.lenX;
  _lenY = m.lenY;
  // Tiles and masks share one row by row index, x + y * _lenX: on a board 6 wide, tile (2,1) is
  // entry 8 in both lists.
  mTiles.resize(static_cast<size_t>(_lenX * _lenY));
  mTileMasks.resize(mTiles.size());
  GameObject* tileParent = mParentTile ? mParentTile.get() : gameObject();
  GameObject* maskParent = GameLayers[2] ? GameLayers[2].get() : gameObject();
  for (int y = 0; y < _lenY; ++y)
    for (int x = 0; x < _lenX; ++x) {
      GameObject* go =
          mPrefabTile ? eng::Instantiate(mPrefabTile.get(), tileParent) : GameObject::Create("Tile", tileParent);
      // A template may bring its own Tile component; one is added only when it does not, so each
      // entry of mTiles is set.
      Tile* t = go->GetComponent<Tile>();
      if (!t) t = go->AddComponent<Tile>();
      t->index = {x, y};
      mTiles[x + y * _lenX] = t;
      GameObject* mask = mPrefabTileMask ? eng::Instantiate(mPrefabTileMask.get(), maskParent)
                                         : GameObject::Create("TileMask", maskParent);
      mTileMasks[x + y * _lenX] = mask;
    }
  // The tiles need their places before the path is read, since the path points and line pieces
  // below are taken from tile positions.
  setSortTiles();
  // Tiles start switched off and the turret cells are switched on again below. A path tile that is
  // no turret cell stays inactive, but its transform still gives its position.
  for (auto& t : mTiles) {
    t->isUse = false;
    t->gameObject()->SetActive(false);
  }
  for (auto c : m.turretTiles) {
    Tile* t = GetTile(c.x, c.y);
    t->gameObject()->SetActive(true);
    t->isUse = true;
  }
  for (size_t i = 0; i < mTiles.size(); ++i)
    if (mTiles[i]->isUse) usableTiles_.push_back(i);
  listMove.clear();
  Tile* prev = nullptr;
  // listMove keeps the walking order, even when the path crosses a cell twice. Such a tile appears
  // in the list twice but has one nextTile and one prevTile, holding the link written last, so
  // listMove is the reliable source for the order.
  for (auto c : m.path) {
    Tile* t = GetTile(c.x, c.y);
    mListLineIndexs.push_back(c);
    if (prev) prev->nextTile = t;
    t->index = c;
    listMove.emplace_back(t);
    prev = t;
  }
  for (size_t i = 1; i < listMove.size(); ++i) listMove[i]->prevTile = listMove[i - 1];
  GameObject* mobParent = prarentMob ? prarentMob.get() : gameObject();
  mPathLocal.clear();
  for (auto& t : listMove)
    mPathLocal.push_back(mobParent->transform().InverseTransformPoint(t->transform().position()));
  drawLine();
  SetBoardScale();
  // Passing null hides the masks, and the same call gives them their first position and size.
  SetActiveTileMasks(nullptr);
  return true;
}

bool Board::mobDbSetting(int type, const std::string& data) {
  auto fields = battletext::Split(data, ',');
  TotalCreateTime = 0;
  // The number of leading fields to skip depends on the mode. After them the text alternates
  // between a monster key and a delay.
  size_t start = type == BattleMode::Pvp ? 7 : (type == BattleMode::Infinity ? 4 : 6);
  bool expectKey = true;
  float sum = 0, lastDelay = 0;
  int count = 0;
  CreateMob entry;
  bool trailingKey = false;
  for (size_t i = start; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    // An empty field ends the list and takes the last delay off the total: delays 2 and 1.5
    // followed by an empty field leave TotalCreateTime at 2, while without that field it is 3.5.
    if (f.empty()) {
      TotalCreateTime -= lastDelay;
      trailingKey = false;
      break;
    }
    if (expectKey) {
      auto k = battletext::ParseInt(f);
      if (!k) {
        eng::Log::Error("Board: schedule field {0} is not a monster key: \"{1}\"", i, f);
        return false;
      }
      entry = CreateMob{false, count, *k, 0};
      // Overwritten at each key, so it ends as the index of the last one. Kill_Monster and
      // RemoveMonster compare against it to set GameEnd.
      m_EndIndex = count;
      trailingKey = true;
    } else {
      auto d = battletext::ParseFloat(f);
      if (!d) {
        eng::Log::Error("Board: schedule field {0} is not a delay: \"{1}\"", i, f);
        return false;
      }
      // Delays are gaps, but entries store the running sum: delays 2 and 1.5 give the times 2 and
      // 3.5. An entry joins the list only here, once its delay is known, so its index equals its
      // place in the list.
      lastDelay = *d;
      sum += *d;
      entry.time = sum;
      _listCreateMob.push_back(entry);
      TotalCreateTime += *d;
      ++count;
      trailingKey = false;
    }
    expectKey = !expectKey;
  }
  if (trailingKey)
    eng::Log::Warning(
        "Board: the schedule ends with a key and no delay; that key never spawns and the stage end "
        "waits for it");
  return true;
}

// ------------------------------------------------------------------ geometry

Tile* Board::GetTile(int x, int y) const {
  // Callers rely on null for coordinates outside the grid instead of checking the range
  // themselves.
  if (x < 0 || y < 0 || x >= _lenX || y >= _lenY) return nullptr;
  return mTiles[x + y * _lenX].get();
}

// The spacing is 120 units, centred across, with row 0 at the top. On a 6 by 4 board the columns
// run from -300 to 300 and the rows from 210 down to -150.
void Board::setSortTiles() {
  for (int y = 0; y < _lenY; ++y)
    for (int x = 0; x < _lenX; ++x)
      if (Tile* t = GetTile(x, y))
        t->transform().localPosition = {120.0f * x - 60.0f * (_lenX - 1), 60.0f * _lenY - 30 - 120.0f * y, 0};
}

// Puts the board in the middle of the band between the bottom block and the top bar. The height
// cancels out, which leaves y at half of BATTLE_BOTTOM_BLOCK minus BATTLE_TOP_BAR.
void Board::SetCenter() {
  BattleHost* host = BattleHost::Current();
  float H = host ? host->GetUISizeDelta().y : 1280;
  transform().localPosition = {
      0, Def::BATTLE_BOTTOM_BLOCK - H / 2 + (H - Def::BATTLE_BOTTOM_BLOCK - Def::BATTLE_TOP_BAR) / 2, 0};
}

void Board::SetBoardScale() {
  BattleHost* host = BattleHost::Current();
  Vector2 ui = host ? host->GetUISizeDelta() : Vector2{720, 1280};
  // UpdateBoard calls this in each step, so an unchanged screen size has to return early. The
  // comparison allows for tiny float differences.
  if ((ui - screenSize).sqrMagnitude() < 1e-10f) return;
  SetCenter();
  screenSize = ui;
  if (_lenX <= 0) return;
  float W = ui.x, H = ui.y;
  // A screen that is not taller than wide takes a further 390 / H off the scale. With a board 6
  // wide, 720 x 1280 gives 720 / 720 = 1, while 1280 x 720 gives 1 - 0.54 = 0.46.
  float c = H > W ? 0 : 390 / H;
  mBoardScale = std::min(W, H) / (_lenX * 120.0f) - c;
  transform().localScale = {mBoardScale, mBoardScale, mBoardScale};
}

// Works in world positions and measures the spacing from the tiles, so it stays right after a
// change of scale. The outer borders lie half a tile beyond the centres of the corner tiles.
TileIndex Board::GetTouchIndex(Vector2 p) const {
  Tile* t00 = GetTile(0, 0);
  Tile* t10 = GetTile(1, 0);
  Tile* tEnd = GetTile(_lenX - 1, _lenY - 1);
  if (!t00 || !t10 || !tEnd) return {};
  Vector2 a0 = t00->transform().position(), a1 = t10->transform().position(), e = tEnd->transform().position();
  float s = std::fabs(a1.x - a0.x);
  float a = s / 2;
  float L = a0.x, T = a0.y, R = e.x, B = e.y;
  // The spacing is tested here as well, before the divisions below.
  if (p.y > T + a || p.y < B - a || p.x < L - a || p.x > R + a || s <= 0) return {};
  int x = static_cast<int>((p.x - (L - a)) / s);
  // Rows are counted up from the bottom edge and then flipped, because row 0 is at the top. With 4
  // rows, a point 0.7 of a tile above the bottom edge gives 3 - 0 = 3, the lowest row.
  int y = _lenY - 1 - static_cast<int>((p.y - (B - a)) / s);
  return {x, y};
}

// A world distance, so the board's scale is part of it. Without a map the answer is -1, which
// GetTile_Total_MovementLength passes on.
float Board::GetOneTileLength() const {
  Tile* a = GetTile(0, 0);
  Tile* b = GetTile(1, 0);
  if (!a || !b) return -1;
  return Vector2::Distance(a->transform().position(), b->transform().position());
}

float Board::GetTile_Total_MovementLength() const {
  float one = GetOneTileLength();
  // Counts cells, not gaps: a path of 10 cells of length 1 gives 10.
  return one < 0 ? -1 : one * static_cast<float>(listMove.size());
}

Tile* Board::FineTile(int tx, int ty) const {
  Tile* t = GetTile(tx, ty);
  return t && t->isUse ? t : nullptr;
}

bool Board::CheckCreateSpace() const {
  for (auto& t : mTiles)
    if (t && t->isUse && t->isEmpty()) return true;
  return false;
}

// _listTurret can still hold turrets destroyed this frame, for instance by a merge. They are
// filtered out here, and the returned copy lets a caller change the list while looping.
std::vector<BoardTurret*> Board::GetTurrets() const {
  std::vector<BoardTurret*> out;
  out.reserve(_listTurret.size());
  for (auto& t : _listTurret)
    if (!IsGone(t.get())) out.push_back(t.get());
  return out;
}

std::pair<GameObject*, GameObject*> Board::GetMergeTile() const {
  Tile* a = GetTile(3, 3);
  Tile* b = GetTile(4, 3);
  return {a ? a->gameObject() : nullptr, b ? b->gameObject() : nullptr};
}

// drawLine adds the end piece last, which makes the back of the list the finish. A change in its
// order of pieces would break this.
GameObject* Board::GetFinishObject() const { return mListLineObject.empty() ? nullptr : mListLineObject.back().get(); }

int Board::CheckMonsterIndex() const {
  // With no live monster the answer is 0, the same as when only monster 0 is alive.
  int best = 0;
  for (auto& m : listMonster)
    if (Alive(m.get())) best = std::max(best, m->index);
  return best;
}

int Board::GetPlayerIndex() const { return mPlayer ? mPlayer->playerIndex() : -1; }

void Board::UnScaledUpdate(float dt) {
  // Steps just the boss death effect that RemoveMonster stored, using the caller's own dt. The
  // IsPlaying test keeps a finished effect from being driven further.
  Recycle_Obj* r = m_WkBossDie.get();
  if (r && r->IsPlaying) r->UpdateObj(dt);
}

void Board::StopObject() {
  if (RecycleCtr* p = recycleCtr.get()) p->StopAll();
}

void Board::drawLine() {
  for (auto& l : mListLineObject)
    if (l) eng::Destroy(l.get());
  mListLineObject.clear();
  GameObject* parent = mParentLine ? mParentLine.get() : gameObject();
  auto make = [&](int piece, Vector3 pos, float rot) {
    const GameObject* prefab = mPrefabLines[piece].get();
    GameObject* go = prefab ? eng::Instantiate(prefab, parent) : GameObject::Create("Line", parent);
    go->transform().set_position(pos);
    go->transform().localRotation = rot;
    mListLineObject.emplace_back(go);
  };
  size_t n = mListLineIndexs.size();
  for (size_t i = 1; i + 1 < n; ++i) {
    TileIndex c = mListLineIndexs[i], p = mListLineIndexs[i - 1], q = mListLineIndexs[i + 1];
    // Looks at both neighbours, so the same piece is chosen whichever way the path runs. Since y
    // grows downwards, (0, 1) is the cell below.
    auto has = [&](int dx, int dy) {
      return (p.x == c.x + dx && p.y == c.y + dy) || (q.x == c.x + dx && q.y == c.y + dy);
    };
    int piece = -1;
    // Corners come before the straight pieces, because the last test, p.x == c.x, would also match
    // a corner entered from above or below. For the path (1,0), (1,1), (2,1) the middle cell has
    // neighbours above and to the right, which gives piece 5.
    if (has(1, 0) && has(0, 1))
      piece = 2;
    else if (has(-1, 0) && has(0, 1))
      piece = 3;
    else if (has(-1, 0) && has(0, -1))
      piece = 4;
    else if (has(1, 0) && has(0, -1))
      piece = 5;
    else if (p.y == c.y && q.x != c.x)
      piece = 0;
    else if (p.x == c.x)
      piece = 1;
    // Neighbours that fit no shape, such as cells that do not touch, leave piece at -1 and a gap
    // in the drawing; the path itself still holds the cell.
    if (piece >= 0) make(piece, listMove[i]->transform().position(), 0);
  }
  auto angle = [&](size_t from, size_t to) {
    Vector3 a = listMove[from]->transform().position(), b = listMove[to]->transform().position();
    return std::atan2(b.y - a.y, b.x - a.x) * eng::Mathf::Rad2Deg;
  };
  // The start piece is turned towards the second cell, the end piece back towards the cell before
  // it.
  make(6, listMove[0]->transform().position(), angle(0, 1));
  make(7, listMove[n - 1]->transform().position(), angle(n - 1, n - 2));
}

// ------------------------------------------------------------------ snapshot text

std::string Board::ToString() {
  // The order of the fields is a contract with SetContinueData, so both have to change together.
  // The text "1|2|3|4|1|12.5|0|7|11" means one turret of slot 2, merge level 3, on tile (4,1),
  // then GameTime 12.5, no monsters, mMobIndex 7 and mCreateTime 11.
  StopObject();
  std::ostringstream s;
  auto turrets = GetTurrets();
  s << turrets.size();
  for (BoardTurret* t : turrets) {
    TileIndex i = t->GetTileIndex();
    s << '|' << t->DeckIndex << '|' << t->mergeLevel << '|' << i.x << '|' << i.y;
  }
  auto monsters = LiveMonsters();
  s << '|' << battletext::FormatFloat(GameTime) << '|' << monsters.size() << '|' << mMobIndex << '|'
    << battletext::FormatFloat(mCreateTime);
  for (Monster* m : monsters)
    s << '|' << m->mKey << '|' << m->hp << '|' << battletext::FormatFloat(m->mMoveTime) << '|' << m->index;
  return s.str();
}

bool Board::SetContinueData(const std::string& text) {
  auto f = battletext::Split(text, '|');
  size_t p = 0;
  // Reading past the last field gives nullopt like a malformed number does, so the checks below
  // cover a text that is too short as well.
  auto nextInt = [&]() -> std::optional<int> { return p < f.size() ? battletext::ParseInt(f[p++]) : std::nullopt; };
  auto nextFloat = [&]() -> std::optional<float> {
    return p < f.size() ? battletext::ParseFloat(f[p++]) : std::nullopt;
  };
  auto n = nextInt();
  // The count is limited to the number of tiles before it is multiplied. The 4 added at the end
  // stands for the clock fields, which are always written.
  if (!n || *n < 0 || *n > _lenX * _lenY || f.size() < static_cast<size_t>(1 + *n * 4 + 4)) {
    eng::Log::Warning("Board: board text refused (turret count)");
    return false;
  }
  // Every group is checked before anything is built.
  struct T4 {
    int slot, merge, x, y;
  };
  std::vector<T4> turrets;
  for (int i = 0; i < *n; ++i) {
    auto a = nextInt(), b = nextInt(), c = nextInt(), d = nextInt();
    // The slot must be one of the five deck places, and the tile must exist and be able to hold a
    // turret.
    if (!a || !b || !c || !d || *a < 0 || *a > 4 || *b < 1 || *b > Def::MAX_MERGE_LEVEL || !FineTile(*c, *d)) {
      eng::Log::Warning("Board: board text refused (turret {0})", i);
      return false;
    }
    for (auto& t : turrets)
      if (t.x == *c && t.y == *d) {
        eng::Log::Warning("Board: board text refused (two turrets on one tile)");
        return false;
      }
    turrets.push_back({*a, *b, *c, *d});
  }
  auto gt = nextFloat();
  auto m = nextInt();
  auto mi = nextInt();
  auto ct = nextFloat();
  // p now stands behind the clock fields, so the length has to match exactly: 1 turret and 2
  // monsters make 9 + 8 = 17 fields. mMobIndex may equal the schedule's length, which means that
  // the last entry has already spawned.
  if (!gt || !m || !mi || !ct || *m < 0 || *m > 1000 || f.size() != p + static_cast<size_t>(*m) * 4 || *mi < 0 ||
      *mi > static_cast<int>(_listCreateMob.size())) {
    eng::Log::Warning("Board: board text refused (clock fields)");
    return false;
  }
  struct M4 {
    int key, hp;
    float move;
    int index;
  };
  std::vector<M4> mobs;
  for (int i = 0; i < *m; ++i) {
    auto k = nextInt(), h = nextInt();
    auto mv = nextFloat();
    auto ix = nextInt();
    if (!k || !h || !mv || !ix || *mv < -1 || *mv > static_cast<float>(listMove.size())) {
      eng::Log::Warning("Board: board text refused (monster {0})", i);
      return false;
    }
    mobs.push_back({*k, *h, *mv, *ix});
  }
  for (auto& t : turrets) {
    BoardTurret* tb = CreateTurret(t.slot);
    if (!tb) continue;
    Tile* tile = GetTile(t.x, t.y);
    tile->turret = tb;
    tb->transform().set_position(tile->transform().position());
    // CreateTurret has already called init, but with no tile and merge level 1. This second call
    // supplies the saved tile and level, and the calls after it apply what depends on them.
    tb->init(this, tile, (*_trtInfoLevs)[t.slot], (*_trtSpLevs)[t.slot], t.merge);
    tb->SetMergeLevel(t.merge);
    tb->SetMergeDataApply();
    tb->SpLevelDataApply();
    // The support kinds find their neighbours when they are put on a tile, so a restored turret
    // is put on its tile too and keeps its aura.
    tb->SetTile(tile);
    tb->Reflash();
  }
  GameTime = *gt;
  mMobIndex = *mi;
  mCreateTime = *ct;
  for (auto& mb : mobs) {
    if (!mPrefabMob) break;
    GameObject* parent = prarentMob ? prarentMob.get() : gameObject();
    GameObject* go = eng::Instantiate(mPrefabMob.get(), parent);
    Monster* mon = go->GetComponent<Monster>();
    if (!mon) continue;
    listMonster.emplace_back(mon);
    MonstersChanged();
    go->transform().localScale = {1, 1, 1};
    mon->Init(this, mb.key, mb.index);
    // Splits the saved progress into a move index and a fraction: 3.25 becomes index 4 with 0.25,
    // and the lowest accepted value, -1, becomes index 0 with 0.
    float whole = std::floor(mb.move);
    mon->SetConnetSetting(static_cast<int>(whole) + 1, mb.move - whole, mb.hp);
  }
  return true;
}

// ------------------------------------------------------------------ the fixed step

std::vector<Monster*> Board::LiveMonsters() const {
  // A fresh copy, so a loop over it survives monsters leaving listMonster on the way. The pointers
  // hold until the frame ends; keep none beyond that.
  std::vector<Monster*> out;
  out.reserve(listMonster.size());
  for (auto& h : listMonster)
    if (Alive(h.get())) out.push_back(h.get());
  return out;
}

void Board::UpdateBoard(float dt) {
  GameTime += dt;
  SetBoardScale();
  // Targets kept in the last step no longer count. turretPass_ is raised only around the turret
  // loop, while the monsters have not yet moved in this step.
  for (auto& k : keptTargets_) k.kept = false;
  turretPass_ = true;
  // Goes by index and reads the size again each time, because a turret's step may add to the list
  // or remove from it, which would break an iterator.
  for (size_t i = 0; i < _listTurret.size(); ++i) {
    BoardTurret* t = _listTurret[i].get();
    if (!IsGone(t)) t->UpdateTurret(dt);
  }
  turretPass_ = false;
  int len = static_cast<int>(listMove.size());
  // A copy: a monster that leaks or dies in its step leaves the list, and the one after it still
  // takes its step. Plain pointers do: a monster that goes in the step is only marked, and is
  // destroyed when the frame ends. The copy's room is kept between steps.
  std::vector<Monster*> stepping = std::move(stepping_);
  stepping.clear();
  for (auto& h : listMonster) stepping.push_back(h.get());
  for (Monster* m : stepping) {
    if (!Alive(m)) continue;
    m->UpdateMoster(dt);
    // With isWarp set, a monster at the last path cell is sent back to move index 2 with its hp
    // unchanged; bosses are exempt. Alive is asked again because the step just taken may have
    // killed it.
    if (isWarp && Alive(m) && m->mType != Monster::kBossType && m->MoveIndex >= len - 1)
      m->SetConnetSetting(2, 0, m->hp);
  }
  stepping.clear();
  stepping_ = std::move(stepping);
  // Drawing order: monsters further along the path are drawn on top.
  if (!BattleHost::Unseen()) NumberDrawOrder();
  SendPvpMobData();
  // Spawning comes after the monsters' step, so a new monster gets its first step, and its first
  // drawing number, in the next call.
  updateCreateMob(dt);
  if (RecycleCtr* pool = recycleCtr.get()) pool->UpdateObj(dt);
  // Monsters that are already iced are skipped, so the effect is not laid on twice. If the pool
  // has no Ice to give, the loop ends and the next step tries again.
  if (IsSnow) {
    for (Monster* m : LiveMonsters()) {
      if (m->isIce) continue;
      RecycleCtr* pool = recycleCtr.get();
      Ice* ice = pool ? pool->Get<Ice>(Kind::Ice) : nullptr;
      if (!ice) break;
      ice->transform().set_position(m->transform().position());
      ice->gameObject()->SetActive(true);
      ice->Setting(m->gameObject(), 3, fSnowPercent, GetPlayerIndex() == 0);
      ice->Play();
    }
  }
  // Row by row, as the grid is stored; a tile that cannot hold a turret has nothing to do. The
  // tiles' step only shows their buffs, so an unseen battle leaves it out.
  if (!BattleHost::Unseen())
    for (size_t i : usableTiles_)
      if (Tile* t = mTiles[i].get()) t->UpdateTile(dt);
  if (isDrill) {
    fDrillTimer += dt;
    auto copy = LiveMonsters();
    for (Monster* m : copy) {
      // The monster's own flag limits it to one rider per drill period, while monsters that spawn
      // during the period still get theirs. An empty pool ends the loop without the flag being
      // set, so the monster is tried again in the next step.
      if (m->isDrill) continue;
      RecycleCtr* pool = recycleCtr.get();
      GameObject* go = pool ? pool->GetObject(Kind::Drill) : nullptr;
      auto* rider = go ? dynamic_cast<IMonsterRider*>(go->GetComponent<Recycle_Obj>()) : nullptr;
      if (!rider) break;
      m->isDrill = true;
      go->SetActive(true);
      rider->Init(m, iDrillAtk);
      go->GetComponent<Recycle_Obj>()->Play();
      listWkDrill.emplace_back(go->GetComponent<Recycle_Obj>());
    }
    // When the time is up the flags are cleared as well as the riders stopped; a flag left set
    // would keep that monster out of the next drill.
    if (fDrillTimer > fDrillActTime) {
      fDrillTimer = 0;
      isDrill = false;
      for (Monster* m : copy) m->isDrill = false;
      for (auto& d : listWkDrill)
        if (d) d->Stop();
      listWkDrill.clear();
    }
  }
}

bool Board::DrawOrderHolds() {
  // The numbers hold when they number the live monsters 0..n-1 once each and, in that order,
  // every monster is behind the next or level with it and earlier in the list: the order a
  // stable sort by progress gives.
  byDrawOrder_.assign(listMonster.size(), DrawPlace{});
  size_t live = 0;
  for (auto& h : listMonster) {
    Monster* m = h.get();
    if (!Alive(m)) continue;
    int n = m->mDrawOrder;
    // A number out of range or used twice fails at once. The limit is the list's size, as the
    // count of live monsters is not known yet; a gap shows up in the second loop. Two live
    // monsters numbered 0 and 2 in a list of three fail there, at the empty place 1.
    if (n < 0 || static_cast<size_t>(n) >= byDrawOrder_.size() || byDrawOrder_[n].monster) return false;
    byDrawOrder_[n] = {m, live++};
  }
  for (size_t i = 0; i < live; ++i) {
    if (!byDrawOrder_[i].monster) return false;
    if (i == 0) continue;
    const DrawPlace& a = byDrawOrder_[i - 1];
    const DrawPlace& b = byDrawOrder_[i];
    float pa = a.monster->mMoveTime, pb = b.monster->mMoveTime;
    if (!(pa < pb || (!(pb < pa) && a.listPlace < b.listPlace))) return false;
  }
  return true;
}

void Board::NumberDrawOrder() {
  // Monsters seldom pass each other, so the last step's numbers mostly still hold; the sort
  // runs only when they do not.
  if (DrawOrderHolds()) return;
  std::vector<Monster*> order = LiveMonsters();
  std::stable_sort(order.begin(), order.end(), [](Monster* a, Monster* b) { return a->mMoveTime < b->mMoveTime; });
  for (size_t i = 0; i < order.size(); ++i) order[i]->mDrawOrder = static_cast<int>(i);
}

void Board::updateCreateMob(float dt) {
  Player* pl = mPlayer.get();
  float serverTime = pl ? pl->serverTime : 0;
  // Nothing spawns, and the create clock stands still, while the server time is negative or once
  // the schedule is through.
  if (isCreateEnd || !mPrefabMob || mMobIndex >= static_cast<int>(_listCreateMob.size()) || serverTime < 0) return;
  mCreateTime += dt;
  CreateMob& e = _listCreateMob[mMobIndex];
  // At most one monster spawns in a call. Entries that are due together come out in successive
  // steps.
  if (!(mCreateTime + serverTime > e.time + serverTime)) return;
  if (HostMode() == BattleMode::Infinity) {
    int k = e.key;
    if (Monster::InFamily(k)) {
      // The entry is made harder for its next lap: a key within a family goes up by one and the
      // time shrinks by 0.02, from 2 to 1.98, but not below 0.1. The monster spawned now still
      // uses the old key.
      e.key = k + 1;
      e.time = std::max(e.time - 0.02f, 0.1f);
    }
    CreateMonster(k, false, mMobIndex, 0, -1, 0);
    mMobIndex += 1;
    // The schedule starts over and never sets isCreateEnd in this mode. Indexes repeat from lap to
    // lap, so two live monsters can share one.
    if (mMobIndex >= static_cast<int>(_listCreateMob.size())) {
      mMobIndex = 0;
      mCreateTime = 0;
    }
    return;
  }
  // Entries killed before a continue are jumped over, and the clock jumps with them. If entries 0
  // and 1 are marked and entry 2 has the time 3.5, the clock becomes 3.5 and monster 2 spawns in
  // this step, with the gaps after it unchanged.
  if (e.pass) {
    for (size_t i = mMobIndex; i < _listCreateMob.size(); ++i)
      if (!_listCreateMob[i].pass) {
        mMobIndex = static_cast<int>(i);
        mCreateTime = _listCreateMob[i].time;
        break;
      }
  }
  CreateMob& s = _listCreateMob[mMobIndex];
  // After a continue the forward search can find no entry left; a killed entry never comes again.
  if (!s.pass) CreateMonster(s.key, false, mMobIndex, 0, -1, 0);
  mMobIndex += 1;
  if (s.pass) mMobIndex = static_cast<int>(_listCreateMob.size());
  if (mMobIndex >= static_cast<int>(_listCreateMob.size())) isCreateEnd = true;
}

void Board::PlayEffectAt(int kind, Vector3 pos, int layer, bool keepParent) {
  RecycleCtr* pool = recycleCtr.get();
  // An effect is optional: with no pool or no free object the call does nothing, and the game
  // state does not depend on it.
  if (!pool) return;
  GameObject* go = pool->GetObject(static_cast<Kind>(kind));
  if (!go) return;
  // The parent is changed before the position is set, so the world position is the one that
  // counts. A negative layer or keepParent leaves the object where the pool keeps it.
  if (!keepParent && layer >= 0 && GameLayers[layer]) go->SetParent(GameLayers[layer].get());
  go->transform().set_position(pos);
  go->SetActive(true);
  if (auto* r = go->GetComponent<Recycle_Obj>()) r->Play();
}

// The values moveidx, pos and hp are used only when move is true; otherwise the monster starts as
// Init leaves it.
void Board::CreateMonster(int mobKey, bool move, int index, int moveidx, float pos, int hp) {
  if (!mPrefabMob) return;
  GameObject* parent = prarentMob ? prarentMob.get() : gameObject();
  GameObject* go = eng::Instantiate(mPrefabMob.get(), parent);
  Monster* m = go->GetComponent<Monster>();
  if (!m) {
    eng::Destroy(go);
    return;
  }
  listMonster.emplace_back(m);
  MonstersChanged();
  go->transform().localScale = {1, 1, 1};
  m->Init(this, mobKey, index);
  if (move) m->SetConnetSetting(moveidx, pos, hp);
  if (!listMove.empty()) PlayEffectAt(static_cast<int>(Kind::Monster_Start), listMove[0]->transform().position(), 2);
}

void Board::Kill_Monster(int type, int index, int score, int spCharge) {
  mKillCount += 1;
  // SetContinueGame reads this list to decide which schedule entries do not come again.
  m_ListDeathMob.push_back(index);
  BattleHost* host = BattleHost::Current();
  if (GetPlayerIndex() == 0 && host)
    host->PlayEffect(type == Monster::kBossType ? BattleClip::BossDie : BattleClip::NomalDie, 1, false);
  Player* pl = mPlayer.get();
  if (HostMode() != BattleMode::Pvp) {
    // Infinity adds score and never ends through a kill here, while in Stage the kill of the last
    // scheduled monster ends the game. Neither branch takes the monster off listMonster.
    if (HostMode() == BattleMode::Infinity) {
      if (pl) pl->score += score;
    } else if (index == m_EndIndex) {
      GameEnd = true;
    }
    if (pl) pl->_sp += spCharge;
    return;
  }
  if (pl) pl->_sp += spCharge;
  if (type == Monster::kBossType) {
    if (Monster* m = FindMonster(index)) m_BossPosition = m->transform().position();
    if (pl) pl->isGameClear = true;
  }
  // Side 1 drops the monster directly. The other side reports the death with its index and the sp
  // total, which already includes this kill's charge.
  if (GetPlayerIndex() == 1) {
    RemoveMonster(index);
    return;
  }
  if (host) host->SendPvpMessage(PvpMessage::WormDeath(index, pl ? pl->_sp : 0), true);
}

void Board::Attack_Monster(int attack, int index) {
  mLeakCount += 1;
  if (!listMove.empty()) PlayEffectAt(static_cast<int>(Kind::Monster_End), listMove.back()->transform().position(), 2);
  Player* pl = mPlayer.get();
  if (pl) {
    // The damage has to come first, since isDeath is asked about the result. The end time is taken
    // from the create clock plus the server time.
    pl->SetDamage(attack);
    if (pl->isDeath()) pl->Pvp_EndTime = mCreateTime + pl->serverTime;
  }
  BattleHost* host = BattleHost::Current();
  if (HostMode() == BattleMode::Pvp && GetPlayerIndex() == 0 && host)
    host->SendPvpMessage(PvpMessage::WormAttack(index, attack), true);
}

void Board::RemoveMonster(int index) { RemoveMonster(index, nullptr); }

void Board::RemoveMonster(int index, Monster* self) {
  // Set even when the monster is no longer in the list, so a late removal of the last one still
  // ends the game.
  if (index == m_EndIndex) GameEnd = true;
  auto it = listMonster.end();
  // The pointer is tried first because indexes can repeat in Infinity. The index is the fallback
  // when no pointer is given or it is not found.
  if (self) it = std::find_if(listMonster.begin(), listMonster.end(), [&](auto& h) { return h.get() == self; });
  if (it == listMonster.end())
    it = std::find_if(listMonster.begin(), listMonster.end(), [&](auto& h) { return h && h->index == index; });
  if (it == listMonster.end()) return;
  Monster* m = it->get();
  if (m->mType == Monster::kBossType) {
    RecycleCtr* pool = recycleCtr.get();
    if (GameObject* go = pool ? pool->GetObject(Kind::BossDie) : nullptr) {
      if (GameLayers[4]) go->SetParent(GameLayers[4].get());
      go->transform().set_position(m->transform().position());
      go->SetActive(true);
      auto* r = go->GetComponent<Recycle_Obj>();
      if (r) r->Play();
      // Remembered so that UnScaledUpdate can keep stepping the effect.
      m_WkBossDie = r;
    }
    m_BossPosition = m->transform().position();
    if (Player* pl = mPlayer.get()) pl->isGameClear = true;
  }
  // This only takes the monster off the list; destroying its object is up to the caller. m is read
  // before this point because the erase invalidates the iterator.
  listMonster.erase(it);
  MonstersChanged();
}

// Drops gone monsters from listMonster as it passes them, so it must not be called from inside a
// loop over that list. A monster that is dying but not yet destroyed is still found.
Monster* Board::FindMonster(int index) {
  for (size_t i = 0; i < listMonster.size();) {
    Monster* m = listMonster[i].get();
    if (IsGone(m)) {
      listMonster.erase(listMonster.begin() + static_cast<long>(i));
      MonstersChanged();
      continue;
    }
    if (m->index == index) return m;
    ++i;
  }
  return nullptr;
}

void Board::MoveMonster(int idx, int moveIndex, float t, int hp) {
  if (Monster* m = FindMonster(idx)) m->SetMovePoint(moveIndex, t, hp);
}

void Board::SetMobDamage(int hp, int color) {
  // Works on a copy, since damage can kill a monster and take it off the list.
  auto copy = LiveMonsters();
  for (Monster* m : copy) m->Damage(hp, color);
}

void Board::Spark30PercentAllDamage() {
  if (BattleHost* host = BattleHost::Current()) host->PlayEffect(BattleClip::Skill, 1, true);
  SparkAllWave(true, 0);
}

void Board::SparkAllDamage_53(int atk) { SparkAllWave(false, atk); }

void Board::SparkAllWave(bool thirtyPercent, int atk) {
  RecycleCtr* pool = recycleCtr.get();
  // The spark is for show: if the pool has none, the damage below is still dealt.
  if (Line_Spark* spark = pool ? pool->Get<Line_Spark>(Kind::All_Spark) : nullptr) {
    std::vector<Vector2> points;
    for (auto& t : listMove) points.push_back(t->transform().localPosition.get());
    if (GameLayers[1]) spark->gameObject()->SetParent(GameLayers[1].get());
    spark->Setting(mListLineIndexs, points, 1);
    spark->gameObject()->SetActive(true);
    spark->Play();
  }
  // A copy: a monster killed by the wave does not spare the one after it.
  std::vector<eng::Handle<Monster>> copy(listMonster.begin(), listMonster.end());
  for (auto& h : copy) {
    Monster* m = h.get();
    if (!Alive(m)) continue;
    // The share is taken from mHp, not from the current hp, so earlier damage does not make the
    // hit smaller.
    int dmg = thirtyPercent ? BoardTurret::TruncToInt(0.3f * static_cast<float>(m->mHp)) : atk;
    m->Damage(dmg, 1);
  }
}

void Board::SetDrill(float t, int atk) {
  // A second call while the drill runs is ignored and neither extends nor strengthens it.
  // UpdateBoard clears the flag when the time is up.
  if (isDrill) return;
  fDrillActTime = t;
  fDrillTimer = 0;
  iDrillAtk = atk;
  isDrill = true;
}

void Board::SetSnowActive(bool isActive) {
  // Side 1 never switches the snow on. This sets the flag and the visual; the slowing itself is
  // done by UpdateBoard while IsSnow is set.
  if (GetPlayerIndex() == 1) return;
  if (!isActive) {
    IsSnow = false;
    if (auto* s = Wk_Snow.get()) s->Stop();
    return;
  }
  // Repeated calls must not restart an effect that is already playing.
  if (IsSnow) return;
  IsSnow = true;
  if (auto* s = Wk_Snow.get()) {
    s->gameObject()->SetActive(true);
    s->Play();
  }
}

void Board::AddSp(int sp) {
  if (Player* pl = mPlayer.get()) pl->_sp += sp;
}

void Board::SetContinueGame() {
  BattleHost* host = BattleHost::Current();
  // A cleared game cannot be continued, and nothing has been changed at this point.
  if (host && host->isGameClear) return;
  if (HostMode() == BattleMode::Stage) {
    // Only killed monsters are marked. Those that leaked or were still walking come again when the
    // schedule restarts from entry 0. The death list is not emptied, so a second continue still
    // skips the kills made before the first.
    for (auto& e : _listCreateMob)
      if (std::find(m_ListDeathMob.begin(), m_ListDeathMob.end(), e.index) != m_ListDeathMob.end()) e.pass = true;
    mMobIndex = 0;
    // Starting the clock at the first entry's time brings the next monster almost at once instead
    // of after the opening delay.
    mCreateTime = _listCreateMob.empty() ? 0 : _listCreateMob[0].time;
    isContinued = true;
  }
  if (host) host->isGameEnd = false;
  GameEnd = false;
  isCreateEnd = false;
  // The remaining monsters are destroyed in each mode; the list is emptied now, although the
  // objects last until the frame ends.
  for (auto& h : listMonster)
    if (h) eng::Destroy(h->gameObject());
  listMonster.clear();
  MonstersChanged();
  if (Player* pl = mPlayer.get()) {
    pl->SetDeath(false);
    pl->set_isPlaying(true);
  }
}

void Board::SendPvpMobData() {
  BattleHost* host = BattleHost::Current();
  if (!host || !host->IsMatching() || GetPlayerIndex() == 1) return;
  float now = host->RunningTime();
  // A round sends one monster each 0.1 seconds, so the wait grows with the list: 8 monsters give
  // 0.8 + 1 = 1.8 seconds between starts. The extra second keeps one round from running into the
  // next.
  if (now > _sendTimer + _sendDelayTime + 1) {
    _sendTimer = now;
    if (!listMonster.empty()) {
      _sendDelayTime = static_cast<float>(listMonster.size()) * 0.1f;
      StartCoroutine(SendMobRoutine());
    }
  }
}

eng::Routine Board::SendMobRoutine() {
  co_await eng::WaitForSeconds{0.1f};
  for (size_t i = 0;; ++i) {
    // The size, the monster and the host are read again after each wait, because any of them can
    // change while the routine is suspended.
    if (i >= listMonster.size()) co_return;
    Monster* m = listMonster[i].get();
    BattleHost* host = BattleHost::Current();
    if (m && host) host->SendPvpMessage(PvpMessage::MoveMob(m->index, m->MoveIndex, m->time, m->hp), false);
    co_await eng::WaitForSeconds{0.1f};
  }
}

// ------------------------------------------------------------------ turrets

BoardTurret* Board::CreateTurret(int index) {
  BattleHost* host = BattleHost::Current();
  // The index is a place in the deck, 0 to 4, not a turret ID; the deck array translates it for
  // the template lookup.
  if (!host || index < 0 || index > 4 || !_trtIdxs) return nullptr;
  const GameObject* prefab = host->GetPrefabTurret((*_trtIdxs)[index]);
  if (!prefab) {
    eng::Log::Error("Board: no turret template for index {0}", (*_trtIdxs)[index]);
    return nullptr;
  }
  GameObject* parent = mParentTurrets ? mParentTurrets.get() : gameObject();
  GameObject* go = eng::Instantiate(prefab, parent);
  BoardTurret* t = go->GetComponent<BoardTurret>();
  if (!t) {
    eng::Destroy(go);
    return nullptr;
  }
  // The turret is listed before it has a tile. The caller has to link it to one, as PutTurret,
  // Merge and SetContinueData do.
  _listTurret.emplace_back(t);
  t->DeckIndex = index;
  t->init(this, nullptr, (*_trtInfoLevs)[index], (*_trtSpLevs)[index], 1);
  return t;
}

void Board::ApplySpLevel(BoardTurret* turret) {
  // A turret's ID is the deck value plus one, so the deck value 30 matches ID 31. A turret that is
  // not in the deck keeps its level.
  for (int j = 0; j < 5; ++j)
    if ((*_trtIdxs)[j] + 1 == turret->ID) {
      turret->spLevel = (*_trtSpLevs)[j];
      turret->SpLevelDataApply();
    }
}

bool Board::PutTurret(BoardTurret* turret, int tx, int ty, bool isFree) {
  Tile* tile = GetTile(tx, ty);
  // Nothing has been changed when this refuses, so the turret still belongs to the caller.
  if (!turret || !tile || !tile->isUse || !tile->isEmpty()) return false;
  // The link runs both ways and both halves are needed: the turret knows its tile, and the tile's
  // turret field makes isEmpty false.
  turret->SetTile(tile);
  tile->turret = turret;
  turret->transform().set_position(tile->transform().position());
  turret->isTouchMove = false;
  ApplySpLevel(turret);
  // A tile a support turret already raised gives its bonus at once.
  turret->Reflash();
  PlayEffectAt(static_cast<int>(isFree ? Kind::Summont2 : Kind::Summon), tile->transform().position(), 2);
  return true;
}

bool Board::CheckMoveTurret(int tx, int ty) const {
  Tile* t = GetTile(tx, ty);
  return t && !t->isEmpty();
}

void Board::MoveTurret(TileIndex index, Vector2 point) {
  Tile* t = GetTile(index.x, index.y);
  BoardTurret* tr = t ? t->turret.get() : nullptr;
  if (!tr) return;
  tr->TouchMove(point);
  SetActiveTileMasks(tr);
  BattleHost* host = BattleHost::Current();
  // The tutorial layer keeps the turret's parent as it is. EndMoveTurret makes the same exception
  // when it puts the parent back, so the two have to stay alike.
  if (!(host && host->isTutorialLayer) && GameLayers[3]) tr->gameObject()->SetParent(GameLayers[3].get(), true);
}

// Marks the tiles where the dragged turret cannot merge, empty ones included. A dragged turret
// below the top level leaves clear those with its ID and level and wildcards of its level. Null
// hides the masks.
void Board::SetActiveTileMasks(BoardTurret* turret) {
  for (int y = 0; y < _lenY; ++y)
    for (int x = 0; x < _lenX; ++x) {
      GameObject* mask = mTileMasks[x + y * _lenX].get();
      Tile* t = GetTile(x, y);
      if (!mask || !t) continue;
      bool show;
      if (!turret || !t->isUse) {
        show = false;
      } else if (t->isEmpty()) {
        show = true;
      } else {
        BoardTurret* o = t->turret.get();
        bool same = o->mergeLevel < Def::MAX_MERGE_LEVEL && o->ID == turret->ID && o->mergeLevel == turret->mergeLevel;
        bool wild = (o->ID == Def::WILDCARD_TURRET_ID || turret->ID == Def::WILDCARD_TURRET_ID) &&
                    o->mergeLevel == turret->mergeLevel;
        show = !(same || wild);
      }
      mask->SetActive(show);
      mask->transform().localScale = t->transform().localScale;
      mask->transform().set_position(t->transform().position());
    }
}

// The first tile is the one dragged from and the second the one dropped on. The level limit is
// checked here, and the target then decides about ID and level through CheckMerge.
bool Board::CheckMergeTurret(Tile* tTile, Tile* fTile) const {
  if (!tTile || !fTile || !tTile->isUse || !fTile->isUse || tTile->isEmpty() || fTile->isEmpty() || tTile == fTile)
    return false;
  BoardTurret* dragged = tTile->turret.get();
  BoardTurret* target = fTile->turret.get();
  if (dragged->mergeLevel >= Def::MAX_MERGE_LEVEL || target->mergeLevel >= Def::MAX_MERGE_LEVEL) return false;
  return target->CheckMerge(dragged->ID, dragged->mergeLevel);
}

// A dragged level 2 on a target of level 3 gives 3, but 4 if the dragged turret is the wildcard.
int Board::MergedLevel(const BoardTurret& dragged, const BoardTurret& target) {
  // After the drop's check the two levels are equal; the computer may merge unequal ones.
  return (dragged.ID == Def::WILDCARD_TURRET_ID ? target.mergeLevel : dragged.mergeLevel) + 1;
}

// Both tiles must hold a turret, which the two callers check. A negative slot means that the drawn
// one is used.
Board::MergeResult Board::Merge(Tile* ft, Tile* tt, int slot) {
  BattleHost* host = BattleHost::Current();
  bool tutorial = host && host->isTutorialLayer;
  BoardTurret* dragged = ft->turret.get();
  BoardTurret* target = tt->turret.get();
  int draggedId = dragged->ID, targetId = target->ID;
  // The merge skill fires once: on the dragged turret unless it is the wildcard, then on the
  // target unless that is a wildcard too.
  if (draggedId != Def::WILDCARD_TURRET_ID)
    dragged->OnMergeSkill();
  else if (targetId != Def::WILDCARD_TURRET_ID)
    target->OnMergeSkill();
  int newLevel = MergedLevel(*dragged, *target);
  // The tiles are emptied before the new turret is made, so neither keeps a link to a turret that
  // is about to go.
  ft->turret = nullptr;
  tt->turret = nullptr;
  eng::Destroy(dragged->gameObject());
  eng::Destroy(target->gameObject());
  // The result's slot is always drawn from the side's generator; a replay throws the draw away
  // and takes the slot it was told, which keeps this side's generator in step with the device
  // that merged.
  Player* pl = mPlayer.get();
  int drawn = pl ? pl->RandomTurretIndex(0, 5) : 0;
  if (slot < 0) slot = drawn;
  if (BoardTurret* r = CreateTurret(slot)) {
    tt->turret = r;
    // CreateTurret initialised it without a tile at level 1; this call repeats the set-up for the
    // target tile at the merged level.
    r->init(this, tt, (*_trtInfoLevs)[slot], (*_trtSpLevs)[slot], newLevel);
    r->SetTile(tt);
    r->SetMergeLevel(newLevel);
    r->SetMergeDataApply();
    ApplySpLevel(r);
    r->transform().set_position(tt->transform().position());
    r->Reflash();
  }
  PlayEffectAt(static_cast<int>(Kind::Fusion), tt->transform().position(), 2, tutorial);
  // The free summon is only reported here; the callers carry it out when the merge is complete.
  return {slot, draggedId == Def::FREE_SUMMON_TURRET_ID || targetId == Def::FREE_SUMMON_TURRET_ID};
}

// Returns true only for a merge. Dropping on an empty tile or off the board does not change the
// turret's tile; the drag is ended and the parent restored.
bool Board::EndMoveTurret(TileIndex from, TileIndex to) {
  SetActiveTileMasks(nullptr);
  Tile* ft = GetTile(from.x, from.y);
  if (from.x == -1 || from.y == -1 || !ft || ft->isEmpty()) return false;
  BoardTurret* dragged = ft->turret.get();
  BattleHost* host = BattleHost::Current();
  bool tutorial = host && host->isTutorialLayer;
  GameObject* turretParent = mParentTurrets ? mParentTurrets.get() : gameObject();
  Tile* tt = GetTile(to.x, to.y);
  if (tt && !tt->isEmpty()) {
    if (!CheckMergeTurret(ft, tt)) {
      if (!tutorial) dragged->gameObject()->SetParent(turretParent, true);
      dragged->TouchEnd();
      return false;
    }
    // dragged must not be used after this call, because Merge destroys it. The slot that was drawn
    // goes into the message so the other device can build the same turret through MergeTurret.
    MergeResult r = Merge(ft, tt, -1);
    if (HostMode() == BattleMode::Pvp && GetPlayerIndex() == 0 && host)
      host->SendPvpMessage(PvpMessage::TurretMerge(from.x, from.y, to.x, to.y, r.slot), true);
    Player* pl = mPlayer.get();
    if (r.freeSummon && pl) pl->OnCreateRandomTurret(false, true);
    if (host) host->PlayEffect(BattleClip::Merge, 1, true);
    return true;
  }
  dragged->TouchEnd();
  if (!tutorial) dragged->gameObject()->SetParent(turretParent, true);
  return false;
}

bool Board::MergeTurret(TileIndex from, TileIndex to, int turretIndex) {
  Tile* ft = GetTile(from.x, from.y);
  Tile* tt = GetTile(to.x, to.y);
  // The replay does not ask CheckMergeTurret whether the pair fits, but it does check what Merge
  // depends on: two different occupied tiles, a valid slot and a level within the limit.
  if (!ft || !tt || ft == tt || ft->isEmpty() || tt->isEmpty() || turretIndex < 0 || turretIndex > 4 ||
      MergedLevel(*ft->turret, *tt->turret) > Def::MAX_MERGE_LEVEL) {
    eng::Log::Warning("Board: replayed merge refused ({0},{1} -> {2},{3} slot {4})", from.x, from.y, to.x, to.y,
                      turretIndex);
    return false;
  }
  MergeResult r = Merge(ft, tt, turretIndex);
  if (Player* pl = mPlayer.get(); r.freeSummon && pl) pl->OnCreateRandomTurret(false, true);
  return true;
}

void Board::ReflashTiles() {
  for (auto& t : mTiles)
    if (t && t->turret) {
      // Puts each turret back on its tile, which also ends a drag in progress.
      t->turret->transform().set_position(t->transform().position());
      t->turret->TouchEnd();
    }
  SetActiveTileMasks(nullptr);
}

void Board::ChageSpLevel(const DeckArray& spLevs) {
  *_trtSpLevs = spLevs;
  // Covers turrets already on the board; later ones read the array updated above. The effect plays
  // only for a changed level, so the comparison has to come before the assignment.
  for (BoardTurret* t : GetTurrets())
    for (int j = 0; j < 5; ++j)
      if ((*_trtIdxs)[j] + 1 == t->ID) {
        if (t->spLevel != spLevs[j]) PlayEffectAt(static_cast<int>(Kind::SpLevelUp), t->transform().position(), 3);
        t->spLevel = spLevs[j];
        t->SpLevelDataApply();
      }
}

void Board::ContinueReset() {
  for (BoardTurret* t : GetTurrets()) t->ResetTime();
}

void Board::RemoveTurret(BoardTurret* turret) {
  // Clears out empty handles too. The tile's link and the turret's object are left to the caller.
  std::erase_if(_listTurret, [&](auto& h) { return !h || h.get() == turret; });
}

void Board::OnTurret31_DisCount() {
  Player* pl = mPlayer.get();
  if (!pl) return;
  pl->isDiscount = true;
  if (GetPlayerIndex() == 0)
    if (BattleHost* host = BattleHost::Current()) {
      // Switched off first, so that a sale sign already showing is switched on anew.
      host->SetActiveSale(false);
      host->SetActiveSale(true);
    }
}

// ------------------------------------------------------------------ unused by the battle

void Board::OnLightEx44() {
  if (Player* pl = mPlayer.get()) pl->set_isPlaying(false);
  if (auto* p = mPtc_LightEx.get()) {
    p->SetActive(false);
    p->SetActive(true);
  }
}

void Board::IceStateMonster(int idx, float /*moveTime*/, float activeTime, float slowPercent, bool isActive) {
  Monster* m = FindMonster(idx);
  RecycleCtr* pool = recycleCtr.get();
  // With isActive false nothing happens; ice already on the monster is not taken off.
  if (!m || !pool || !isActive) return;
  Ice* ice = pool->Get<Ice>(Kind::Ice);
  if (!ice) return;
  if (GameLayers[1]) ice->gameObject()->SetParent(GameLayers[1].get());
  ice->transform().set_position(m->transform().position());
  ice->gameObject()->SetActive(true);
  ice->Setting(m->gameObject(), activeTime, slowPercent, false);
  ice->Play();
}

void Board::StopMonster(int idx, float /*moveTime*/, bool isActive) {
  if (Monster* m = FindMonster(idx)) m->isStop = isActive;
}

void Board::DestroyMonster(int index, int destroyType) {
  Monster* m = FindMonster(index);
  if (!m) return;
  // Type 1 pays out the monster's sp charge, any other type damages the player. Neither mKillCount
  // nor m_ListDeathMob changes, so a later continue in Stage brings this monster again.
  if (destroyType == 1)
    AddSp(m->mSpCharge);
  else if (Player* pl = mPlayer.get())
    pl->SetDamage(m->mAttack);
  RemoveMonster(index, m);
  eng::Destroy(m->gameObject());
}

int Board::CheckTurretIndex(int turretId) const {
  if (!_trtIdxs) return 0;
  for (int i = 0; i < 5; ++i)
    if ((*_trtIdxs)[i] == turretId) return i;
  return 0;
}

float Board::GetMonsterMovePercent(float move) const {
  if (listMove.empty()) return 0;
  // Measured in path cells and capped at 1: a move of 2.5 on a path of 10 cells gives 0.25.
  return std::min(1.0f, move / static_cast<float>(listMove.size()));
}
