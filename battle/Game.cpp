/*
 * Controls one battle from set-up to result. Awake registers the host and builds the templates,
 * then Start picks the set-up for the game mode, which creates one or two sides and starts the
 * coroutines. CheckReady holds the players still until the battle may begin, FixedUpdate steps the
 * boards, and one check coroutine per mode refreshes the HUD and looks for the end. In PvP a
 * message handler owns the match state, and MirrorPvpState copies it into the fields here.
 */
#include "battle/Game.h"

#include <cmath>
#include <limits>

#include "battle/GameLinks.h"
#include "battle/board/Board.h"
#include "battle/hud/EmoticonSendBox.h"
#include "battle/hud/InfinityUi.h"
#include "battle/hud/InputManager.h"
#include "battle/hud/PvpUi.h"
#include "battle/hud/StageUi.h"
#include "battle/hud/StandBy_UI.h"
#include "battle/pvp/AiSystem.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpMessageHandler.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

using eng::Vector2;

eng::Handle<Game> Game::instance_;

Game::Game() = default;
// Copies the Component part only. The host part and the other members start from their defaults,
// so a copy shares neither boards nor templates with its source.
Game::Game(const Game& o) : eng::Component(o), BattleHost() {}
Game::~Game() = default;

// Usually answers from the handle that Awake sets. Before that, or after the instance is gone, it
// searches the active scene's roots and remembers the first hit; null means the scene has no
// battle.
Game* Game::Instance() {
  if (Game* g = instance_.get()) return g;
  if (eng::Scene* s = eng::SceneManager::GetActiveScene())
    for (auto& root : s->roots())
      if (Game* g = root->GetComponentInChildren<Game>(true)) {
        instance_ = g;
        return g;
      }
  return nullptr;
}

// The three getters look for one mode's HUD on the same object, so those of the other modes return
// null. Callers have to check.
StageUi* Game::mStageUi() const { return mIngameUi ? mIngameUi->GetComponent<StageUi>() : nullptr; }
InfinityUi* Game::mInfinityUi() const { return mIngameUi ? mIngameUi->GetComponent<InfinityUi>() : nullptr; }
PvpUi* Game::mPvpUi() const { return mIngameUi ? mIngameUi->GetComponent<PvpUi>() : nullptr; }

void Game::Awake() {
  instance_ = this;
  // Registered before the templates are built, so code that asks for the current host during the
  // build already finds this one.
  BattleHost::SetCurrent(this);
  QK::XML::ReaderXmlJson::Instance();
  eng::GameObject* holder = eng::GameObject::Create("Templates", gameObject());
  templates_ = holder;
  if (!prefabs_.Build(holder)) eng::Log::Error("battle: the board templates could not be read");
}

void Game::OnDestroy() {
  if (auto* in = InputManager::Instance(); in) in->RemoveTouch(this);
  // Both registrations are cleared only if they still point here. When a new battle's Awake runs
  // before the old one is destroyed, the newer entries survive.
  if (BattleHost::Current() == this) BattleHost::SetCurrent(nullptr);
  if (instance_.get() == this) instance_ = {};
}

// The cast relies on GameManager's enum having the values of BattleMode: 0 stage, 1 infinity, 2
// PvP.
int Game::GameMode() const { return static_cast<int>(GameManager::Instance()->gameMode); }

Vector2 Game::GetUISizeDelta() const {
  if (eng::RectTransform* r = mUiRectTransform.get()) return r->size();
  return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

const eng::GameObject* Game::GetPrefabTurret(int id) { return turretPrefabs_.Get(id, templates_.get(), prefabs_); }

// Only the tile template is handed out here; for other names the result is null.
eng::GameObject* Game::GetPrefab(PREFAB_NAME name) const {
  return name == PREFAB_NAME::TILE ? prefabs_.tile.get() : nullptr;
}

void Game::SetActiveSale(bool active) {
  if (IngameUi* ui = mIngameUi.get()) ui->SetActiveSale(active);
}

void Game::PlayEffect(BattleClip clip, float volume, bool force) {
  // A pointer avoids copying the shared clip on every shot or hit. It stays null for a value
  // outside the switch, and the test at the end also skips a clip the layout left empty.
  const eng::AudioClipPtr* c = nullptr;
  switch (clip) {
    case BattleClip::BulletFire:
      c = &BulletFireClip;
      break;
    case BattleClip::BulletHit:
      c = &BulletHitClip;
      break;
    case BattleClip::Merge:
      c = &MergeClip;
      break;
    case BattleClip::CreateTurret:
      c = &CreateTurClip;
      break;
    case BattleClip::SpUpgrade:
      c = &spUpgradeClip;
      break;
    case BattleClip::NomalDie:
      c = &nomalDieClip;
      break;
    case BattleClip::BossDie:
      c = &bossDieClip;
      break;
    case BattleClip::Skill:
      c = &skillClip;
      break;
    case BattleClip::Damage:
      c = &damageClip;
      break;
    case BattleClip::Start:
      c = &startClip;
      break;
  }
  if (c && *c) SoundManager::PlayEffect(*c, volume, force);
}

// True only in PvP against another device. A match against the computer is Pvp too, but has nobody
// to send messages to.
bool Game::IsMatching() const {
  return GameManager::Instance()->gameMode == GameManager::GameMode::Pvp && !GameManager::Instance()->AiMode;
}

bool Game::IsPvpConnect() const {
  auto& l = GameLinks::Pvp();
  return IsMatching() && l.isConnect && l.isConnect();
}

// Outside a networked match, or with no send callback, the text is dropped silently, so callers
// need not check the mode first.
void Game::SendPvpMessage(const std::string& text, bool reliable) {
  if (!IsMatching()) return;
  if (auto& send = GameLinks::Pvp().send) send(text, reliable);
}

int Game::RandomSeed() const {
  return eng::Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void Game::Start() {
  GameManager* gm = GameManager::Instance();
  SoundManager::PlayBGM(BgmClip);
  // The callback holds a handle and not a bare pointer, so a touch that arrives after this object
  // is gone is ignored.
  InputManager::Instance()->AddTouch(
      this, [h = eng::Handle<Game>(this)](int p, int id, float x, float y, float dx, float dy) {
        if (Game* g = h.get()) g->onTouch(p, id, x, y, dx, dy);
      });
  std::vector<int> deck = gm->MyDeck();
  // The set-up code reads deck[0] to deck[4] without checks. A shorter deck is padded with 0 and a
  // longer one is cut.
  deck.resize(5, 0);
  switch (gm->gameMode) {
    case GameManager::GameMode::Stage:
      SetupStage(deck);
      break;
    case GameManager::GameMode::Infinity:
      SetupInfinity(deck);
      break;
    case GameManager::GameMode::Pvp:
      SetupPvp(deck);
      break;
  }
  if (IngameUi* ui = mIngameUi.get())
    for (int i = 0; i < 5; ++i) ui->SetSprTurretRank(i, deck[i]);
}

void Game::SetupSides(bool two) {
  eng::GameObject* parent = mBoardRoot ? mBoardRoot.get() : gameObject();
  // The opponent's side is created before the own one. Both hang under the same parent, so this is
  // also their order of creation there.
  if (two) {
    BattlePrefabs::Side e = prefabs_.BuildSide(parent, "EnemySide");
    mEnemyPlayer = e.player;
    mEnemyBoard = e.board;
  }
  BattlePrefabs::Side s = prefabs_.BuildSide(parent, "MySide");
  mMyPlayer = s.player;
  mMyBoard = s.board;
}

// Chooses the item button's face by what the player can pay with: an owned item comes first, then
// 100 rubies, else off. With 0 items and 99 rubies the result is ITEM_OFF, with 100 it is
// ITEM_RUBY.
int Game::ItemFace() const {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->ItemThunder() >= 1) return StageUi::ITEM_ACTIVE;
  if (pi->Ruby() >= 100) return StageUi::ITEM_RUBY;
  return StageUi::ITEM_OFF;
}

// Prepares a single-player stage: HUD, seed, side, then map and schedule named after the stage
// number. Init comes before SetGameBoard, and the HUD's monster maximum is read only after the
// board has been filled.
void Game::SetupStage(const std::vector<int>& deck) {
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  int n = gm->stageLevel;
  auto& link = CoreOnlineLink::Get();
  if (link.logEvent) {
    link.logEvent("StageOpen", "StageNo", std::to_string(n));
    link.logEvent("StageStart", "StageNo", std::to_string(n));
  }
  StageUi* ui = mStageUi();
  if (ui) ui->CheckItemButton(ItemFace());
  isFast = !gm->isStageFast;
  if (ui) ui->BUTTON_UP_EVENT("ButtonFast");
  int seed;
  // Stage 1 is the tutorial and uses a fixed seed, so its battle starts from the same random state
  // each time. The tutorial state moves from 0 to 1 here; a state further on is left as it is.
  if (n == 1) {
    if (pi->GetTutorialState() == 0) pi->SetTutorialState(1);
    isTutorial = true;
    if (m_Tutorial) m_Tutorial->SetActive(true);
    seed = Def::TUTORIAL_SEED;
  } else {
    if (m_Tutorial) m_Tutorial->SetActive(false);
    seed = RandomSeed();
  }
  seedUsed_ = seed;
  SetupSides(false);
  mMyPlayer->Init(0, pi->PlayerName(), 0, Def::START_SP, Def::START_LIVES, seed,
                  GameManager::GetRank(pi->Pvp_Rating()));
  std::string name = std::to_string(n);
  auto map = eng::Resources::LoadText("StageMap/" + name);
  auto table = eng::Resources::LoadText("StageTable/" + name);
  DeckArray d{deck[0], deck[1], deck[2], deck[3], deck[4]};
  // The order of the tests matters: map and table are dereferenced only after both are known to
  // have loaded.
  if (!map || !table || !mMyPlayer->SetGameBoard(*map, *table, d, gm->GetMyDeckInfoLevel(), DeckArray{1, 1, 1, 1, 1}))
    eng::Log::Error("battle: stage {0} has no readable map or schedule", n);
  if (ui) {
    ui->SetTextStageIndex(n);
    ui->SetTextMonsterMaxCount(mMyBoard->GetMonsterMaxCount());
    ui->SetSpUiTurret(deck);
  }
  StartCoroutine(checkStageThread());
  // The board stands still until CheckReady has finished its ready phase and sets this to true.
  mMyPlayer->set_isPlaying(false);
  StartCoroutine(CheckReady());
  float f = static_cast<float>(n) / 20.0f;
  // Stages below 160 use the whole part of n / 20, later ones an eighth of that quotient: stage 50
  // gives 2.5 and so 2, stage 159 gives 7, and stage 200 gives 10, then 1.25 and so 1.
  bgIndex_ = f < 8 ? static_cast<int>(f) : static_cast<int>(f * 0.125f);
  if (ui) ui->SetBgSetting(bgIndex_);
}

// Follows SetupStage without tutorial or stage number: the seed is always random, map and schedule
// are always number 1, and the player gets mode 1.
void Game::SetupInfinity(const std::vector<int>& deck) {
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  InfinityUi* ui = mInfinityUi();
  if (ui) ui->CheckItemButton(ItemFace());
  seedUsed_ = RandomSeed();
  SetupSides(false);
  mMyPlayer->Init(0, pi->PlayerName(), 1, Def::START_SP, Def::START_LIVES, seedUsed_,
                  GameManager::GetRank(pi->Pvp_Rating()));
  auto map = eng::Resources::LoadText("InfinityMap/1");
  auto table = eng::Resources::LoadText("InfinityTable/1");
  DeckArray d{deck[0], deck[1], deck[2], deck[3], deck[4]};
  if (!map || !table || !mMyPlayer->SetGameBoard(*map, *table, d, gm->GetMyDeckInfoLevel(), DeckArray{1, 1, 1, 1, 1}))
    eng::Log::Error("battle: the infinity map or schedule is not readable");
  if (ui) ui->SetScore(0);
  mMyPlayer->set_isPlaying(false);
  if (IngameUi* h = mIngameUi.get()) h->SetSpUiTurret(deck);
  StartCoroutine(checkInfinityThread());
  StartCoroutine(CheckReady());
}

// Needs the sides from SetupSides, because the handler receives bare pointers to both players and
// the enemy board. The hooks are its way back to this object; those that need it go through a
// handle and do nothing once it is gone.
void Game::BindPvpHandler() {
  pvp_ = std::make_shared<PvpMessageHandler>();
  pvp_->myPlayer = mMyPlayer.get();
  pvp_->enemyPlayer = mEnemyPlayer.get();
  pvp_->enemyBoard = mEnemyBoard.get();
  eng::Handle<Game> self(this);
  pvp_->hooks.ResultPvp = [self](int r) {
    if (Game* g = self.get()) g->ResultPvp(r);
  };
  pvp_->hooks.ShowEnemyEmoticon = [self](int i) {
    if (Game* g = self.get(); g && g->mPvpUi()) g->mPvpUi()->ShowEnemyEmoticonView(i);
  };
  pvp_->hooks.SetEnemyActiveLife = [self](int hp) {
    if (Game* g = self.get(); g && g->mPvpUi()) g->mPvpUi()->SetEnemyActiveLife(hp);
  };
  pvp_->hooks.Send = [self](const std::string& t, bool r) {
    if (Game* g = self.get()) g->SendPvpMessage(t, r);
  };
  // Without a network clock the local time since start-up is used, so the handler gets a running
  // time in either case.
  pvp_->hooks.NetworkTime = [] {
    auto& nt = GameLinks::Pvp().networkTime;
    return nt ? nt() : eng::Time::realtimeSinceStartup();
  };
  pvp_->hooks.OnReady = [self] {
    GameManager::Instance()->isPvpReady = true;
    if (Game* g = self.get()) g->IsCheckReady = true;
  };
  // The staying device's reconnect popup waits for this flag to resume the battle.
  pvp_->hooks.OnRejoinComplete = [] { GameManager::Instance()->isRejoinComplete = true; };
  pvp_->hooks.StopBattle = [self] {
    if (Game* g = self.get()) {
      if (g->mMyPlayer) g->mMyPlayer->set_isPlaying(false);
      if (g->mEnemyPlayer) g->mEnemyPlayer->set_isPlaying(false);
    }
  };
}

// Brings the fields here in line with the handler. Readiness travels both ways: if either side is
// ready, both are afterwards. The other values only come from the handler, so a change made here
// alone is lost at the next call.
void Game::MirrorPvpState() {
  if (!pvp_) return;
  // Readiness reached here (the computer opponent, a continue) also stops the handler answering 88.
  if (IsCheckReady) pvp_->IsCheckReady = true;
  IsCheckReady = pvp_->IsCheckReady;
  mPhotonTime = pvp_->mPhotonTime;
  mListPvpMonster = pvp_->mListPvpMonster;
  CheckPvpEnd = pvp_->CheckPvpEnd;
  Pvp_Estimation = pvp_->Pvp_Estimation;
}

// Builds both sides from the opponent's match data. On false the caller leaves the match, since
// one side may already have been initialised by then.
bool Game::StartFromMatchData(const std::vector<int>& deck) {
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  auto data = gm->ReadPvpData(gm->EnemyData);
  if (!data) {
    eng::Log::Warning("battle: the opponent's match data is not readable; back to the lobby");
    return false;
  }
  // Only the guest takes map and table names from the received data; the host keeps its own, so
  // both devices play the same map.
  if (!gm->PVP_Host) {
    gm->PvpMap = data->map;
    gm->PvpMobTable = data->mobTable;
  }
  // The names may come from the other device, so they are checked before they become part of a
  // resource path.
  if (!eng::Resources::IsSafePath(gm->PvpMap) || !eng::Resources::IsSafePath(gm->PvpMobTable)) {
    eng::Log::Warning("battle: the PvP map or table name is not a resource name");
    return false;
  }
  auto map = eng::Resources::LoadText("PvpMap/" + gm->PvpMap);
  auto table = eng::Resources::LoadText("PvpTable/" + gm->PvpMobTable);
  if (!map || !table) {
    eng::Log::Warning("battle: the PvP map \"{0}\" or table \"{1}\" is not readable", gm->PvpMap, gm->PvpMobTable);
    return false;
  }
  DeckArray myDeck{deck[0], deck[1], deck[2], deck[3], deck[4]};
  // The enemy side is seeded with the value from the match data and the own side with GameSeed, so
  // each board has its own random sequence. Mixing them up would make the copy of the opponent's
  // board differ from the original.
  mEnemyPlayer->Init(1, data->name, 2, Def::START_SP, Def::START_LIVES, data->seed, data->rank);
  bool e = mEnemyPlayer->SetGameBoard(*map, *table, data->turrets, data->levels, DeckArray{1, 1, 1, 1, 1});
  mMyPlayer->Init(0, pi->PlayerName(), 2, Def::START_SP, Def::START_LIVES, gm->GameSeed,
                  GameManager::GetRank(pi->Pvp_Rating()));
  bool m = mMyPlayer->SetGameBoard(*map, *table, myDeck, gm->GetMyDeckInfoLevel(), DeckArray{1, 1, 1, 1, 1});
  if (!e || !m) return false;
  if (PvpUi* ui = mPvpUi()) {
    ui->SetEnemyUiTurret(std::vector<int>(data->turrets.begin(), data->turrets.end()));
    for (int i = 0; i < 5; ++i) ui->SetSprEmyTurretRank(i, data->turrets[i]);
  }
  mMyPlayer->set_isPlaying(false);
  mEnemyPlayer->set_isPlaying(false);
  StartCoroutine(CheckReady());
  return true;
}

bool Game::StartFromRejoin() {
  GameManager* gm = GameManager::Instance();
  // The snapshot is used once: a later match must not start from it again.
  std::string snapshot = std::move(gm->ContinueRequestData);
  // A moved-from string may still hold text, so it is emptied explicitly.
  gm->ContinueRequestData.clear();
  gm->isPvpContinue = false;
  if (!SetContinuData(snapshot)) return false;
  float t = gm->PvpPlayPhotonTime;
  mPhotonTime = t;
  // The handler needs the time as well, because MirrorPvpState would otherwise overwrite the value
  // set here with its old one.
  if (pvp_) pvp_->mPhotonTime = t;
  mMyPlayer->serverTime = t;
  mEnemyPlayer->serverTime = t;
  // Both devices are past the handshake: no ready phase, and no 88 is answered any more.
  IsCheckReady = true;
  gm->isPvpReady = true;
  SendPvpMessage(PvpMessage::RejoinComplete(), true);
  PlayContinueGame();
  if (StandBy_UI* s = mStandby.get()) s->gameObject()->SetActive(false);
  return true;
}

// Sets up both sides, then either resumes from a snapshot or starts from fresh match data. The
// sides and the handler must exist first, since both paths fill the players and may send messages.
void Game::SetupPvp(const std::vector<int>& deck) {
  GameManager* gm = GameManager::Instance();
  timeScale = 1.5f;
  SetupSides(true);
  BindPvpHandler();
  PvpUi* ui = mPvpUi();
  bool ok = gm->isPvpContinue ? StartFromRejoin() : StartFromMatchData(deck);
  if (!ok) {
    // A half-built match never plays: the lobby takes over.
    if (mMyPlayer) mMyPlayer->set_isPlaying(false);
    if (mEnemyPlayer) mEnemyPlayer->set_isPlaying(false);
    if (auto& leave = GameLinks::Pvp().leaveRoom) leave();
    GotoMain();
    return;
  }
  if (ui) {
    // Read back from the player and not from the match data, because a resumed match gets its deck
    // from the snapshot.
    DeckArray& et = mEnemyPlayer->turretIndexs();
    ui->SetEnemyUiTurret(std::vector<int>(et.begin(), et.end()));
    ui->SetSpUiTurret(deck);
    ui->SetEnemyName(mEnemyPlayer->playerName());
    // Ranks count from 1 and icons from 0, so rank 1 shows icon 0.
    ui->SetEnemyRankIcon(mEnemyPlayer->Rank() - 1);
    ui->SetMyName(mMyPlayer->playerName());
    ui->SetMyRankIcon(mMyPlayer->Rank() - 1);
    if (EmoticonSendBox* box = ui->SendBoxEmoticon.get()) {
      eng::Handle<Game> self(this);
      box->showMine = [self](int i) {
        if (Game* g = self.get()) g->ShowEmoticon(i);
      };
    }
  }
  StartCoroutine(checkPvpThread());
  if (ui) ui->SetTimeBarSize(1);
  ApplyPvpLayout();
  // The computer sends no ready message, so readiness is set at once and passed on to the handler,
  // which then stops answering the handshake too.
  if (gm->AiMode) {
    if (AiSystem* ai = m_AiSystem.get()) ai->Setting(mEnemyPlayer.get(), mEnemyBoard.get());
    gm->isPvpReady = true;
    IsCheckReady = true;
    MirrorPvpState();
  }
}

// Returns an empty string while either side is missing; a caller has to treat that as no snapshot.
std::string Game::GetContinuData() const {
  const Player* e = mEnemyPlayer.get();
  const Player* m = mMyPlayer.get();
  if (!e || !m) return {};
  GameManager* gm = GameManager::Instance();
  return PvpSnapshot::Write(gm->PvpMap, gm->PvpMobTable, *e, *m);
}

// Parses the whole snapshot before touching anything. If it is refused, the map names and both
// players stay as they were.
bool Game::SetContinuData(const std::string& data) {
  GameManager* gm = GameManager::Instance();
  std::string why;
  auto snap = PvpSnapshot::Parse(data, gm->PvpMaps, &why);
  if (!snap) {
    eng::Log::Warning("pvp-invalid: the rejoin snapshot was refused ({0}, {1} bytes)", why, data.size());
    return false;
  }
  if (!mMyPlayer || !mEnemyPlayer) return false;
  gm->PvpMap = snap->map;
  gm->PvpMobTable = snap->table;
  return snap->Restore(*mMyPlayer, *mEnemyPlayer);
}

void Game::StopContinueGame() {
  if (mMyPlayer && mEnemyPlayer) PvpSnapshot::StopContinueGame(*mMyPlayer, *mEnemyPlayer);
}

void Game::PlayContinueGame() {
  if (mMyPlayer && mEnemyPlayer) PvpSnapshot::PlayContinueGame(*mMyPlayer, *mEnemyPlayer);
}

void Game::recvPvpData(const std::string& data) {
  if (pvp_) pvp_->recvPvpData(data);
  MirrorPvpState();
}

void Game::pvpEnemyDamage(int attack) {
  if (pvp_) pvp_->pvpEnemyDamage(attack);
}

void Game::RequestPvp(int state) {
  isGameEnd = true;
  if (pvp_) pvp_->RequestPvp(state);
}

// The message carries its flag as an int, where non-zero means true; a missing or different
// argument counts as false.
bool Game::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != "OnApplicationPause") return false;
  const int* v = std::get_if<int>(&arg);
  OnApplicationPause(v && *v != 0);
  return true;
}

// Ends a drag in progress, then, in a running match against another device, disconnects and
// reloads through the Loading scene. isPvpContinue makes the next SetupPvp take the rejoin path.
void Game::OnApplicationPause(bool) {
  Player* p = mMyPlayer.get();
  Board* b = mMyBoard.get();
  if (isTouching && p && b) {
    // The finger counts as lifted at the upper right corner, off the board: the turret goes back.
    mTouchMove = {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    TileIndex end = b->GetTouchIndex(mTouchMove);
    isMergeCheck = p->TouchEnd(mTouchIndex, end);
    isTouching = false;
  }
  GameManager* gm = GameManager::Instance();
  // The computer opponent and the one-player modes stop here, as does a PvP match whose play has
  // not begun or is already over.
  if (gm->gameMode != GameManager::GameMode::Pvp || gm->AiMode || !p || !p->isPlaying()) return;
  if (InputManager* in = InputManager::Instance()) in->RemoveTouch(this);
  if (auto& disconnect = GameLinks::Pvp().disconnect) disconnect();
  gm->gameMode = GameManager::GameMode::Pvp;
  gm->isPvpContinue = true;
  gm->NextSceneName = "Pvp";
  UIManager::Instance()->changeScene("Loading");
}

void Game::ApplyPvpLayout() {
  float h = GetUISizeDelta().y;
  // Centre of the space between the bottom block and the top bar, measured from the middle of the
  // area. With a height of 1000, a bottom block of 300 and a top bar of 100 it is 300 - 500 + 300
  // = 100. The boards sit at equal distances above and below it.
  float y = Def::BATTLE_BOTTOM_BLOCK - h * 0.5f + (h - Def::BATTLE_BOTTOM_BLOCK - Def::BATTLE_TOP_BAR) * 0.5f;
  if (PvpUi* ui = mPvpUi()) ui->SetTimebarPosition({0, y});
  if (Board* e = mEnemyBoard.get()) e->transform().localPosition = {0, y + Def::PVP_BOARD_OFFSET, 0};
  if (Board* m = mMyBoard.get()) m->transform().localPosition = {0, y - Def::PVP_BOARD_OFFSET, 0};
}

// Runs the ready phase and then releases the players. One-player modes wait two seconds, a match
// against the computer is ready at once, and a networked one waits for the handshake. It ends by
// starting play or, if the handshake fails, by returning to the lobby.
eng::Routine Game::CheckReady() {
  float t = 0, d = 0;
  if (StandBy_UI* s = mStandby.get()) s->gameObject()->SetActive(true);
  GameManager* gm = GameManager::Instance();
  for (;;) {
    float dt = eng::Time::deltaTime();
    bool pvp = gm->gameMode == GameManager::GameMode::Pvp;
    if (!pvp) {
      t += dt;
      if (t > 2) {
        t = 0;
        IsCheckReady = true;
      }
    } else if (gm->AiMode) {
      IsCheckReady = true;
    } else {
      d += dt;
      t += dt;
      // The ready message is repeated about every half second until the handshake completes, so a
      // single lost one does not block the start.
      if (!IsCheckReady && d > 0.5f) {
        if (pvp_) {
          pvp_->SendReady();
          mPhotonTime = pvp_->mPhotonTime;
        }
        d = 0;
      }
      // After five seconds without a handshake the room is left. The return is essential, or the
      // loop would keep sending while the scene changes.
      if (t > 5 && !IsCheckReady) {
        if (auto& leave = GameLinks::Pvp().leaveRoom) leave();
        GotoMain();
        co_return;
      }
    }
    if (IsCheckReady) {
      t += dt;
      if (StandBy_UI* s = mStandby.get()) s->ChangeMode(StandBy_UI::START);
      if (t > 1) {
        if (StandBy_UI* s = mStandby.get()) s->gameObject()->SetActive(false);
        if (mMyPlayer) mMyPlayer->set_isPlaying(true);
        if (pvp && mEnemyPlayer) mEnemyPlayer->set_isPlaying(true);
        co_return;
      }
    }
    co_await eng::NextFrame{};
  }
}

// Advances the battle by one fixed step. Each board gets the scaled step for its course and the
// unscaled one for effects that ignore the battle speed. In PvP nothing moves unless both sides
// exist, so the boards stay in step.
void Game::FixedUpdate() {
  bool pvp = GameManager::Instance()->gameMode == GameManager::GameMode::Pvp;
  // Placed before the pause test, so the boards follow a changed screen size even while paused.
  if (pvp) ApplyPvpLayout();
  if (isPause) return;
  float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  // Recomputed each step because the screen can change size. A screen of 600 by 800 pixels has a
  // diagonal of 1000, which is divided by the constant.
  OneTileSizePer = std::sqrt(w * w + h * h) / Def::SCREEN_DIAGONAL_PER_TILE_UNIT;
  // The boss-death flash runs on the step before the battle's speed scales it.
  float unscaled = eng::Time::fixedDeltaTime();
  float dt = unscaled * timeScale;
  // Counts battle time, not real time: at speed 1.5, two real seconds add three, and a pause adds
  // none.
  runningTime_ += dt;
  Player* me = mMyPlayer.get();
  Board* mb = mMyBoard.get();
  if (!me || !mb) return;
  if (!pvp) {
    me->UpdateGameBoard(dt);
    mb->UnScaledUpdate(unscaled);
  } else if (Player* en = mEnemyPlayer.get(); en && mEnemyBoard) {
    me->UpdateGameBoard(dt);
    en->UpdateGameBoard(dt);
    mb->UnScaledUpdate(unscaled);
    mEnemyBoard->UnScaledUpdate(unscaled);
  }
}

void Game::Update() {
  if (_isNextShowFullAd && eng::Adverts::Get().isInterClose()) {
    // Cleared before the scene change, so the following frames don't request it again.
    _isNextShowFullAd = false;
    GameManager::Instance()->NextSceneName = "Game";
    UIManager::Instance()->changeScene("Loading");
  }
}

// Refreshes the HUD parts all modes share. shown_ remembers what is on display, so most texts and
// pictures are touched only when their value changes.
void Game::CommonCheck() {
  IngameUi* ui = mIngameUi.get();
  Player* p = mMyPlayer.get();
  if (!ui || !p) return;
  ui->SetDisableRandomButton(p->IsSpFail());
  if (p->sp() != shown_.sp) {
    // A negative shown_.sp means nothing has been displayed yet, so the starting amount isn't
    // animated as a gain. A rise from 100 to 130 plays 30; spending plays nothing.
    if (shown_.sp >= 0 && p->sp() > shown_.sp) ui->PlayAddSp(p->sp() - shown_.sp);
    shown_.sp = p->sp();
    ui->SetTextMySp(p->sp());
  }
  if (p->priceSp() != shown_.price) {
    shown_.price = p->priceSp();
    ui->SetTextDiscountPrice(shown_.price);
    ui->SetTextPriceCreate(shown_.price);
  }
  DeckArray& lev = p->turretSpLevels();
  for (int i = 0; i < 5; ++i) {
    if (lev[i] != shown_.lev[i]) {
      shown_.lev[i] = lev[i];
      ui->SetImgSpUpgradeLevels(i, lev[i] - 1);
    }
    if (p->spUpgradeValues[i] != shown_.upPrice[i]) {
      shown_.upPrice[i] = p->spUpgradeValues[i];
      ui->SetTextSpUpgrade(i, shown_.upPrice[i]);
    }
    // Masks an upgrade that can't be paid: at level 3 with price 200 and 150 SP the mask is on. At
    // level 10 it is off whatever the SP, because no upgrade is left to pay for.
    ui->SetSpButtonsMask(i, lev[i] < 10 && p->sp() < p->spUpgradeValues[i]);
  }
  if (p->hp() != shown_.hp) {
    shown_.hp = p->hp();
    ui->SetActiveLife(p->hp());
  }
}

void Game::ItemCooldownCheck(bool stage) {
  _itemDelayTime += eng::Time::deltaTime();
  bool active = _itemDelayTime <= ITEM_DELAY_USETIME;
  // Share of the delay still to run: 1 right after use, 0.5 at half time. Once the delay is over,
  // active is false and 1 is passed.
  float fill = active ? (ITEM_DELAY_USETIME - _itemDelayTime) / ITEM_DELAY_USETIME : 1;
  int items = PlayerInfo::Instance()->ItemThunder();
  if (stage) {
    if (StageUi* ui = mStageUi()) {
      ui->ItemDealy(active, fill);
      ui->CheckItemButton(ItemFace());
      if (items != shown_.items) ui->SetTextItemCount(items);
    }
  } else if (InfinityUi* ui = mInfinityUi()) {
    ui->ItemDealy(active, fill);
    ui->CheckItemButton(ItemFace());
    if (items != shown_.items) ui->SetTextItemCount(items);
  }
  // Stored after both branches have compared against it; moved up, the item count would never be
  // redrawn.
  shown_.items = items;
}

// Checks a stage once a frame until it ends. The HUD is refreshed first, so it shows the final
// values, and death is tested before the clear, so a frame that meets both counts as a loss.
eng::Routine Game::checkStageThread() {
  for (;;) {
    ItemCooldownCheck(true);
    CommonCheck();
    Player* p = mMyPlayer.get();
    Board* b = mMyBoard.get();
    if (!p || !b) co_return;
    if (b->mKillCount != shown_.kills) {
      shown_.kills = b->mKillCount;
      if (StageUi* ui = mStageUi()) ui->SetTextMonsterCount(b->mKillCount);
    }
    if (p->isDeath()) {
      if (IngameUi* ui = mIngameUi.get()) ui->SetActiveLife(0);
      NextStageAfterFail();
      UIManager::Instance()->showPopup("ContinuePopup", 0, false);
      co_return;
    }
    if (p->CheckEndGame()) {
      // Leaves a second between the last kill and the result popup.
      co_await eng::WaitForSeconds{1};
      isGameClear = true;
      ResultStage(1);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

// This mode has no clear: the loop ends by death or when the player is gone.
eng::Routine Game::checkInfinityThread() {
  for (;;) {
    ItemCooldownCheck(false);
    Player* p = mMyPlayer.get();
    if (!p) co_return;
    // A score of 0 is skipped because SetupInfinity has already shown it.
    if (p->score != shown_.score && p->score > 0) {
      shown_.score = p->score;
      if (InfinityUi* ui = mInfinityUi()) ui->SetScore(p->score);
    }
    CommonCheck();
    if (p->isDeath()) {
      if (IngameUi* ui = mIngameUi.get()) ui->SetActiveLife(0);
      ResultInfinity(0);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

// Runs a PvP match once a frame: queued messages first, then the HUD, then the outcome, so a
// result that has just arrived counts in the same frame.
eng::Routine Game::checkPvpThread() {
  GameManager* gm = GameManager::Instance();
  for (;;) {
    // The count is taken up front, so messages added while handling wait for the next frame and
    // can't keep the loop busy. The second test covers a queue that is emptied meanwhile.
    size_t n = gm->QueueData.size();
    for (size_t i = 0; i < n && !gm->QueueData.empty(); ++i) {
      std::string text = std::move(gm->QueueData.front());
      gm->QueueData.pop_front();
      if (pvp_) pvp_->recvPvpData(text);
    }
    MirrorPvpState();
    Player* p = mMyPlayer.get();
    Player* e = mEnemyPlayer.get();
    PvpUi* ui = mPvpUi();
    if (!p || !e) co_return;
    if (ui) {
      // The bar shrinks as the boss timer grows: a timer of 0.25 leaves 0.75.
      ui->SetTimeBarSize(1 - mMyBoard->GetBossTimer());
      if (e->hp() != shown_.enemyHp) {
        shown_.enemyHp = e->hp();
        ui->SetEnemyActiveLife(e->hp());
      }
      DeckArray& el = e->turretSpLevels();
      for (int i = 0; i < 5; ++i)
        if (el[i] != shown_.enemyLev[i]) {
          shown_.enemyLev[i] = el[i];
          ui->SetEnemyImgSpUpgradeLevels(i, el[i] - 1);
        }
    }
    CommonCheck();
    if (pvp_) {
      pvp_->RemoveReportedMonsters();
      // Copied again because the mirrored list from the start of this pass still holds the
      // monsters just removed.
      mListPvpMonster = pvp_->mListPvpMonster;
    }
    // 1 is a win and 2 a loss; 0 lets the match go on. The first match counts: the own clear beats
    // everything else, and if both players are at 0 HP, the own defeat is found first.
    int result = 0;
    if (p->isGameClear)
      result = 1;
    else if (p->hp() <= 0)
      result = 2;
    else if (e->hp() <= 0)
      result = 1;
    else if (e->isGameClear)
      result = 2;
    if (result) {
      // Both boards stop before the wait, so nothing can alter the outcome in that second.
      p->set_isPlaying(false);
      e->set_isPlaying(false);
      co_await eng::WaitForSeconds{1};
      ResultPvp(result);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

// These queries may be called before the sides exist or after they are gone; they then return
// null, 0 or an empty pair.
eng::GameObject* Game::GetFinishObject() const { return mMyBoard ? mMyBoard->GetFinishObject() : nullptr; }
int Game::CheckMobIndex() const { return mMyBoard ? mMyBoard->CheckMonsterIndex() : 0; }
std::pair<eng::GameObject*, eng::GameObject*> Game::GetMergeTile() const {
  return mMyBoard ? mMyBoard->GetMergeTile() : std::pair<eng::GameObject*, eng::GameObject*>{};
}
void Game::AddSp(int sp) {
  if (Board* b = mMyBoard.get()) b->AddSp(sp);
}
int Game::GetMyPlayerHp() const { return mMyPlayer ? mMyPlayer->hp() : 0; }
int Game::GetMyInfinityScore() const { return mMyPlayer ? mMyPlayer->score : 0; }
