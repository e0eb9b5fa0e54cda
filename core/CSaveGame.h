#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's progress record and the accounting of accumulated playing time. The record is kept as
// one JSON text under "ameState" in the encrypted preferences store; the backend keeps the same text
// as the server copy.
class CSaveGame {
 public:
  using Clock = std::chrono::steady_clock;

  // Everything the player owns and has achieved. The JSON members are the field names, in this order.
  class SaveData {
   public:
    std::vector<int> ClearQuest;
    std::vector<int> StateQuest;
    std::vector<int> rankQuest;
    int pvpWinCnt = 0;
    int pvpLoseCnt = 0;
    std::vector<int> TodayItem_States;
    int HighScoreInfinity = 0;
    std::string MetaScoreInfinity;
    int HighScorePvp = 0;
    std::string MetaScorePvp;
    std::vector<bool> isTodayItemOpens;
    std::vector<int> TodayItem_T_Id;
    std::vector<int> TodayItem_Value;
    bool TodayReflashCheck = false;
    bool isBuyLimitPack = false;
    int TutorialState = 0;
    bool isSignin = false;
    int stageStar = 0;
    std::vector<bool> HaveTurrets;
    std::vector<int> InfoLevels;
    std::vector<int> InventoryTurret;
    int myDeck = 0;
    std::vector<int> deck1;
    std::vector<int> deck2;
    std::vector<int> deck3;
    std::vector<bool> unlockAchs;
    int itemThunder = 0;
    int boxItem = 0;
    int rankRating = 0;
    int clearLevel = 1;
    std::vector<int> clearGradle;
    int LimitPackIndex = 0;
    int VideoShowCnt = 0;
    std::vector<int> BattleBoxSlots;
    std::vector<int> BattleBoxExopireTimer;
    int StageRewardOpenCnt = 0;
    double TotalMilliseconds = 0;
    int StageStar = 0;
    int Coin = 0;
    int Quest_VideoCnt = 0;
    bool Shop_Today_VideoCheck = false;
    int Quest_TurretUp = 0;
    int HighScoreTotal = 0;
    std::string MetaScoreTotal;
    std::vector<bool> isNewTurrets;
    int Leader_HighStarCnt = 0;
    int Leader_PvpWinCnt = 0;
    int Leader_PvpLoseCnt = 0;
    int Leader_Infinity_HighScore = 0;
    int Leader_TierUp = 0;

    // Sizes of the lists and arrays of a record.
    static constexpr size_t kQuests = 8;
    static constexpr size_t kRankRewards = 19;
    static constexpr size_t kTodaySlots = 6;
    static constexpr size_t kTurrets = 63;
    static constexpr size_t kInventory = 1000;
    static constexpr size_t kDeckSlots = 5;
    static constexpr size_t kAchievements = 33;
    static constexpr size_t kStages = 1000;
    static constexpr size_t kBoxSlots = 4;

    // A fresh record.
    SaveData();
    // Sets the fresh-record values of the progress fields; scores, rating, playing time, star total,
    // video counters and the fields the game does not read keep their values.
    void clear();
    // Brings a record read from outside (an older version, the server copy) into shape: every list to
    // its size (padded with fresh-record values or cut) and every value into its range. Returns how
    // many entries it had to change.
    int Normalize();

    // The starting info level of a turret index (its grade band: 1, 2, 5 or 7).
    static int StartInfoLevel(size_t index);
  };

  static constexpr std::string_view PlayerPrefsKey = "ameState";
  // An unreadable stored record is kept under this prefix plus a number before a fresh one is used.
  static constexpr std::string_view BackupKeyPrefix = "ameState.unreadable.";

  CSaveGame();

  // Playing time accumulated before this load, and the moment of the load on the monotonic clock.
  std::chrono::duration<double, std::milli> mPlayingTime{0};
  Clock::time_point mLoadedTime;
  SaveData data;
  std::string json;

  // The JSON text of the record, members in declaration order.
  std::string ToString() const;
  // The playing time so far: the stored total plus the time since the load. A monotonic clock, so a
  // changed phone clock can neither shrink nor inflate it.
  std::chrono::duration<double, std::milli> TotalPlayingTime() const;

  // Reads the stored record. A missing one gives a fresh record; a stored text that cannot be read is
  // first kept under a backup key (and logged), so nothing the player had is lost.
  static CSaveGame LoadFromDisk();
  // A record from its JSON text, normalised; nullopt (with a warning) when the text is not a JSON
  // object. Members that are missing keep their fresh values, unknown ones are ignored, and a member of
  // the wrong type keeps its fresh value with a warning; `badMembers` counts those.
  static std::optional<CSaveGame> FromString(std::string_view text, int* badMembers = nullptr);
  // Writes the playing time into the record and stores its JSON (an atomic write of the store).
  // False when the store could not be written.
  bool SaveToDisk();
  // Renders `json` from the record.
  void LoadToJson();

  // The clock behind the playing time; tests replace it.
  static std::function<Clock::time_point()> nowSource;
  static Clock::time_point Now() { return nowSource ? nowSource() : Clock::now(); }

  // Keeps a stored text under the next free backup key; returns the key.
  static std::string KeepUnreadable(std::string_view text);
};
