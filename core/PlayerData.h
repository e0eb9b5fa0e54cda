#pragma once
#include <string>
#include <string_view>
#include <vector>

// The earlier save model of the player, split in two records: the collection (`InvenToryData`) and the
// progress (`UserData`). Each is kept as one JSON text in the plain preferences store, under
// `PlayerData::GameStateKey` + "-Inven" and + "-Info". Fields, types, fresh values and ranges are those of
// the same fields of the progress record (CSaveGame::SaveData).

// The collection: coins, decks, turrets and their copies, battle items and reward boxes.
class InvenToryData {
 public:
  double TotalMilliseconds = 0;
  int myDeck = 0;
  int Coin = 500;
  std::vector<int> deck1;
  std::vector<int> deck2;
  std::vector<int> deck3;
  int itemThunder = 5;
  std::vector<bool> HaveTurrets;
  std::vector<int> InfoLevels;
  std::vector<int> InventoryTurret;
  std::vector<int> BattleBoxSlots;
  std::vector<int> BattleBoxExopireTimer;
  int BoxItem = 0;

  // A fresh collection: the progress record's fresh values.
  InvenToryData();
  // Every list to its size and every value into its range; returns how many entries changed.
  int Normalize();
};

// The progress: flags, stars, quests, achievements, scores, rating, stages, PvP, the daily shop and the
// limited offer. The two times are ISO 8601 UTC texts ("2026-01-02T03:04:05Z"), empty when unset.
class UserData {
 public:
  bool isFirstRun = true;
  bool isSignin = false;
  int StageStar = 0;
  std::vector<int> ClearQuest;
  std::vector<int> StateQuest;
  std::vector<int> rankQuest;
  std::string rankQuestTime;
  std::vector<bool> unlockAchs;
  int HighScoreInfinity = 0;
  std::string MetaScoreInfinity;
  int HighScorePvp = 0;
  std::string MetaScorePvp;
  int HighScoreTotal = 0;
  std::string MetaScoreTotal;
  int rankRating = 0;
  int clearLevel = 1;
  std::vector<int> clearGradle;
  int pvpWinCnt = 0;
  int pvpLoseCnt = 0;
  std::vector<bool> isTodayItemOpens;
  std::vector<int> TodayItem_T_Id;
  std::vector<int> TodayItem_Value;
  std::vector<int> TodayItem_States;
  int LimitPackIndex = 0;
  bool isBuyLimitPack = false;
  int Quest_VideoCnt = 0;
  int StageRewardOpenCnt = 1;
  std::string QuestTime;

  // Fresh progress: the progress record's fresh values.
  UserData();
  // Every list to its size and every value into its range (a time that is not ISO 8601 UTC counts as
  // unset); returns how many entries changed.
  int Normalize();
};

class PlayerData {
 public:
  // The prefix of the two stored keys.
  static std::string GameStateKey;
  // Changes the prefix; an empty one is refused with a warning.
  static void SettingKey(std::string_view gamestate);
  static std::string InvenKey() { return GameStateKey + "-Inven"; }
  static std::string InfoKey() { return GameStateKey + "-Info"; }

  InvenToryData invenData;
  UserData userData;

  // Reads both stored records. A missing one is fresh; a stored text that cannot be read, whole or in
  // part, is kept under its key + ".unreadable." + a number and logged, and a fresh record (with the
  // members that could be read) is used.
  void Init();
  // Stores both records (one atomic write of the store); false when it could not be written.
  bool SaveToDisk();
  // Both records fresh; the stored texts stay until the next save.
  void Clear();

  std::string ToJsonInventory() const;
  std::string ToJsonInfo() const;
  // Replace a record with a copy from the server: a fresh record with the members the text has,
  // normalised. A text that is not a JSON object changes nothing and gives false with a warning.
  bool LoadToServerInventory(std::string_view json);
  bool LoadToServerUserInfo(std::string_view json);
};
