// The profile's stage progress, PvP, quests, daily shop and daily reset.
#include <string>

#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Log.h"

namespace {

template <class V>
bool IndexOk(const V& v, int index, const char* what) {
  // The warning gives the valid range as 0..size-1, so an empty array is reported as 0..-1.
  // Callers must leave the array alone when this returns false.
  if (index >= 0 && static_cast<size_t>(index) < v.size()) return true;
  eng::Log::Warning("PlayerInfo : {0} with the index {1}, outside 0..{2}", what, index, static_cast<int>(v.size()) - 1);
  return false;
}

// One slot of today's shop drawn from "DailyShopProduct": its rows, the first-choice and fallback
// columns with the grades of their pools, and the pool position the slot takes.
struct DailySlot {
  int slot;
  std::vector<int> rows;
  const char* first;
  int firstGrade;
  const char* fallback;
  int fallbackGrade;
  int position;
};

}  // namespace

// The comparison has to come before the assignment. Storing the level that is already there does
// not mark the profile, so it does not by itself make SaveProgress send anything to the backend.
void PlayerInfo::set_ClearLevel(int value) {
  if (mProgress.data.clearLevel != value) isDirty = true;
  mProgress.data.clearLevel = value;
}

// An index outside the array is logged and dropped, and neither the record nor the mark changes.
void PlayerInfo::SetClearGradle(int index, int value) {
  auto& g = mProgress.data.clearGradle;
  if (!IndexOk(g, index, "SetClearGradle")) return;
  if (g[index] != value) isDirty = true;
  g[index] = value;
}

// Unlike set_ClearLevel, this marks the profile even when the value stays the same.
void PlayerInfo::set_StageStar(int value) {
  mProgress.data.StageStar = value;
  isDirty = true;
}

void PlayerInfo::set_Pvp_Rating(int value) {
  if (mProgress.data.rankRating != value) isDirty = true;
  mProgress.data.rankRating = value;
}

// The rank is worked out from the rating at each call and has no setter of its own; to change it,
// change the rating.
int PlayerInfo::Rank() const { return GameManager::GetRank(Pvp_Rating()); }

void PlayerInfo::set_PvpWin(int v) {
  mProgress.data.pvpWinCnt = v;
  isDirty = true;
}

void PlayerInfo::set_PvpLose(int v) {
  mProgress.data.pvpLoseCnt = v;
  isDirty = true;
}

// A bad index gives -1 here, while the time and quest readers give 0. SaveBattleBoxSlots accepts
// any value, so a stored -1 looks the same to the caller.
int PlayerInfo::LoadBattleBoxSlots(int index) const {
  auto& s = mProgress.data.BattleBoxSlots;
  return IndexOk(s, index, "LoadBattleBoxSlots") ? s[index] : -1;
}

void PlayerInfo::SaveBattleBoxSlots(int index, int value) {
  auto& s = mProgress.data.BattleBoxSlots;
  if (!IndexOk(s, index, "SaveBattleBoxSlots")) return;
  if (s[index] != value) isDirty = true;
  s[index] = value;
}

int PlayerInfo::LoadBattleBoxTime(int index) const {
  auto& t = mProgress.data.BattleBoxExopireTimer;
  return IndexOk(t, index, "LoadBattleBoxTime") ? t[index] : 0;
}

// Stores a point in time, not a remaining duration: with the clock at 1000 and 300 to add,
// LoadBattleBoxTime later returns 1300. With no clock bound the same call stores 300.
void PlayerInfo::SaveBattleBoxTime(int index, int addMinutes) {
  auto& t = mProgress.data.BattleBoxExopireTimer;
  if (!IndexOk(t, index, "SaveBattleBoxTime")) return;
  auto& link = CoreOnlineLink::Get();
  if (!link.unixTimeStamp) eng::Log::Warning("PlayerInfo : no server clock is bound; box times count from 0");
  int now = link.unixTimeStamp ? link.unixTimeStamp() : 0;
  t[index] = now + addMinutes;
}

int PlayerInfo::LoadClearQuest(int index) const {
  auto& q = mProgress.data.ClearQuest;
  return IndexOk(q, index, "LoadClearQuest") ? q[index] : 0;
}

// Writing 0 over 0 still marks the profile; Save_StateQuest compares first and does not.
void PlayerInfo::Save_ClearQuest(int index, int value) {
  auto& q = mProgress.data.ClearQuest;
  if (!IndexOk(q, index, "Save_ClearQuest")) return;
  q[index] = value;
  isDirty = true;
}

int PlayerInfo::LoadStateQuest(int index) const {
  auto& q = mProgress.data.StateQuest;
  return IndexOk(q, index, "LoadStateQuest") ? q[index] : 0;
}

void PlayerInfo::Save_StateQuest(int index, int value) {
  auto& q = mProgress.data.StateQuest;
  if (!IndexOk(q, index, "Save_StateQuest")) return;
  if (q[index] != value) isDirty = true;
  q[index] = value;
}

int PlayerInfo::LoadRankQuest(int index) const {
  auto& q = mProgress.data.rankQuest;
  return IndexOk(q, index, "LoadRankQuest") ? q[index] : 0;
}

void PlayerInfo::SaveRankQuest(int index, int value) {
  auto& q = mProgress.data.rankQuest;
  if (!IndexOk(q, index, "SaveRankQuest")) return;
  if (q[index] != value) isDirty = true;
  q[index] = value;
}

void PlayerInfo::set_VideoCnt(int v) {
  mProgress.data.Quest_VideoCnt = v;
  isDirty = true;
}

void PlayerInfo::set_ItemThunder(int value) {
  if (mProgress.data.itemThunder != value) isDirty = true;
  mProgress.data.itemThunder = value;
}

namespace {
// A replacement array must keep the slot count, or later reads would run past it.
template <class T>
bool SameSize(const std::vector<T>& now, const std::vector<T>& next, const char* what) {
  // The setters call this before they move the new array in, so a refused array leaves both the
  // record and the mark as they were.
  if (now.size() == next.size()) return true;
  eng::Log::Warning("PlayerInfo : {0} needs {1} entries, not {2}; unchanged", what, static_cast<int>(now.size()),
                    static_cast<int>(next.size()));
  return false;
}
}  // namespace

// Writes made through the reference from IsTodayBoxOpen() pass neither the size check nor the
// mark; this setter does both. The same holds for the three array setters below.
void PlayerInfo::set_IsTodayBoxOpen(std::vector<bool> v) {
  if (!SameSize(mProgress.data.isTodayItemOpens, v, "IsTodayBoxOpen")) return;
  mProgress.data.isTodayItemOpens = std::move(v);
  isDirty = true;
}

void PlayerInfo::set_TodayItemStates(std::vector<int> v) {
  if (!SameSize(mProgress.data.TodayItem_States, v, "TodayItemStates")) return;
  mProgress.data.TodayItem_States = std::move(v);
  isDirty = true;
}

void PlayerInfo::set_TodayItem_T_Ids(std::vector<int> v) {
  if (!SameSize(mProgress.data.TodayItem_T_Id, v, "TodayItem_T_Ids")) return;
  mProgress.data.TodayItem_T_Id = std::move(v);
  isDirty = true;
}

void PlayerInfo::set_TodayItem_Value(std::vector<int> v) {
  if (!SameSize(mProgress.data.TodayItem_Value, v, "TodayItem_Value")) return;
  mProgress.data.TodayItem_Value = std::move(v);
  isDirty = true;
}

void PlayerInfo::set_TodayVideoCheck(bool v) {
  mProgress.data.Shop_Today_VideoCheck = v;
  isDirty = true;
}

void PlayerInfo::set_LimitPackIndex(int v) {
  mProgress.data.LimitPackIndex = v;
  isDirty = true;
}

void PlayerInfo::set_IsBuyLimitPack(bool v) {
  mProgress.data.isBuyLimitPack = v;
  isDirty = true;
}

// UnlockAchievement() hands out a copy, so a change to an achievement has to go through here to
// reach the record.
void PlayerInfo::SetUnlockAchievement(int index, bool value) {
  auto& a = mProgress.data.unlockAchs;
  if (!IndexOk(a, index, "SetUnlockAchievement")) return;
  if (a[index] != value) isDirty = true;
  a[index] = value;
}

// Each turret index is tested once, so the list holds no duplicates. Without a GameManager every
// turret counts as grade 0: asking for 0 gives the whole range, and asking for another grade gives
// an empty list.
std::vector<int> PlayerInfo::getRandProbTurretId(int gradle) const {
  std::vector<int> ids;
  GameManager* gm = GameManager::Instance();
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i)
    if ((gm ? gm->GetSkillGrade(i) : 0) == gradle) ids.push_back(i);
  return ids;
}

// Shuffles the caller's own vector and returns a reference to it, not a copy.
std::vector<int>& PlayerInfo::ShuffleArray(std::vector<int>& array, int iBegin) {
  Etc::ShuffleArray(array, iBegin);
  return array;
}

// Slot 0 only has its opened flag and state cleared; its turret and count stay. The value and id
// arrays are written up to slot 5 without a bounds check, so both need at least six entries.
void PlayerInfo::Reset_TodayItems() {
  auto& d = mProgress.data;
  std::fill(d.isTodayItemOpens.begin(), d.isTodayItemOpens.end(), false);
  std::fill(d.TodayItem_States.begin(), d.TodayItem_States.end(), 0);

  std::vector<int> pools[4];
  // Each pool is shuffled once and then shared by all the slots. Shuffling again between slots
  // would let two different positions yield the same turret.
  for (int grade : {3, 2, 1, 0}) {
    pools[grade] = getRandProbTurretId(grade);
    ShuffleArray(pools[grade], 0);
  }

  // A slot takes the turret at its position of a pool; a pool too small for it (a table with fewer than
  // six kinds of a grade) leaves the slot as it was.
  auto offer = [&](int slot, int grade, int position, int copies) {
    if (static_cast<size_t>(position) >= pools[grade].size()) {
      eng::Log::Warning("PlayerInfo : grade {0} has no turret at position {1}; daily slot {2} keeps its offer", grade,
                        position, slot);
      return;
    }
    d.TodayItem_Value[slot] = copies;
    d.TodayItem_T_Id[slot] = pools[grade][position];
  };

  offer(1, 0, 0, 10);

  // Slots that can draw on the same pool use different positions, which keeps one roll from
  // offering a turret twice: grade 0 is read at 0, 1 and 2, grade 1 at 1, 2 and 4, grade 2 at 4
  // and 5, grade 3 at 5. A new slot needs a position not yet used in its pools.
  static const DailySlot kSlots[] = {
      {2, {3, 4, 5, 6, 7}, "Rare", 1, "Normal", 0, 1},
      {3, {8, 9, 10, 11, 12}, "Rare", 1, "Normal", 0, 2},
      {4, {13, 14, 15, 16, 17}, "Epic", 2, "Rare", 1, 4},
      {5, {18, 19, 20, 21}, "Legend", 3, "Epic", 2, 5},
  };
  using QK::XML::ReaderXmlJson;
  for (const DailySlot& s : kSlots) {
    // Each weight belongs to the row at the same place in s.rows, so the two lists must stay in
    // step.
    std::vector<float> weights;
    for (int row : s.rows)
      weights.push_back(ReaderXmlJson::GetFloatValue("DailyShopProduct", std::to_string(row), "Percent"));
    int row = Etc::CalculatorProbability(s.rows, weights);
    std::string id = std::to_string(row);
    int firstCopies = ReaderXmlJson::GetIntValue("DailyShopProduct", id, s.first);
    // The first column wins whenever it is at least 1. For slot 4, a row with Epic 0 and Rare 3
    // falls through to offer(4, 1, 4, 3): three copies of the fifth turret in the shuffled grade 1
    // pool. If both columns are below 1, the slot keeps its old turret and count.
    if (firstCopies >= 1) {
      offer(s.slot, s.firstGrade, s.position, firstCopies);
      continue;
    }
    int fallbackCopies = ReaderXmlJson::GetIntValue("DailyShopProduct", id, s.fallback);
    if (fallbackCopies >= 1) offer(s.slot, s.fallbackGrade, s.position, fallbackCopies);
  }
  isDirty = true;
}

void PlayerInfo::ClearDaily() {
  for (int i = 0; i < static_cast<int>(CSaveGame::SaveData::kQuests); ++i) {
    Save_ClearQuest(i, 0);
    Save_StateQuest(i, 0);
  }
  set_PvpWin(0);
  set_PvpLose(0);
  mProgress.data.Shop_Today_VideoCheck = false;
  Reset_TodayItems();
  // The offer index runs through 0..11 and wraps: 10 becomes 11, and 11 becomes 12, which is over
  // the limit and turns into 0.
  int next = LimitPackIndex() + 1;
  set_LimitPackIndex(next > 11 ? 0 : next);
  set_IsBuyLimitPack(false);
  set_TodayVideoCheck(false);
  set_PvpWin(0);
  set_PvpLose(0);
  isDirty = true;
}
