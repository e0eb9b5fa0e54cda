/*
 * Converts the player's progress between a record in memory and one JSON text, and keeps count of
 * the playing time. Loading runs from the store through FromString, which reads the members over a
 * fresh record, normalises them and only then starts the time count. Saving goes the other way:
 * the playing time is written into the record, `json` is rendered from it, and that text goes to
 * the store. VisitFields serves both directions, so a field takes part in loading and saving only
 * through its line there.
 */
#include "core/CSaveGame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/SaveJson.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/prefs/SecurePrefs.h"

// Empty by default, which makes Now() fall back to the steady clock.
std::function<CSaveGame::Clock::time_point()> CSaveGame::nowSource;

namespace {

using Json = nlohmann::json;

// Every field of the record with its JSON name, in declaration order: the one list the writer and the
// reader share, so the two can never disagree.
template <class Data, class F>
void VisitFields(Data& d, F&& f) {
  // Each string is the key in records already stored. Renaming one makes the old member unknown
  // and the new one missing, so the field would fall back to its fresh value on the next load.
  f("ClearQuest", d.ClearQuest);
  f("StateQuest", d.StateQuest);
  f("rankQuest", d.rankQuest);
  f("pvpWinCnt", d.pvpWinCnt);
  f("pvpLoseCnt", d.pvpLoseCnt);
  f("TodayItem_States", d.TodayItem_States);
  f("HighScoreInfinity", d.HighScoreInfinity);
  f("MetaScoreInfinity", d.MetaScoreInfinity);
  f("HighScorePvp", d.HighScorePvp);
  f("MetaScorePvp", d.MetaScorePvp);
  f("isTodayItemOpens", d.isTodayItemOpens);
  f("TodayItem_T_Id", d.TodayItem_T_Id);
  f("TodayItem_Value", d.TodayItem_Value);
  f("TodayReflashCheck", d.TodayReflashCheck);
  f("isBuyLimitPack", d.isBuyLimitPack);
  f("TutorialState", d.TutorialState);
  f("isSignin", d.isSignin);
  f("stageStar", d.stageStar);
  f("HaveTurrets", d.HaveTurrets);
  f("InfoLevels", d.InfoLevels);
  f("InventoryTurret", d.InventoryTurret);
  f("myDeck", d.myDeck);
  f("deck1", d.deck1);
  f("deck2", d.deck2);
  f("deck3", d.deck3);
  f("unlockAchs", d.unlockAchs);
  f("itemThunder", d.itemThunder);
  f("boxItem", d.boxItem);
  f("rankRating", d.rankRating);
  f("clearLevel", d.clearLevel);
  f("clearGradle", d.clearGradle);
  f("LimitPackIndex", d.LimitPackIndex);
  f("VideoShowCnt", d.VideoShowCnt);
  f("BattleBoxSlots", d.BattleBoxSlots);
  f("BattleBoxExopireTimer", d.BattleBoxExopireTimer);
  f("StageRewardOpenCnt", d.StageRewardOpenCnt);
  f("TotalMilliseconds", d.TotalMilliseconds);
  f("StageStar", d.StageStar);
  f("Coin", d.Coin);
  f("Quest_VideoCnt", d.Quest_VideoCnt);
  f("Shop_Today_VideoCheck", d.Shop_Today_VideoCheck);
  f("Quest_TurretUp", d.Quest_TurretUp);
  f("HighScoreTotal", d.HighScoreTotal);
  f("MetaScoreTotal", d.MetaScoreTotal);
  f("isNewTurrets", d.isNewTurrets);
  f("Leader_HighStarCnt", d.Leader_HighStarCnt);
  f("Leader_PvpWinCnt", d.Leader_PvpWinCnt);
  f("Leader_PvpLoseCnt", d.Leader_PvpLoseCnt);
  f("Leader_Infinity_HighScore", d.Leader_Infinity_HighScore);
  f("Leader_TierUp", d.Leader_TierUp);
}

using savejson::Clamp;
using savejson::ClampAll;
using savejson::Resize;

}  // namespace

// Indexes 0 to 17 give 1, 18 to 35 give 2, 36 to 49 give 5 and the rest 7, so index 40 starts at
// 5. Both clear() and the padding in Normalize() use this rule.
int CSaveGame::SaveData::StartInfoLevel(size_t index) {
  if (index < 18) return 1;
  if (index < 36) return 2;
  if (index < 50) return 5;
  return 7;
}

// The arrays must have their sizes before clear() runs, because clear() fills several of them in
// place and a fill of an empty vector does nothing. The zeros in the decks and box slots last only
// until that call.
CSaveGame::SaveData::SaveData() {
  TodayItem_States.assign(kTodaySlots, 0);
  isTodayItemOpens.assign(kTodaySlots, false);
  TodayItem_T_Id.assign(kTodaySlots, 0);
  TodayItem_Value.assign(kTodaySlots, 0);
  deck1.assign(kDeckSlots, 0);
  deck2.assign(kDeckSlots, 0);
  deck3.assign(kDeckSlots, 0);
  BattleBoxSlots.assign(kBoxSlots, 0);
  BattleBoxExopireTimer.assign(kBoxSlots, 0);
  clearLevel = 1;
  clear();
}

void CSaveGame::SaveData::clear() {
  pvpWinCnt = 0;
  pvpLoseCnt = 0;
  std::fill(TodayItem_T_Id.begin(), TodayItem_T_Id.end(), 0);
  std::fill(isTodayItemOpens.begin(), isTodayItemOpens.end(), false);
  rankQuest.assign(kRankRewards, 0);
  ClearQuest.assign(kQuests, 0);
  StateQuest.assign(kQuests, 0);
  Leader_HighStarCnt = 0;
  Leader_PvpWinCnt = 0;
  Leader_PvpLoseCnt = 0;
  Leader_Infinity_HighScore = 0;
  Leader_TierUp = 0;
  Quest_TurretUp = 0;
  TutorialState = 0;
  StageRewardOpenCnt = 1;
  LimitPackIndex = 0;
  // An empty value of its own: -1 is the lowest entry Normalize() accepts here and also the one it
  // pads with.
  std::fill(BattleBoxSlots.begin(), BattleBoxSlots.end(), -1);
  isNewTurrets.assign(kTurrets, false);
  itemThunder = 5;
  stageStar = 0;
  Coin = 500;
  HaveTurrets.clear();
  InfoLevels.clear();
  clearGradle.clear();
  InventoryTurret.clear();
  // Turrets 0 to 4 are owned and 5 to 62 are not. The decks below are filled with the same indexes
  // 0 to 4, so a fresh deck holds owned turrets; change the two together, and the padding in
  // Normalize() with them.
  for (size_t i = 0; i < kTurrets; ++i) HaveTurrets.push_back(i < 5);
  for (size_t i = 0; i < kTurrets; ++i) InfoLevels.push_back(StartInfoLevel(i));
  clearGradle.assign(kStages, 0);
  InventoryTurret.assign(kInventory, 0);
  clearLevel = 1;
  myDeck = 0;
  for (auto* deck : {&deck1, &deck2, &deck3})
    for (size_t i = 0; i < deck->size(); ++i) (*deck)[i] = static_cast<int>(i);
  unlockAchs.assign(kAchievements, false);
}

// Sizes are put right before values, so the range checks run over complete lists. The padding
// values all lie inside the ranges below, so an added entry is not counted a second time as out of
// range.
int CSaveGame::SaveData::Normalize() {
  constexpr int kMax = INT_MAX;
  constexpr int kLastTurret = static_cast<int>(kTurrets) - 1;
  auto zero = [](size_t) { return 0; };
  auto no = [](size_t) { return false; };
  int n = 0;
  n += Resize(ClearQuest, kQuests, zero);
  n += Resize(StateQuest, kQuests, zero);
  n += Resize(rankQuest, kRankRewards, zero);
  n += Resize(TodayItem_States, kTodaySlots, zero);
  n += Resize(isTodayItemOpens, kTodaySlots, no);
  n += Resize(TodayItem_T_Id, kTodaySlots, zero);
  n += Resize(TodayItem_Value, kTodaySlots, zero);
  n += Resize(HaveTurrets, kTurrets, [](size_t i) { return i < 5; });
  // The padding depends on the index, not on a single constant: a list of 60 levels gets 7 for
  // each of the indexes 60, 61 and 62.
  n += Resize(InfoLevels, kTurrets, [](size_t i) { return StartInfoLevel(i); });
  n += Resize(InventoryTurret, kInventory, zero);
  for (auto* deck : {&deck1, &deck2, &deck3}) n += Resize(*deck, kDeckSlots, [](size_t i) { return int(i); });
  n += Resize(unlockAchs, kAchievements, no);
  n += Resize(clearGradle, kStages, zero);
  n += Resize(BattleBoxSlots, kBoxSlots, [](size_t) { return -1; });
  n += Resize(BattleBoxExopireTimer, kBoxSlots, zero);
  n += Resize(isNewTurrets, kTurrets, no);

  n += ClampAll(ClearQuest, 0, kMax);
  n += ClampAll(StateQuest, 0, kMax);
  n += ClampAll(rankQuest, 0, 3);
  n += Clamp(pvpWinCnt, 0, kMax);
  n += Clamp(pvpLoseCnt, 0, kMax);
  n += ClampAll(TodayItem_States, 0, kMax);
  n += Clamp(HighScoreInfinity, 0, kMax);
  n += Clamp(HighScorePvp, 0, kMax);
  // The highest index allowed is 62, as there are 63 turrets; the deck entries have the same
  // limit.
  n += ClampAll(TodayItem_T_Id, 0, kLastTurret);
  n += ClampAll(TodayItem_Value, 0, kMax);
  n += Clamp(TutorialState, 0, 3);
  n += Clamp(stageStar, 0, kMax);
  n += ClampAll(InfoLevels, 1, 12);
  n += ClampAll(InventoryTurret, 0, kMax);
  n += Clamp(myDeck, 0, 2);
  for (auto* deck : {&deck1, &deck2, &deck3}) n += ClampAll(*deck, 0, kLastTurret);
  n += Clamp(itemThunder, 0, kMax);
  n += Clamp(rankRating, 0, kMax);
  n += Clamp(clearLevel, 1, static_cast<int>(kStages));
  n += ClampAll(clearGradle, 0, 3);
  n += Clamp(LimitPackIndex, 0, 11);
  n += ClampAll(BattleBoxSlots, -1, 2);
  n += ClampAll(BattleBoxExopireTimer, 0, kMax);
  n += Clamp(StageRewardOpenCnt, 0, kMax);
  n += savejson::ClampMilliseconds(TotalMilliseconds);
  n += Clamp(StageStar, 0, kMax);
  n += Clamp(Coin, 0, kMax);
  n += Clamp(Quest_VideoCnt, 0, kMax);
  n += Clamp(Quest_TurretUp, 0, kMax);
  n += Clamp(HighScoreTotal, 0, kMax);
  n += Clamp(Leader_HighStarCnt, 0, kMax);
  n += Clamp(Leader_PvpWinCnt, 0, kMax);
  n += Clamp(Leader_PvpLoseCnt, 0, kMax);
  n += Clamp(Leader_Infinity_HighScore, 0, kMax);
  n += Clamp(Leader_TierUp, 0, kMax);
  return n;
}

CSaveGame::CSaveGame() : mLoadedTime(Now()) {}

std::string CSaveGame::ToString() const {
  // VisitFields is a template and cannot be passed as an argument itself, so a generic lambda
  // carries it. The record is const here, so the visitor sees const fields.
  return savejson::ToText(data, [](const auto& d, auto&& f) { VisitFields(d, f); });
}

// With 60000 ms stored and 2500 ms since the load the result is 62500 ms. A replaced clock may lie
// before mLoadedTime; that difference counts as zero, so the result never falls below the stored
// total.
std::chrono::duration<double, std::milli> CSaveGame::TotalPlayingTime() const {
  auto elapsed = std::chrono::duration<double, std::milli>(Now() - mLoadedTime);
  if (elapsed.count() < 0) elapsed = elapsed.zero();
  return mPlayingTime + elapsed;
}

std::optional<CSaveGame> CSaveGame::FromString(std::string_view text, int* badMembers) {
  Json doc = eng::ParseJsonOrDiscarded(text);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Warning("CSaveGame : the progress record is not a JSON object");
    return std::nullopt;
  }
  // Starts from a fresh record, which is where the values of missing members come from.
  CSaveGame save;
  int bad = savejson::ReadMembers(
      doc, save.data, [](auto& d, auto&& f) { VisitFields(d, f); }, "CSaveGame", "progress record");
  int fixed = save.data.Normalize();
  if (fixed > 0) eng::Log::Warning("CSaveGame : {0} entries of the progress record were brought into range", fixed);
  // Written only on success; when the text is rejected above, the caller's variable keeps what it
  // held.
  if (badMembers) *badMembers = bad;
  // Taken after Normalize(), so the base is the corrected total. The load moment is set again
  // right after, so that time spent parsing is not counted.
  save.mPlayingTime =
      std::chrono::duration<double, std::milli>(save.data.TotalMilliseconds > 0 ? save.data.TotalMilliseconds : 0.0);
  save.mLoadedTime = Now();
  return save;
}

std::string CSaveGame::KeepUnreadable(std::string_view text) {
  return savejson::KeepUnreadable<eng::SecurePrefs>(BackupKeyPrefix, text);
}

CSaveGame CSaveGame::LoadFromDisk() {
  std::string text = eng::SecurePrefs::GetString(PlayerPrefsKey, "");
  if (!text.empty()) {
    int bad = 0;
    if (auto save = FromString(text, &bad)) {
      if (bad > 0) {
        // The readable members are used, but the raw text is kept first, because the next
        // SaveToDisk() replaces it with a text that lacks the unreadable values.
        std::string key = KeepUnreadable(text);
        eng::Log::Error(
            "CSaveGame : {0} members of the stored progress record could not be read; the stored text is kept under "
            "{1}",
            bad, key);
      }
      save->LoadToJson();
      // The record sits inside an optional, so without the move the return would copy all its
      // lists.
      return std::move(*save);
    }
    std::string key = KeepUnreadable(text);
    eng::Log::Error(
        "CSaveGame : the stored progress record cannot be read; it is kept under {0} and a fresh record is used", key);
  }
  CSaveGame fresh;
  // Fills `json` only; nothing is written to the store until SaveToDisk() is called.
  fresh.LoadToJson();
  return fresh;
}

void CSaveGame::LoadToJson() { json = ToString(); }

bool CSaveGame::SaveToDisk() {
  // The total is worked out from the base set at load, not from the last save, so repeated saves
  // do not count time twice: from a base of 60000 ms, saves after 1000 and 3000 ms give 61000 and
  // 63000. The maximum keeps a larger total already in the record from shrinking.
  data.TotalMilliseconds = std::max(data.TotalMilliseconds, TotalPlayingTime().count());
  LoadToJson();
  eng::SecurePrefs::SetString(PlayerPrefsKey, json);
  // On failure the record and `json` keep their new values, so a later call can try again with the
  // current state.
  if (!eng::SecurePrefs::Save()) {
    eng::Log::Error("CSaveGame : the progress record could not be written");
    return false;
  }
  return true;
}
