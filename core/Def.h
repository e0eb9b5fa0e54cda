#pragma once
#include <string>
#include <string_view>

// The game's named constants: scene and popup names, limits, prices, quest goals, leaderboard ids and
// stored keys.
class Def {
 public:
  // Scenes and UI.
  static constexpr std::string_view SCENE_MAIN = "Main";
  static constexpr std::string_view SCENE_GAME = "Game";
  static constexpr std::string_view SCENE_PVP = "Pvp";
  static constexpr std::string_view SCENE_INFINITY = "Infinity";
  static constexpr std::string_view SCENE_LOADING = "Loading";
  static constexpr std::string_view SCENE_LOGIN = "Login";
  static constexpr std::string_view UI_INGAME = "IngameUI";

  // Popups, opened by name.
  static constexpr std::string_view POPUP_GAMEOVER = "GameOverPopup";
  static constexpr std::string_view POPUP_SOCAL = "SocalPopup";
  static constexpr std::string_view POPUP_OPTION = "SidePopup";
  static constexpr std::string_view POPUP_RESULT_STAGE = "ResultStagePopup";
  static constexpr std::string_view POPUP_RESULT_PVP = "ResultPvpPopup";
  static constexpr std::string_view POPUP_RESULT_INFINITY = "ResultInfinityPopup";
  static constexpr std::string_view POPUP_PAUSE = "PausePopup";
  static constexpr std::string_view POPUP_PVP_SEARCH = "PvpSearchPopup";
  static constexpr std::string_view POPUP_CONTINUE = "ContinuePopup";
  static constexpr std::string_view POPUP_RECONNET = "ReconnetPopup";
  static constexpr std::string_view POPUP_GIVEUP = "GiveupPopup";
  static constexpr std::string_view POPUP_QUEST = "QuestPopUp";
  static constexpr std::string_view POPUP_SLIDE = "SlidePopup";
  static constexpr std::string_view POPUP_INFO_RANDOM = "InfoRandomPopup";
  static constexpr std::string_view POPUP_INFO_FIX = "InfoFixedPopup";
  static constexpr std::string_view POPUP_USER_RANK = "UserRankPopup";
  static constexpr std::string_view POPUP_MESSEGEBOX = "MessageBoxPopup";
  static constexpr std::string_view POPUP_TUTORIAL = "TutorialPopup";
  static constexpr std::string_view POPUP_MAIL = "MailPopup";
  static constexpr std::string_view POPUP_GDPR = "GdprPopup";
  static constexpr std::string_view POPUP_RANK_TOOL_TIP = "RankToolTipPopup";
  static constexpr std::string_view POPUP_QUIT = "QuitPopup";
  static constexpr std::string_view POPUP_PLAYFAB_OUT_POPUP = "PlayfabOutPopup";
  static constexpr std::string_view POPUP_LOADING = "LoadingPopup";
  static constexpr std::string_view POPUP_REVIEW = "ReviewPopup";
  static constexpr std::string_view POPUP_STEPREWARD = "AttendanceStepPopup";
  static constexpr std::string_view POPUP_ACCOUNTDELETE = "AccountDeletePopup";

  // Limits.
  static constexpr int MAX_STAGE = 1000;
  static constexpr int MAX_TURRET_COUNT = 63;
  static constexpr int MAX_INFO_LEVEL = 12;
  static constexpr int MAX_MERGE_LEVEL = 10;
  static constexpr int MAX_SP_LEVEL = 10;
  static constexpr float MIN_ATTACK_SPEED = 0.05f;
  static constexpr float DOT_ATTACK_DELAY = 0.25f;

  // Battle sides and the kinds whose rules live in the battle code.
  static constexpr int START_SP = 300;
  static constexpr int START_LIVES = 3;
  static constexpr int WILDCARD_TURRET_ID = 41;     // merges with any kind of its level
  static constexpr int FREE_SUMMON_TURRET_ID = 55;  // a merge it takes part in grants a free summon
  static constexpr int SHIELD_TURRET_INDEX = 58;    // in the deck, the side starts with a shield
  // Stage 1 (the tutorial) always summons from this seed, so its scripted layout holds: with the new
  // player's deck the lesson's two summons are the same turret, on the two tiles the merge lesson shows.
  static constexpr int TUTORIAL_SEED = 1232;
  // The unit of board motion is the screen diagonal in pixels divided by this.
  static constexpr float SCREEN_DIAGONAL_PER_TILE_UNIT = 1468.605f;
  // The battle layout: the board is centred between the bottom block and the top bar; in a PvP
  // battle the opponent's board sits this far above that centre and the own board as far below.
  static constexpr float BATTLE_BOTTOM_BLOCK = 280;
  static constexpr float BATTLE_TOP_BAR = 110;
  static constexpr float PVP_BOARD_OFFSET = 225;

  // Results, lobby pages and tabs.
  static constexpr int CLEAR = 1;
  static constexpr int FAIL = 0;
  static constexpr int PVP_WIN = 1;
  static constexpr int PVP_LOSE = 2;
  static constexpr int PAGE_SHOP = 0;
  static constexpr int PAGE_TURRET = 1;
  static constexpr int PAGE_STAGE = 2;
  static constexpr int PAGE_BATTLE = 3;
  static constexpr int PAGE_RANK = 4;
  static constexpr int TAP_CHOIS = 0;
  static constexpr int TAP_UPGRADE = 1;
  static constexpr std::string_view TAG_MONSTER = "MONSTER";

  // Resource folders of maps and monster schedules.
  static constexpr std::string_view RES_PATH_STAGE_MAP = "StageMap";
  static constexpr std::string_view RES_PATH_STAGE_TABLE = "StageTable";
  static constexpr std::string_view RES_PATH_INFINITY_MAP = "InfinityMap";
  static constexpr std::string_view RES_PATH_INFINITY_TABLE = "InfinityTable";
  static constexpr std::string_view RES_PATH_PVP_MAP = "PvpMap";
  static constexpr std::string_view RES_PATH_PVP_TABLE = "PvpTable";

  // Rewards and prices.
  static constexpr int STAGE_REWARD_COIN_3 = 30;
  static constexpr int STAGE_REWARD_COIN_2 = 10;
  static constexpr int STAGE_REWARD_COIN_1 = 5;
  static constexpr int PVP_BOX_TYPE_BRONZE = 2;
  static constexpr int PVP_BOX_TYPE_SILVER = 3;
  static constexpr int PVP_BOX_TYPE_GOLD = 4;
  static constexpr int PLATINUM_BOX_PRICE = 500;
  static constexpr int DIAMOND_BOX_PRICE = 1500;
  static constexpr int MASTER_BOX_PRICE = 3000;
  static constexpr int GOLD_BOX1000_PRICE = 900;
  static constexpr int GOLD_BOX5000_PRICE = 3600;
  static constexpr int GOLD_BOX10000_PRICE = 5400;
  static constexpr int THUNDER_BOX_3_PRICE = 300;
  static constexpr int THUNDER_BOX_10_PRICE = 800;
  static constexpr int THUNDER_BOX_30_PRICE = 2000;

  // Daily quest goals and the turret quest.
  static constexpr int CLEAR_DAY_QUEST0 = 7;
  static constexpr int CLEAR_DAY_QUEST1 = 3;
  static constexpr int CLEAR_DAY_QUEST2 = 5;
  static constexpr int CLEAR_DAY_QUEST3 = 5;
  static constexpr int CLEAR_DAY_QUEST4 = 1;
  static constexpr int CLEAR_DAY_QUEST5 = 1000;
  static constexpr int CLEAR_DAY_QUEST6 = 3;
  static constexpr int CLEAR_DAY_QUEST7 = 1;
  static constexpr int QUEST_TURRET = 50;

  // Rubies of the rank rewards.
  static constexpr int RANK_REWARD_RUBY_LIST1 = 5000;
  static constexpr int RANK_REWARD_RUBY_LIST2 = 3000;
  static constexpr int RANK_REWARD_RUBY_LIST3 = 2000;
  static constexpr int RANK_REWARD_RUBY_LIST4 = 1000;
  static constexpr int RANK_REWARD_RUBY_LIST5 = 500;
  static constexpr int RANK_REWARD_RUBY_LIST6 = 300;
  static constexpr int RANK_REWARD_RUBY_LIST7 = 100;
  static constexpr int RANK_REWARD_RUBY_LIST8 = 80;
  static constexpr int RANK_REWARD_RUBY_LIST9 = 50;
  static constexpr int RANK_REWARD_RUBY_LIST10 = 10;

  // Leaderboards.
  static constexpr std::string_view LEADER_ID_PVP = "PvpRank";
  static constexpr std::string_view LEADER_ID_INFINITY = "InfinityRank";
  static constexpr std::string_view LEADER_ID_TOTAL = "TotalRank";

  // Stored keys and switches.
  static constexpr std::string_view DATA_KEY_BGM = "BGM";
  static constexpr std::string_view DATA_KEY_SOUND = "SOUND";
  static constexpr std::string_view DATA_KEY_LOGIN = "LOGIN";
  static constexpr bool DEBUG = false;
  static constexpr bool TEST_TURRET_MODE = false;

  // Advert unit ids belong to the deployment's advertising account: start-up fills them from its
  // settings, so none is written into the program.
  static inline std::string ADMOB_MIDDLE_UNIT_ID;
  static inline std::string ADMOB_INTER_UNIT_ID;
  static inline std::string ADMOB_REWARD_UNIT_ID;
  static constexpr std::string_view ADX_BANNER_UNIT_ID = "";
  static constexpr std::string_view ADX_MIDDLE_UNIT_ID = "";
  static constexpr std::string_view ADX_INTER_UNIT_ID = "";
  static constexpr std::string_view ADX_REWARD_UNIT_ID = "";
};
