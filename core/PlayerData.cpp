/*
 * Keeps the inventory and user records in memory and converts them to and from JSON text in
 * PlayerPrefs. Init reads both through LoadStored and Parse, which start from a fresh record,
 * overlay the members found and normalise the result; server copies take the same Parse route.
 * SaveToDisk writes both texts back. The two Visit functions list the members for reading and
 * writing alike, and the static GameStateKey decides which pair of stored keys is used, so it has
 * to be set before Init.
 */
#include "core/PlayerData.h"

#include <chrono>
#include <climits>
#include <optional>

#include "core/CSaveGame.h"
#include "core/SaveJson.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

std::string PlayerData::GameStateKey = "guest";

namespace {

using Json = nlohmann::json;
using Save = CSaveGame::SaveData;
using savejson::Clamp;
using savejson::ClampAll;
using savejson::Resize;

// The names are the JSON keys, so renaming one cuts it off from texts already stored, and a new
// member is neither read nor written until it is listed here. Data is deduced, so the same list
// works on a const record when writing and a mutable one when reading.
template <class Data, class F>
void VisitInventory(Data& d, F&& f) {
  f("TotalMilliseconds", d.TotalMilliseconds);
  f("myDeck", d.myDeck);
  f("Coin", d.Coin);
  f("deck1", d.deck1);
  f("deck2", d.deck2);
  f("deck3", d.deck3);
  f("itemThunder", d.itemThunder);
  f("HaveTurrets", d.HaveTurrets);
  f("InfoLevels", d.InfoLevels);
  f("InventoryTurret", d.InventoryTurret);
  f("BattleBoxSlots", d.BattleBoxSlots);
  f("BattleBoxExopireTimer", d.BattleBoxExopireTimer);
  f("BoxItem", d.BoxItem);
}

template <class Data, class F>
void VisitInfo(Data& d, F&& f) {
  f("isFirstRun", d.isFirstRun);
  f("isSignin", d.isSignin);
  f("StageStar", d.StageStar);
  f("ClearQuest", d.ClearQuest);
  f("StateQuest", d.StateQuest);
  f("rankQuest", d.rankQuest);
  f("rankQuestTime", d.rankQuestTime);
  f("unlockAchs", d.unlockAchs);
  f("HighScoreInfinity", d.HighScoreInfinity);
  f("MetaScoreInfinity", d.MetaScoreInfinity);
  f("HighScorePvp", d.HighScorePvp);
  f("MetaScorePvp", d.MetaScorePvp);
  f("HighScoreTotal", d.HighScoreTotal);
  f("MetaScoreTotal", d.MetaScoreTotal);
  f("rankRating", d.rankRating);
  f("clearLevel", d.clearLevel);
  f("clearGradle", d.clearGradle);
  f("pvpWinCnt", d.pvpWinCnt);
  f("pvpLoseCnt", d.pvpLoseCnt);
  f("isTodayItemOpens", d.isTodayItemOpens);
  f("TodayItem_T_Id", d.TodayItem_T_Id);
  f("TodayItem_Value", d.TodayItem_Value);
  f("TodayItem_States", d.TodayItem_States);
  f("LimitPackIndex", d.LimitPackIndex);
  f("isBuyLimitPack", d.isBuyLimitPack);
  f("Quest_VideoCnt", d.Quest_VideoCnt);
  f("StageRewardOpenCnt", d.StageRewardOpenCnt);
  f("QuestTime", d.QuestTime);
}

// A function template cannot be passed as an argument without fixing its types; these generic
// lambdas can, and pick the const or mutable form at the call.
constexpr auto kInventory = [](auto& d, auto&& f) { VisitInventory(d, f); };
constexpr auto kInfo = [](auto& d, auto&& f) { VisitInfo(d, f); };

// Reads n digits from position at, e.g. "2026" builds 2, 20, 202, 2026. The caller has to make
// sure that at + n lies within the text, and must not use out after a false.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// "YYYY-MM-DDTHH:MM:SSZ", optionally with a fraction of a second, naming a real date and time.
bool IsIsoUtc(std::string_view s) {
  // The shortest form has 20 characters, so this test has to come before the fixed positions below
  // are read.
  if (s.size() < 20 || s.back() != 'Z') return false;
  if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
  int y, mo, d, h, mi, se;
  if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
    return false;
  // A fraction needs a dot and at least one digit: with 21 characters there is room only for the
  // dot and the "Z", so "05.Z" is refused. The loop stops before the closing "Z".
  if (s.size() > 20) {
    if (s[19] != '.' || s.size() == 21) return false;
    int ignored;
    for (size_t i = 20; i + 1 < s.size(); ++i)
      if (!Digits(s, i, 1, ignored)) return false;
  }
  using namespace std::chrono;
  // ok() refuses dates the calendar lacks, such as 30 February or month 13. A leap second written
  // as 60 is refused too.
  return year_month_day{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}}.ok() && h < 24 &&
         mi < 60 && se < 60;
}

// Returns the number of changes, 0 or 1, so that Normalize can add it to its total. An empty time
// means unset and is no change.
int CheckTime(std::string& t) {
  if (t.empty() || IsIsoUtc(t)) return 0;
  t.clear();
  return 1;
}

// A record from its JSON text: a fresh one with the members the text has, normalised.
template <class Data, class Visit>
std::optional<Data> Parse(std::string_view text, Visit visit, std::string_view record, int& bad) {
  // On a text that is no JSON object, bad is left as the caller set it, which is why callers start
  // it at 0.
  Json doc = eng::ParseJsonOrDiscarded(text);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Warning("PlayerData : the {0} is not a JSON object", record);
    return std::nullopt;
  }
  Data d;
  bad = savejson::ReadMembers(doc, d, visit, "PlayerData", record);
  // Runs after reading because the text may bring lists of another length and values outside their
  // range.
  int fixed = d.Normalize();
  if (fixed > 0) eng::Log::Warning("PlayerData : {0} entries of the {1} were brought into range", fixed, record);
  return d;
}

// A missing text gives a fresh record without a warning, a fully read one is returned as it is,
// and a partly read or broken one is set aside first.
template <class Data, class Visit>
Data LoadStored(const std::string& key, Visit visit, std::string_view record) {
  std::string text = eng::PlayerPrefs::GetString(key, "");
  if (text.empty()) return Data{};
  int bad = 0;
  std::optional<Data> d = Parse<Data>(text, visit, record, bad);
  if (d && bad == 0) return std::move(*d);
  // The copy is made now because the next SaveToDisk writes over the text under this key.
  std::string kept = savejson::KeepUnreadable<eng::PlayerPrefs>(key + ".unreadable.", text);
  if (d) {
    eng::Log::Error("PlayerData : {0} members of the stored {1} could not be read; the stored text is kept under {2}",
                    bad, record, kept);
    return std::move(*d);
  }
  eng::Log::Error("PlayerData : the stored {0} cannot be read; it is kept under {1} and a fresh one is used", record,
                  kept);
  return Data{};
}

}  // namespace

InvenToryData::InvenToryData() {
  // Values come from the progress record, so both save models share one set of fresh values; these
  // assignments override the initialisers in the header. Its boxItem is spelled BoxItem here.
  const Save fresh;
  TotalMilliseconds = fresh.TotalMilliseconds;
  myDeck = fresh.myDeck;
  Coin = fresh.Coin;
  deck1 = fresh.deck1;
  deck2 = fresh.deck2;
  deck3 = fresh.deck3;
  itemThunder = fresh.itemThunder;
  HaveTurrets = fresh.HaveTurrets;
  InfoLevels = fresh.InfoLevels;
  InventoryTurret = fresh.InventoryTurret;
  BattleBoxSlots = fresh.BattleBoxSlots;
  BattleBoxExopireTimer = fresh.BattleBoxExopireTimer;
  BoxItem = fresh.boxItem;
}

int InvenToryData::Normalize() {
  constexpr int kMax = INT_MAX;
  constexpr int kLastTurret = static_cast<int>(Save::kTurrets) - 1;
  auto zero = [](size_t) { return 0; };
  // Adds up the changes of each step. Each list is resized before it is clamped, so that added
  // entries pass the range check as well.
  int n = 0;
  n += savejson::ClampMilliseconds(TotalMilliseconds);
  n += Clamp(myDeck, 0, 2);
  n += Clamp(Coin, 0, kMax);
  for (auto* deck : {&deck1, &deck2, &deck3}) {
    // A missing deck slot is filled with its own index: slot 3 gets turret 3.
    n += Resize(*deck, Save::kDeckSlots, [](size_t i) { return static_cast<int>(i); });
    n += ClampAll(*deck, 0, kLastTurret);
  }
  n += Clamp(itemThunder, 0, kMax);
  // Added entries own the first five turrets, 0 to 4, and no others.
  n += Resize(HaveTurrets, Save::kTurrets, [](size_t i) { return i < 5; });
  n += Resize(InfoLevels, Save::kTurrets, [](size_t i) { return Save::StartInfoLevel(i); });
  n += ClampAll(InfoLevels, 1, 12);
  n += Resize(InventoryTurret, Save::kInventory, zero);
  n += ClampAll(InventoryTurret, 0, kMax);
  // An added box slot gets -1, the lowest value its range allows, and its timer gets 0.
  n += Resize(BattleBoxSlots, Save::kBoxSlots, [](size_t) { return -1; });
  n += ClampAll(BattleBoxSlots, -1, 2);
  n += Resize(BattleBoxExopireTimer, Save::kBoxSlots, zero);
  n += ClampAll(BattleBoxExopireTimer, 0, kMax);
  n += Clamp(BoxItem, 0, kMax);
  return n;
}

UserData::UserData() {
  // isFirstRun and the two times are not copied; they keep the header's values, true and empty.
  const Save fresh;
  isSignin = fresh.isSignin;
  StageStar = fresh.StageStar;
  ClearQuest = fresh.ClearQuest;
  StateQuest = fresh.StateQuest;
  rankQuest = fresh.rankQuest;
  unlockAchs = fresh.unlockAchs;
  HighScoreInfinity = fresh.HighScoreInfinity;
  MetaScoreInfinity = fresh.MetaScoreInfinity;
  HighScorePvp = fresh.HighScorePvp;
  MetaScorePvp = fresh.MetaScorePvp;
  HighScoreTotal = fresh.HighScoreTotal;
  MetaScoreTotal = fresh.MetaScoreTotal;
  rankRating = fresh.rankRating;
  clearLevel = fresh.clearLevel;
  clearGradle = fresh.clearGradle;
  pvpWinCnt = fresh.pvpWinCnt;
  pvpLoseCnt = fresh.pvpLoseCnt;
  isTodayItemOpens = fresh.isTodayItemOpens;
  TodayItem_T_Id = fresh.TodayItem_T_Id;
  TodayItem_Value = fresh.TodayItem_Value;
  TodayItem_States = fresh.TodayItem_States;
  LimitPackIndex = fresh.LimitPackIndex;
  isBuyLimitPack = fresh.isBuyLimitPack;
  Quest_VideoCnt = fresh.Quest_VideoCnt;
  StageRewardOpenCnt = fresh.StageRewardOpenCnt;
}

int UserData::Normalize() {
  constexpr int kMax = INT_MAX;
  constexpr int kLastTurret = static_cast<int>(Save::kTurrets) - 1;
  auto zero = [](size_t) { return 0; };
  auto no = [](size_t) { return false; };
  // The single flags and the three MetaScore texts have no range and pass through unchanged.
  int n = 0;
  n += Clamp(StageStar, 0, kMax);
  n += Resize(ClearQuest, Save::kQuests, zero);
  n += ClampAll(ClearQuest, 0, kMax);
  n += Resize(StateQuest, Save::kQuests, zero);
  n += ClampAll(StateQuest, 0, kMax);
  n += Resize(rankQuest, Save::kRankRewards, zero);
  n += ClampAll(rankQuest, 0, 3);
  n += CheckTime(rankQuestTime);
  n += Resize(unlockAchs, Save::kAchievements, no);
  n += Clamp(HighScoreInfinity, 0, kMax);
  n += Clamp(HighScorePvp, 0, kMax);
  n += Clamp(HighScoreTotal, 0, kMax);
  n += Clamp(rankRating, 0, kMax);
  // Starts at 1, not 0, and ends at the number of stages, which is also the length of clearGradle.
  n += Clamp(clearLevel, 1, static_cast<int>(Save::kStages));
  n += Resize(clearGradle, Save::kStages, zero);
  n += ClampAll(clearGradle, 0, 3);
  n += Clamp(pvpWinCnt, 0, kMax);
  n += Clamp(pvpLoseCnt, 0, kMax);
  n += Resize(isTodayItemOpens, Save::kTodaySlots, no);
  n += Resize(TodayItem_T_Id, Save::kTodaySlots, zero);
  // Turret numbers count from 0 here, so the highest is one below the turret count.
  n += ClampAll(TodayItem_T_Id, 0, kLastTurret);
  n += Resize(TodayItem_Value, Save::kTodaySlots, zero);
  n += ClampAll(TodayItem_Value, 0, kMax);
  n += Resize(TodayItem_States, Save::kTodaySlots, zero);
  n += ClampAll(TodayItem_States, 0, kMax);
  n += Clamp(LimitPackIndex, 0, 11);
  n += Clamp(Quest_VideoCnt, 0, kMax);
  n += Clamp(StageRewardOpenCnt, 0, kMax);
  n += CheckTime(QuestTime);
  return n;
}

// Changes the prefix alone, for all PlayerData objects. The records in memory stay, so without an
// Init afterwards the next SaveToDisk would store them under the new key.
void PlayerData::SettingKey(std::string_view gamestate) {
  if (gamestate.empty()) {
    eng::Log::Warning("PlayerData : an empty game state key is refused; the records stay under {0}", GameStateKey);
    return;
  }
  GameStateKey = std::string(gamestate);
}

void PlayerData::Init() {
  // Each record is loaded on its own, so a broken inventory text does not cost the player the
  // progress.
  invenData = LoadStored<InvenToryData>(InvenKey(), kInventory, "inventory record");
  userData = LoadStored<UserData>(InfoKey(), kInfo, "user record");
}

bool PlayerData::SaveToDisk() {
  // Both texts are set before the one Save call, so that the two records reach the disk together.
  eng::PlayerPrefs::SetString(InvenKey(), ToJsonInventory());
  eng::PlayerPrefs::SetString(InfoKey(), ToJsonInfo());
  if (!eng::PlayerPrefs::Save()) {
    eng::Log::Error("PlayerData : the player records could not be written");
    return false;
  }
  return true;
}

void PlayerData::Clear() {
  invenData = InvenToryData{};
  userData = UserData{};
}

std::string PlayerData::ToJsonInventory() const { return savejson::ToText(invenData, kInventory); }

std::string PlayerData::ToJsonInfo() const { return savejson::ToText(userData, kInfo); }

// Replaces the whole record instead of merging: a member absent from the text gets its fresh
// value, not the current one. The assignment waits until Parse has succeeded, and nothing is
// stored before SaveToDisk.
bool PlayerData::LoadToServerInventory(std::string_view json) {
  int bad = 0;
  auto d = Parse<InvenToryData>(json, kInventory, "inventory record", bad);
  if (!d) return false;
  invenData = std::move(*d);
  return true;
}

// Follows the same steps as LoadToServerInventory for the user record; the two are replaced
// independently, so one can succeed while the other fails.
bool PlayerData::LoadToServerUserInfo(std::string_view json) {
  int bad = 0;
  auto d = Parse<UserData>(json, kInfo, "user record", bad);
  if (!d) return false;
  userData = std::move(*d);
  return true;
}
