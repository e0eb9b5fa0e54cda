#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "engine/audio/Audio.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class AiSystem;
class Board;
class IngameUi;
class StageUi;
class InfinityUi;
class PvpUi;
class PvpMessageHandler;
class StandBy_UI;
namespace eng {
class RectTransform;
class AudioSource;
}  // namespace eng

// The controller of one battle scene ("Game", "Infinity" or "Pvp"): it sets up the mode's sides
// and HUD, runs the ready phase, steps the boards at every fixed step, watches the battle in a
// per-mode check routine, and ends it through the results and the end-of-battle popups.
class Game : public eng::Component, public BattleHost {
  ENG_COMPONENT(Game)

 public:
  enum class PREFAB_NAME { TILE = 0 };
  static constexpr float ITEM_DELAY_USETIME = 3;

  Game();
  Game(const Game& o);
  ~Game() override;

  // The scene's controller, found on first use.
  static Game* Instance();

  // --- scene references (from the layout) ---
  eng::Handle<eng::RectTransform> mUiRectTransform;
  eng::Handle<eng::GameObject> mBoardRoot;  // parent of the battle sides, at the centre of the battle area
  eng::Handle<IngameUi> mIngameUi;
  eng::Handle<StandBy_UI> mStandby;
  eng::Handle<eng::GameObject> m_Tutorial;
  eng::Handle<AiSystem> m_AiSystem;
  eng::AudioClipPtr BgmClip, BulletFireClip, BulletHitClip, MergeClip, CreateTurClip, spUpgradeClip, nomalDieClip,
      bossDieClip, skillClip, damageClip, startClip;

  // --- battle state ---
  bool isTouching = false;
  eng::Vector2 mTouchMove{};
  TileIndex mTouchIndex{};
  eng::Handle<Player> mMyPlayer, mEnemyPlayer;
  eng::Handle<Board> mMyBoard, mEnemyBoard;
  std::vector<int> mListPvpMonster;
  float mPhotonTime = -1;
  bool CheckPvpEnd = false;
  int Pvp_Estimation = 0;
  int pvpResult = 2;
  bool isFast = false;
  bool IsCheckReady = false;
  bool isTutorial = false, isTouchMoveOff = false, isCreateStop = false, isMergeCheck = false, isSpUpStop = false;
  float _itemDelayTime = 0;
  bool _isNextShowFullAd = false;
  int nextStageLevel = 0;
  // A failed stage run: Next leads on only to a next stage that is already open, else it hides.
  void NextStageAfterFail();
  int AddCoin = 0;
  bool isPause = false;

  StageUi* mStageUi() const;
  InfinityUi* mInfinityUi() const;
  PvpUi* mPvpUi() const;

  // --- lifecycle ---
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  // "OnApplicationPause" reaches the app-pause handler by name.
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  eng::Routine CheckReady();
  eng::Routine checkStageThread();
  eng::Routine checkInfinityThread();
  eng::Routine checkPvpThread();

  // --- BattleHost ---
  int GameMode() const override;
  eng::Vector2 GetUISizeDelta() const override;
  const eng::GameObject* GetPrefabTurret(int id) override;
  void SetActiveSale(bool active) override;
  void PlayEffect(BattleClip clip, float volume, bool force) override;
  bool IsMatching() const override;
  bool IsPvpConnect() const override;
  void SendPvpMessage(const std::string& text, bool reliable) override;
  float RunningTime() const override { return runningTime_; }

  eng::GameObject* GetPrefab(PREFAB_NAME name) const;
  eng::GameObject* GetFinishObject() const;
  int CheckMobIndex() const;
  std::pair<eng::GameObject*, eng::GameObject*> GetMergeTile() const;
  void AddSp(int sp);
  int GetMyPlayerHp() const;
  int GetMyInfinityScore() const;
  void Pvp_ReadyComplte() { timeScale = 1; }
  void PlayTime() { timeScale = 1; }

  // --- buttons, items and navigation ---
  void ButtonCreateTurret();
  void ButtonDiscountCreateTurret();
  void ButtonSpUpgrade(int index);
  void ButtonItem();
  void ButtonItemRuby();
  void ButtonFast();
  void ButtonPause();
  void ButtonGiveUp();
  void ButtonContinueStage();
  void ButtonContinueAddSp500Stage();
  void ShowEmoticon(int index);
  void onTouch(int phase, int id, float x, float y, float dx, float dy);
  void EndMove();
  void GotoMain();
  void GotoRetry();
  void GotoNextStage();

  // --- results ---
  void ResultStage(int result);
  void ResultInfinity(int result);
  void ResultPvp(int result);
  // The rating change of a PvP outcome for the own rank against the opponent's.
  static int PvpRatingChange(int myRank, int enemyRank, bool win);
  // "rank|t0|t1|t2|t3|t4": the meta text sent with every leaderboard post.
  static std::string ScoreMeta();
  // The total score: clear level x 1.111 x (stars x 1.5) + rating, in single precision.
  static int TotalScore();

  // --- PvP game messages ---
  void recvPvpData(const std::string& data);
  void pvpEnemyDamage(int attack);
  // Stops the battle and asks the opponent the boss-time (1) or the fail (2) question.
  void RequestPvp(int state);

  // --- PvP rejoin ---
  // The snapshot of both sides as this (staying) device sees them.
  std::string GetContinuData() const;
  // Rebuilds both sides from a snapshot the staying device wrote; false when it is refused.
  bool SetContinuData(const std::string& data);
  void StopContinueGame();
  void PlayContinueGame();
  // Runs when the app is paused and again when it resumes: a drag in progress ends, and a
  // running match against a human is dropped so the loading scene can rejoin it.
  void OnApplicationPause(bool paused);

  // The PvP receiving end (null outside PvP).
  PvpMessageHandler* pvpHandler() const { return pvp_.get(); }
  // Tests: the side objects and the templates holder.
  int seedUsed() const { return seedUsed_; }
  int backgroundIndex() const { return bgIndex_; }

 private:
  void SetupStage(const std::vector<int>& deck);
  void SetupInfinity(const std::vector<int>& deck);
  void SetupPvp(const std::vector<int>& deck);
  void ApplyPvpLayout();
  void BindPvpHandler();
  bool StartFromRejoin();
  bool StartFromMatchData(const std::vector<int>& deck);
  // The handler's notes of the handshake and the removals, as the controller's own fields.
  void MirrorPvpState();
  int ItemFace() const;
  void LeaveBattle();
  void CommonCheck();
  void SetupSides(bool two);
  int RandomSeed() const;
  void ItemCooldownCheck(bool stage);

  BattlePrefabs prefabs_;
  TurretPrefabs turretPrefabs_;
  eng::Handle<eng::GameObject> templates_;
  eng::Handle<eng::AudioSource> audio_, music_;
  std::shared_ptr<PvpMessageHandler> pvp_;
  int touchSub_ = 0;
  float runningTime_ = 0;
  int seedUsed_ = 0;
  int bgIndex_ = -1;
  // The last values the check routines showed (numbers start at -1, slots at 0).
  struct Shown {
    int sp = -1, price = -1, hp = -1, enemyHp = -1, score = -1, kills = -1, items = -1;
    std::array<int, 5> lev{}, upPrice{}, enemyLev{};
  } shown_;
  static eng::Handle<Game> instance_;
};
