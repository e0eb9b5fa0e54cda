/*
 * Keeps the daily record: quest counters, today's item slots, scores and playing time, stored as
 * JSON text in PlayerPrefs. Loading runs from text through FromString, which parses, reads the
 * members and calls Normalize before the record is handed out. Saving brings the playing time up
 * to date, writes the text and flushes it. Reading and writing share the one field list in
 * VisitFields, so both use the same names.
 */
#include "core/CDailyData.h"

#include <algorithm>
#include <climits>

#include "core/Etc.h"
#include "core/SaveJson.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Json = nlohmann::json;
using savejson::Clamp;
using savejson::ClampAll;
using savejson::Resize;

// Every field with its JSON name, in declaration order.
template <class Data, class F>
void VisitFields(Data& d, F&& f) {
  // The names are the keys in stored records, so changing one cuts the field off from values saved
  // earlier. A field missing from this list is neither saved nor loaded.
  f("isBuyLimitPack", d.isBuyLimitPack);
  f("HighScoreInfinity", d.HighScoreInfinity);
  f("MetaScoreInfinity", d.MetaScoreInfinity);
  f("HighScorePvp", d.HighScorePvp);
  f("MetaScorePvp", d.MetaScorePvp);
  f("ClearQuest", d.ClearQuest);
  f("StateQuest", d.StateQuest);
  f("isTodayItemOpens", d.isTodayItemOpens);
  f("TodayItem_T_Id", d.TodayItem_T_Id);
  f("TodayItem_Value", d.TodayItem_Value);
  f("TodayItem_States", d.TodayItem_States);
  f("TodayReflashCheck", d.TodayReflashCheck);
  f("Quest_VideoCnt", d.Quest_VideoCnt);
  f("Shop_Today_VideoCheck", d.Shop_Today_VideoCheck);
  f("TotalMilliseconds", d.TotalMilliseconds);
}

// A function template cannot be passed as an argument, but this lambda can; auto& lets it take the
// const data of ToString as well as the writable data of FromString.
constexpr auto kVisit = [](auto& d, auto&& f) { VisitFields(d, f); };

}  // namespace

CDailyData::DailyData::DailyData() {
  // The slot arrays get their length here because clear() only overwrites the entries they already
  // have.
  isTodayItemOpens.assign(kTodaySlots, false);
  TodayItem_T_Id.assign(kTodaySlots, 0);
  TodayItem_Value.assign(kTodaySlots, 0);
  TodayItem_States.assign(kTodaySlots, 0);
  clear();
}

// Resets the slots and quests only; scores, video counters and TotalMilliseconds keep their
// values.
void CDailyData::DailyData::clear() {
  std::fill(isTodayItemOpens.begin(), isTodayItemOpens.end(), false);
  std::fill(TodayItem_T_Id.begin(), TodayItem_T_Id.end(), 0);
  std::fill(TodayItem_Value.begin(), TodayItem_Value.end(), 0);
  std::fill(TodayItem_States.begin(), TodayItem_States.end(), 0);
  // Emptied first: appending to what is there would keep yesterday's counters in front of the zeros.
  ClearQuest.assign(kQuests, 0);
  StateQuest.assign(kQuests, 0);
}

int CDailyData::DailyData::Normalize() {
  constexpr int kMax = INT_MAX;
  constexpr int kLastTurret = static_cast<int>(CSaveGame::SaveData::kTurrets) - 1;
  auto zero = [](size_t) { return 0; };
  int n = 0;
  // Lengths are put right before the values are clamped, so the ClampAll calls below work on
  // arrays of the expected size.
  n += Resize(ClearQuest, kQuests, zero);
  n += Resize(StateQuest, kQuests, zero);
  n += Resize(isTodayItemOpens, kTodaySlots, [](size_t) { return false; });
  n += Resize(TodayItem_T_Id, kTodaySlots, zero);
  n += Resize(TodayItem_Value, kTodaySlots, zero);
  n += Resize(TodayItem_States, kTodaySlots, zero);
  n += Clamp(HighScoreInfinity, 0, kMax);
  n += Clamp(HighScorePvp, 0, kMax);
  n += ClampAll(ClearQuest, 0, kMax);
  n += ClampAll(StateQuest, 0, kMax);
  // The id has to stay a valid turret index, so the upper end is the turret count less one.
  n += ClampAll(TodayItem_T_Id, 0, kLastTurret);
  n += ClampAll(TodayItem_Value, 0, kMax);
  n += ClampAll(TodayItem_States, 0, kMax);
  n += Clamp(Quest_VideoCnt, 0, kMax);
  n += savejson::ClampMilliseconds(TotalMilliseconds);
  return n;
}

CDailyData::CDailyData() : mLoadedTime(CSaveGame::Now()) {}

std::string CDailyData::ToString() const { return savejson::ToText(data, kVisit); }

std::chrono::duration<double, std::milli> CDailyData::TotalPlayingTime() const {
  auto elapsed = std::chrono::duration<double, std::milli>(CSaveGame::Now() - mLoadedTime);
  // If the clock was set back since loading, the session counts as zero rather than shortening the
  // total.
  if (elapsed.count() < 0) elapsed = elapsed.zero();
  return mPlayingTime + elapsed;
}

// Gives nullopt only when the text is not a JSON object, and badMembers is then left unwritten.
// Single unreadable members are counted instead, and the record is still returned; badMembers may
// be null.
std::optional<CDailyData> CDailyData::FromString(std::string_view text, int* badMembers) {
  Json doc = eng::ParseJsonOrDiscarded(text);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Warning("CDailyData : the daily record is not a JSON object");
    return std::nullopt;
  }
  CDailyData daily;
  int bad = savejson::ReadMembers(doc, daily.data, kVisit, "CDailyData", "daily record");
  int fixed = daily.data.Normalize();
  if (fixed > 0) eng::Log::Warning("CDailyData : {0} entries of the daily record were brought into range", fixed);
  if (badMembers) *badMembers = bad;
  // Taken after Normalize, so playing time goes on from the clamped total.
  daily.mPlayingTime = std::chrono::duration<double, std::milli>(daily.data.TotalMilliseconds);
  daily.mLoadedTime = CSaveGame::Now();
  return daily;
}

std::optional<CDailyData> CDailyData::FromBytes(std::span<const uint8_t> bytes, int* badMembers) {
  return FromString(Etc::ConverterBytesToString(bytes), badMembers);
}

std::vector<uint8_t> CDailyData::ToBytes() const { return Etc::ConverterStringToBytes(ToString()); }

// Gives the text as last stored, without changes made in memory since; ToBytes gives the current
// data.
std::vector<uint8_t> CDailyData::ToBytesFromDiskString() {
  return Etc::ConverterStringToBytes(eng::PlayerPrefs::GetString(PlayerPrefsKey, ""));
}

CDailyData CDailyData::LoadFromDisk() {
  std::string text = eng::PlayerPrefs::GetString(PlayerPrefsKey, "");
  if (!text.empty()) {
    int bad = 0;
    if (auto daily = FromString(text, &bad)) {
      if (bad > 0) {
        // The original text is put aside now because the next SaveToDisk overwrites it under
        // PlayerPrefsKey.
        std::string key = savejson::KeepUnreadable<eng::PlayerPrefs>(BackupKeyPrefix, text);
        eng::Log::Error(
            "CDailyData : {0} members of the stored daily record could not be read; the stored text is kept under {1}",
            bad, key);
      }
      // Built again from the normalized data, so it may differ from the stored text.
      daily->json = daily->ToString();
      return std::move(*daily);
    }
    std::string key = savejson::KeepUnreadable<eng::PlayerPrefs>(BackupKeyPrefix, text);
    eng::Log::Error(
        "CDailyData : the stored daily record cannot be read; it is kept under {0} and a fresh record is used", key);
  }
  // Reached when nothing is stored or the text is unreadable; the fresh record is not written
  // until SaveToDisk.
  CDailyData fresh;
  fresh.json = fresh.ToString();
  return fresh;
}

bool CDailyData::SaveToDisk() {
  // The total is worked out from the load time on each save, so repeated saves do not add up
  // twice: loaded with 60000 ms, saves after 5 s and 8 s store 65000 and 68000. The max keeps a
  // stored total from going down.
  data.TotalMilliseconds = std::max(data.TotalMilliseconds, TotalPlayingTime().count());
  json = ToString();
  eng::PlayerPrefs::SetString(PlayerPrefsKey, json);
  if (!eng::PlayerPrefs::Save()) {
    eng::Log::Error("CDailyData : the daily record could not be written");
    return false;
  }
  return true;
}
