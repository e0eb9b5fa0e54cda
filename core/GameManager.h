#pragma once
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// One drawn line of a box (coins, rubies, or copies of a turret). The shop's box system makes them; the
// core only reads them, so the type lives here.
struct BoxContentLine {
  std::string ItemName;
  int Value = 0;
};

// The PvP match data of one side, as read from its fifteen-field text.
struct PvpMatchData {
  std::string name;
  int rank = 1;
  int seed = 0;
  std::string map;
  std::string mobTable;
  std::array<int, 5> turrets{};
  std::array<int, 5> levels{};
};

// The game's cross-scene state: one object for the whole run through whose fields the scenes hand work
// to each other, and the fixed tables of upgrade costs, turret grades, rank tiers and PvP channels.
class GameManager : public eng::Component {
  ENG_COMPONENT(GameManager)

 public:
  enum class GameMode { Stage = 0, Infinity = 1, Pvp = 2 };

  static constexpr int NOMAL = 0;
  static constexpr int UNIQUE = 1;
  static constexpr int HERO = 2;
  static constexpr int LEGEND = 3;

  // Where the editor data of this object is kept: the seven PvP map names, the computer opponent's
  // names (one a line) and the 63 "x,y" bullet centres.
  static constexpr std::string_view kPvpMapsResource = "GameData/PvpMaps";
  static constexpr std::string_view kAiNamesResource = "GameData/AiNames";
  static constexpr std::string_view kBulletCenterResource = "GameData/BulletCenter";
  // The longest display name a match data text may carry (code points).
  static constexpr size_t kMaxMatchNameLength = 10;

  static GameManager* Instance();
  // The frames per second the game asks for when it wakes.
  static constexpr int kFrameRate = 60;

  std::map<std::string, std::string> dicInappPrice;
  int stageLevel = 0;
  int StepRewardIndex = 0;
  bool isShowTitle = false;
  std::string NextSceneName;
  GameMode gameMode = GameMode::Stage;
  bool AiMode = false;
  std::string mTextAssetBulletCenter;
  std::array<eng::Vector2, 63> uiBulletCenters{};
  int MainPageIndex = 2;
  bool isPvpContinue = false;
  bool isHost = false;
  bool isPvpConnect = false;
  int GameSeed = 0;
  std::string ContinueRequestData;
  std::deque<std::string> QueueData;
  bool isReadyForStart = false;
  std::string EnemyData;
  bool isRejoinFaild = false;
  bool isRejoinComplete = false;
  std::string PvpMap;
  int pvpMapIndex = 0;
  std::array<std::string, 7> PvpMaps;
  std::string PvpMobTable;
  float PvpPlayPhotonTime = 0;
  bool isRewardAdReady = false;
  int TurretLev_Gold[4][12] = {};
  int TurretItem_Count[4][12] = {};
  int InfoBoxIndex = 0;
  int InfoBoxType = 0;
  int VideoRewardIndex = 0;
  bool VideoComplete = false;
  bool VideoFailed = false;
  int VideoBattleBoxIndex = 0;
  std::string _myLanguage;
  bool isCloudSaveCheck = false;
  bool isPvpReady = false;
  int MailCnt = 0;
  bool IsNewMail = false;
  bool IsRankUp = false;
  int myRank = 0;
  bool isStageFast = false;
  int PlayfabOutType = -1;
  std::string NotificationMessage;
  bool PVP_Host = false;
  std::string _myNational;
  int UUID_Reward_Ruby = 0;
  int MessegeBoxType = 0;
  int MessageValueType = 0;
  int MessageValue = 0;
  bool MoveRubyBuyShop = false;
  bool MoveCoinBuyShop = false;
  int myLeaderBoardRank = -1;
  int MainRankResult = 0;
  bool isLoginFaild = false;
  std::string _AiNmaes;
  std::array<int, 63> mSkillGrades{};

  // Fills the upgrade tables, registers (a second copy destroys its own object), reads the editor data
  // and the bullet centres and stays across scene changes. The grades come from LoadSkillGrades, which
  // the start-up order calls once the tables are read.
  void Awake() override;
  void OnDestroy() override;

  // Reads each turret's grade from "SkillInfo"; a missing or out-of-range grade reads as 0 and is logged.
  void LoadSkillGrades();
  bool skillGradesLoaded() const { return gradesLoaded_; }
  // Reads the seven map names, the opponent names and the bullet centres from their resources.
  void LoadEditorData();

  // The live deck array of the selected deck.
  std::vector<int>& MyDeck();
  std::vector<int> MyDeckInfoLevel();
  std::array<int, 5> GetMyDeckInfoLevel();

  static int GetRank(int rating);
  int GetPvpChanel();
  int GetSkillGrade(int id) const;
  int StageRewardBoxTable();

  // The player's match data; draws a new GameSeed and the monster table variant.
  std::string PvpMyData();
  // The computer opponent's match data, mirroring the grades of the player's deck.
  std::string PvpAiData();
  // The same for a given player deck and rank (a tool that has no profile).
  std::string PvpAiData(const std::vector<int>& playerDeck, int rank);
  // Reads an opponent's match data: exactly fifteen fields; a display name of 1..10 characters without
  // control characters; rank 1..20; a decimal 32-bit seed; a map from PvpMaps; a monster table
  // "<rank>-<1..3>"; five turret indices 0..62 and five info levels 1..12, all strict decimals.
  // Anything else is refused with a logged reason.
  std::optional<PvpMatchData> ReadPvpData(std::string_view text) const;

  void CompleteRewardVideo();
  void CompleteInapp(const std::string& pid);
  void ComplteBoxContext(const std::vector<BoxContentLine>& contents);
  std::array<int, 5> RandTurIndex();
  void SettingUiTurretCenter();

  const std::string& myLanguage();
  void set_myLanguage(std::string code);
  // The localisation language index of the current code (ko 0 ... hi 15).
  int languageIndex() const { return languageIndex_; }
  bool isKorLan() { return myLanguage() == "ko"; }
  const std::string& myNational();
  void set_myNational(std::string code) { _myNational = std::move(code); }
  bool Authenticated() const;

  // The language index of a code; nullopt for a code the game has no texts for.
  static std::optional<int> LanguageIndexOf(std::string_view code);
  // The display name as it may go into a match data text: commas, "|" and control characters removed,
  // cut to kMaxMatchNameLength code points.
  static std::string MatchSafeName(std::string_view name);

 private:
  std::vector<std::string> AiNameLines() const;
  bool gradesLoaded_ = false;
  int languageIndex_ = 1;
  static eng::Handle<GameManager> _instance;
};
