#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSaveGame.h"

// The earlier save model of the day's state (quests, today's shop, the day's scores), kept as one JSON
// text under "dailystate" in the plain preferences store. It follows the progress record's rules: a
// missing member keeps its fresh value, an unknown one is ignored, and a stored text that cannot be read
// is kept under a backup key and logged before a fresh record is used.
class CDailyData {
 public:
  using Clock = CSaveGame::Clock;

  // The JSON members are the field names, in this order.
  class DailyData {
   public:
    bool isBuyLimitPack = false;
    int HighScoreInfinity = 0;
    std::string MetaScoreInfinity;
    int HighScorePvp = 0;
    std::string MetaScorePvp;
    std::vector<int> ClearQuest;
    std::vector<int> StateQuest;
    std::vector<bool> isTodayItemOpens;
    std::vector<int> TodayItem_T_Id;
    std::vector<int> TodayItem_Value;
    std::vector<int> TodayItem_States;
    bool TodayReflashCheck = false;
    int Quest_VideoCnt = 0;
    bool Shop_Today_VideoCheck = false;
    double TotalMilliseconds = 0;

    static constexpr size_t kQuests = CSaveGame::SaveData::kQuests;
    static constexpr size_t kTodaySlots = CSaveGame::SaveData::kTodaySlots;

    // A fresh record: the six-slot arrays and the quest lists, all zero.
    DailyData();
    // Zeroes the today arrays and makes each quest list eight zeros; the scores, texts, flags, video
    // counter and playing time keep their values.
    void clear();
    // Brings a record read from outside into shape: every list to its size and every value into its
    // range. Returns how many entries it had to change.
    int Normalize();
  };

  static constexpr std::string_view PlayerPrefsKey = "dailystate";
  static constexpr std::string_view BackupKeyPrefix = "dailystate.unreadable.";

  CDailyData();

  std::chrono::duration<double, std::milli> mPlayingTime{0};
  Clock::time_point mLoadedTime;
  DailyData data;
  std::string json;

  // The JSON text of the record, members in declaration order.
  std::string ToString() const;
  // The stored total plus the time since the load, on the progress record's monotonic clock.
  std::chrono::duration<double, std::milli> TotalPlayingTime() const;

  // Reads the stored record. A missing one gives a fresh record; a stored text that cannot be read (whole
  // or in part) is first kept under a backup key and logged.
  static CDailyData LoadFromDisk();
  // A record from its JSON text, normalised; nullopt (with a warning) when the text is not a JSON
  // object. `badMembers` counts the members of the wrong type, which keep their fresh values.
  static std::optional<CDailyData> FromString(std::string_view text, int* badMembers = nullptr);
  // The same from the UTF-8 bytes of the text.
  static std::optional<CDailyData> FromBytes(std::span<const uint8_t> bytes, int* badMembers = nullptr);
  // The UTF-8 bytes of ToString().
  std::vector<uint8_t> ToBytes() const;
  // The UTF-8 bytes of the text stored under "dailystate" as it is (empty when there is none).
  static std::vector<uint8_t> ToBytesFromDiskString();
  // Writes the playing time into the record and stores its JSON; false when the store could not be
  // written.
  bool SaveToDisk();
};
