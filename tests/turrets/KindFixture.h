#pragma once
// A headless board for the turret kinds: a straight path of 12 points along row 0, turret tiles
// on rows 1 and 2, no spawning, and table rows with obvious numbers for the kind under test.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/effects/Recycle_Obj.h"
#include "tests/battle/BattleFixture.h"

// The value cells of one kind at info level 1 ("TurretInfo"), with its merge and SP rows.
struct KindRow {
  int atk = 100;
  float atkSpeed = 1.0f;
  float buff00 = 0, buff01 = 0, param00 = 0, param01 = 0, param02 = 0;
  // Merge: the attack factor and one value grown by code 1 ((level - 1) * T).
  float mergeFactor = 1.0f;
  std::string mergeParam{};  // empty: none
  float mergeT = 0;
  // SP: "Atk" code 2 with this T, and a second formula (code 1) on `spParam` when set.
  float spAtkT = 1.0f;
  std::string spParam{};
  float spT = 0;
};

class KindFixture : public BattleFixture {
 protected:
  static std::string StraightMap() {
    std::string map = "12,3@T";
    for (int y = 1; y <= 2; ++y)
      for (int x = 0; x < 12; ++x) map += "|" + std::to_string(x) + "," + std::to_string(y);
    map += "@free@P";
    for (int x = 0; x < 12; ++x) map += "|" + std::to_string(x) + ",0";
    return map;
  }
  static constexpr const char* kNoSpawn = "S,1,x,x,x,x,101,999,";

  void TearDown() override {
    auto* reader = QK::XML::ReaderXmlJson::Instance();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [table, record, attr, old] = *it;
      if (old)
        reader->SetCell(table, record, attr, *old);
      else
        reader->EraseCell(table, record, attr);
    }
    saved_.clear();
    BattleFixture::TearDown();
  }

  void Cell(const std::string& table, const std::string& record, const std::string& attr, const std::string& v) {
    saved_.emplace_back(table, record, attr, QK::XML::ReaderXmlJson::Instance()->SetCell(table, record, attr, v));
  }
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    return s;
  }

  // Writes the kind's rows, then builds a side whose five deck slots all hold the kind.
  // `playerIndex` 1 gives the mirrored opponent board of a PvP battle.
  void Kind(int kind, const KindRow& r = {}, int playerIndex = 0) {
    kind_ = kind;
    std::string info = std::to_string((kind - 1) * 12 + 1), id = std::to_string(kind);
    Cell("TurretInfo", info, "Atk", std::to_string(r.atk));
    Cell("TurretInfo", info, "AtkSpeed", Num(r.atkSpeed));
    Cell("TurretInfo", info, "Buff00", Num(r.buff00));
    Cell("TurretInfo", info, "Buff01", Num(r.buff01));
    Cell("TurretInfo", info, "Param00", Num(r.param00));
    Cell("TurretInfo", info, "Param01", Num(r.param01));
    Cell("TurretInfo", info, "Param02", Num(r.param02));
    Cell("MergeInfo", id, "value01", Num(r.mergeFactor));
    Cell("MergeInfo", id, "formula01", "1");
    Cell("MergeInfo", id, "MergeParam01", r.mergeParam);
    Cell("MergeInfo", id, "value00", Num(r.mergeT));
    Cell("LevelupInfo", id, "formula00", "2");
    Cell("LevelupInfo", id, "LvUpParam00", "Atk");
    Cell("LevelupInfo", id, "value00", Num(r.spAtkT));
    Cell("LevelupInfo", id, "formula01", r.spParam.empty() ? "-1" : "1");
    Cell("LevelupInfo", id, "LvUpParam01", r.spParam);
    Cell("LevelupInfo", id, "value01", Num(r.spT));
    side.player->Init(playerIndex, "Test", host.mode, 300, 3, 9, 1);
    DeckArray deck{kind - 1, kind - 1, kind - 1, kind - 1, kind - 1};
    ASSERT_TRUE(
        side.player->SetGameBoard(StraightMap(), kNoSpawn, deck, DeckArray{1, 1, 1, 1, 1}, DeckArray{1, 1, 1, 1, 1}));
    side.player->set_isPlaying(true);
  }

  // A turret of the kind on tile (x, 1) or (x, y), at the given merge and SP levels.
  template <class T = TurretBase>
  T* Turret(int x, int y = 1, int merge = 1, int sp = 1) {
    TurretBase* t = Place(0, x, y);
    if (!t) return nullptr;
    if (merge > 1 || sp > 1) {
      t->init(&board(), t->tile.get(), 1, sp, merge);
      t->SetMergeLevel(merge);
    }
    return dynamic_cast<T*>(t);
  }

  // A monster held still at a progress along the path (path point floor(p) + 1), with the given
  // HP left and type.
  Monster* Mob(float progress, int hp = 1000, int type = 1) {
    Monster* m = Spawn(101, next_++);
    int cell = static_cast<int>(progress);
    m->SetConnetSetting(cell + 1, progress - static_cast<float>(cell), hp);
    m->mType = type;
    m->SetStop(true);
    return m;
  }

  // The damage calls a monster took since the last look, as (colour, amount).
  static std::vector<std::pair<int, int>> Hits(Monster* m) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = m->damageHead; i < m->queueDamage.size(); ++i)
      out.emplace_back(m->queueDamage[i].color, m->queueDamage[i].damage);
    m->queueDamage.clear();
    m->damageHead = 0;
    return out;
  }
  int Playing(Recycle_Obj::OBJ_NAME kind) const { return side.pool->CountPlaying(kind); }

  // Steps until the turret's timer has fired and the bullet has landed (at most `steps`).
  void Land(int steps = 30) { Step(steps); }

  int kind_ = 0;
  int next_ = 0;
  std::vector<std::tuple<std::string, std::string, std::string, std::optional<std::string>>> saved_;
};

using Hit = std::pair<int, int>;
using HitList = std::vector<Hit>;
