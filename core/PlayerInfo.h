#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CSaveGame.h"
#include "core/TurretData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// The player profile: the one way the game reads or changes the progress record. One object for the
// whole run, kept across scene changes. An operation that changes the record marks the profile
// (`isDirty`); from then on every SaveProgress also sends the record to the backend. No operation saves
// unless it says so.
class PlayerInfo : public eng::Component {
  ENG_COMPONENT(PlayerInfo)

 public:
  using Success = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  // The registered profile, or null.
  static PlayerInfo* Instance();

  CSaveGame mProgress;
  bool isDirty = false;
  bool mIsBgmOn = true;
  bool mIsSoundOn = true;
  // One record per turret kind, index = turret index.
  std::vector<std::shared_ptr<TurretData>> mlistTurretDatas;

  // Registers the profile (a second copy destroys its own object) and loads the stored record. The
  // turret records are built by the start-up order once the grades are read (settingTurretData).
  void Awake() override;
  void OnDestroy() override;

  // --- save ---
  // Stores the record on the phone, then, once the profile has changed during this run, sends it to
  // the backend with "SaveToUserInternal". Returns whether the local write succeeded.
  bool SaveProgress();
  double TotalMilliseconds() const { return mProgress.data.TotalMilliseconds; }
  // Replaces the record with the server copy. A copy that cannot be read leaves the local record and
  // is logged; returns whether it replaced the record. The turret records are rebuilt from the new one.
  bool LoadServerData(const std::string& json);
  bool LoadSaveGame(const std::string& data) { return LoadServerData(data); }
  // The sign-in rule: a non-empty server copy replaces the record only when its playing time is strictly
  // larger than the record's. Returns whether it did.
  bool TakeServerCopyIfNewer(const std::string& loadData);
  void Clear() { mProgress.data.clear(); }
  void Result_ServerSave(const nlohmann::json* result, const std::string* error);
  std::string PlayerName() const;

  // --- currencies ---
  int Coin() const { return mProgress.data.Coin; }
  void AddCoin(int value);
  void BuyCoin(int value);
  int Ruby() const;
  bool BuyRuby(int value, const std::string& name, Success success, Failed failed);
  void AddRuby(int value, const std::string& path);

  // --- collection (turret index 0..62) ---
  bool LoadHaveTurret(int index) const;
  void SetHaveTurret(int index, bool have);
  int LoadInfoLevels(int index) const;
  void SetInfoLevels(int index, int value);
  int LoadInventoryTurret(int index) const;
  void SetInventoryTurret(int index, int value);
  void AddInvenToryTurret(int index, int value);
  bool GetNewTurret(int idx) const;
  void SetNewTurret(int idx, bool isNew);
  std::vector<std::shared_ptr<TurretData>> GetTurretDataList() const { return mlistTurretDatas; }
  void ReflashTurretData() { settingTurretData(); }
  // Builds the 63 turret records from the record, the grades and "TurretInfo".
  void settingTurretData();

  // --- decks ---
  int MyDeckIndex() const { return mProgress.data.myDeck; }
  void set_MyDeckIndex(int value);
  // The record's own five-entry arrays: writes into them change the record.
  std::vector<int>& DeckSet1() { return mProgress.data.deck1; }
  std::vector<int>& DeckSet2() { return mProgress.data.deck2; }
  std::vector<int>& DeckSet3() { return mProgress.data.deck3; }
  void SetDeckSet1(int index, int value) { SetDeck(mProgress.data.deck1, index, value); }
  void SetDeckSet2(int index, int value) { SetDeck(mProgress.data.deck2, index, value); }
  void SetDeckSet3(int index, int value) { SetDeck(mProgress.data.deck3, index, value); }

  // --- settings ---
  bool isBgmOn();
  void set_isBgmOn(bool on);
  bool isSoundOn();
  void set_isSoundOn(bool on);
  bool isLogin() const { return mProgress.data.isSignin; }
  void set_isLogin(bool v) { mProgress.data.isSignin = v; }

  // --- stage progress ---
  int ClearLevel() const { return mProgress.data.clearLevel; }
  void set_ClearLevel(int value);
  std::vector<int>& ClearGradle() { return mProgress.data.clearGradle; }
  void SetClearGradle(int index, int value);
  int StageStar() const { return mProgress.data.StageStar; }
  void set_StageStar(int value);
  int StageRewardOpenCnt() const { return mProgress.data.StageRewardOpenCnt; }
  void set_StageRewardOpenCnt(int value) { mProgress.data.StageRewardOpenCnt = value; }

  // --- scores ---
  int HighScoreInfinity() const { return mProgress.data.HighScoreInfinity; }
  void set_HighScoreInfinity(int v) { mProgress.data.HighScoreInfinity = v; }
  int HighScorePvp() const { return mProgress.data.HighScorePvp; }
  void set_HighScorePvp(int v) { mProgress.data.HighScorePvp = v; }
  int HighScoreTotal() const { return mProgress.data.HighScoreTotal; }
  void set_HighScoreTotal(int v) { mProgress.data.HighScoreTotal = v; }
  const std::string& MetaScoreInfinity() const { return mProgress.data.MetaScoreInfinity; }
  void set_MetaScoreInfinity(std::string v) { mProgress.data.MetaScoreInfinity = std::move(v); }
  const std::string& MetaScorePvp() const { return mProgress.data.MetaScorePvp; }
  void set_MetaScorePvp(std::string v) { mProgress.data.MetaScorePvp = std::move(v); }
  const std::string& MetaScoreTotal() const { return mProgress.data.MetaScoreTotal; }
  void set_MetaScoreTotal(std::string v) { mProgress.data.MetaScoreTotal = std::move(v); }

  // --- PvP ---
  int Pvp_Rating() const { return mProgress.data.rankRating; }
  void set_Pvp_Rating(int value);
  int Rank() const;
  int PvpWin() const { return mProgress.data.pvpWinCnt; }
  void set_PvpWin(int v);
  int PvpLose() const { return mProgress.data.pvpLoseCnt; }
  void set_PvpLose(int v);
  int LoadBattleBoxSlots(int index) const;
  void SaveBattleBoxSlots(int index, int value);
  int LoadBattleBoxTime(int index) const;
  // The slot's opening time = the server clock now + `addMinutes`, which counts seconds.
  void SaveBattleBoxTime(int index, int addMinutes);
  int Leader_HighStarCnt() const { return mProgress.data.Leader_HighStarCnt; }
  void set_Leader_HighStarCnt(int v) { mProgress.data.Leader_HighStarCnt = v; }
  int Leader_PvpWinCnt() const { return mProgress.data.Leader_PvpWinCnt; }
  void set_Leader_PvpWinCnt(int v) { mProgress.data.Leader_PvpWinCnt = v; }
  int Leader_PvpLoseCnt() const { return mProgress.data.Leader_PvpLoseCnt; }
  void set_Leader_PvpLoseCnt(int v) { mProgress.data.Leader_PvpLoseCnt = v; }
  int Leader_Infinity_HighScore() const { return mProgress.data.Leader_Infinity_HighScore; }
  void set_Leader_Infinity_HighScore(int v) { mProgress.data.Leader_Infinity_HighScore = v; }
  int Leader_TierUp() const { return mProgress.data.Leader_TierUp; }
  void set_Leader_TierUp(int v) { mProgress.data.Leader_TierUp = v; }

  // --- quests ---
  int LoadClearQuest(int index) const;
  void Save_ClearQuest(int index, int value);
  int LoadStateQuest(int index) const;
  void Save_StateQuest(int index, int value);
  int LoadRankQuest(int index) const;
  void SaveRankQuest(int index, int value);
  int Quest_TurretUp() const { return mProgress.data.Quest_TurretUp; }
  void set_Quest_TurretUp(int v) { mProgress.data.Quest_TurretUp = v; }
  int VideoCnt() const { return mProgress.data.Quest_VideoCnt; }
  void set_VideoCnt(int v);

  // --- tutorial and items ---
  int GetTutorialState() const { return mProgress.data.TutorialState; }
  void SetTutorialState(int value) { mProgress.data.TutorialState = value; }
  int ItemThunder() const { return mProgress.data.itemThunder; }
  void set_ItemThunder(int value);

  // --- daily shop (the live arrays; the setters replace them) ---
  std::vector<bool>& IsTodayBoxOpen() { return mProgress.data.isTodayItemOpens; }
  void set_IsTodayBoxOpen(std::vector<bool> v);
  std::vector<int>& TodayItemStates() { return mProgress.data.TodayItem_States; }
  void set_TodayItemStates(std::vector<int> v);
  std::vector<int>& TodayItem_T_Ids() { return mProgress.data.TodayItem_T_Id; }
  void set_TodayItem_T_Ids(std::vector<int> v);
  std::vector<int>& TodayItem_Value() { return mProgress.data.TodayItem_Value; }
  void set_TodayItem_Value(std::vector<int> v);
  bool TodayVideoCheck() const { return mProgress.data.Shop_Today_VideoCheck; }
  void set_TodayVideoCheck(bool v);
  int LimitPackIndex() const { return mProgress.data.LimitPackIndex; }
  void set_LimitPackIndex(int v);
  bool IsBuyLimitPack() const { return mProgress.data.isBuyLimitPack; }
  void set_IsBuyLimitPack(bool v);
  std::vector<bool> UnlockAchievement() const { return mProgress.data.unlockAchs; }
  void SetUnlockAchievement(int index, bool value);

  // --- daily routines ---
  // Rolls today's daily shop: slot 1 ten copies of a normal turret, slots 2..5 by "DailyShopProduct".
  void Reset_TodayItems();
  // The daily reset: quests, the day's PvP counters and video flags, a new shop roll, the next limited
  // offer. It does not save.
  void ClearDaily();

 private:
  void SetDeck(std::vector<int>& deck, int index, int value);
  // The coins one surplus copy of the turret is worth at the top info level.
  int TopLevelCopyPrice(int index) const;
  std::vector<int> getRandProbTurretId(int gradle) const;
  std::vector<int>& ShuffleArray(std::vector<int>& array, int iBegin);

  static eng::Handle<PlayerInfo> _instance;
};
