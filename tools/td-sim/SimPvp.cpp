/*
 * Plays a PvP battle between two simulated devices, or one device and the computer, and counts
 * where their boards disagree. Each device holds its own side and a copy of the opponent's; bot
 * actions travel as texts through an in-process room or a relay and are replayed on the receiver's
 * copy. Every checked text is queued at the sender with a fingerprint of its board, which the
 * match compares with the receiver's copy once the text is applied. Code that acts on a device's
 * boards runs with that device as the current battle host; otherwise the match is host and finds
 * the sender itself. The command line at the end checks the options, signs in to a backend when a
 * relay is used, runs the frames and prints the summary.
 */
#include "tools/td-sim/SimPvp.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "battle/board/BattleText.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/pvp/AiSystem.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "online/VZ/MatchLoopback.h"
#include "online/VZ/PhotonClient.h"
#include "online/VZ/PhotonManager.h"
#include "server/backend/Backend.h"
#include "server/backend/BackendHttpClient.h"
#include "server/backend/SqliteStorage.h"
#include "tools/td-sim/SimBattle.h"
#include "tools/td-sim/SimBot.h"
#include "turrets/TurretBase.h"

namespace {

// Board steps and runningTime_ are multiplied by this, while the bot's timer, the ready phase and
// the end wait count plain frame time. A minute of fixed steps is therefore 90 seconds on
// runningTime_, the clock that the pause time and the time limit are measured against.
constexpr float kPvpTimeScale = 1.5f;
// The two devices lie far apart, as two screens would (each effect's trigger also checks that a
// monster walks its own board).
constexpr float kDeviceSpacing = 20000;
// The two boards of one device: the opponent's above, the own below.
constexpr float kBoardOffset = 225;

// The device whose steps run now is the battle host; outside them the match is.
class HostScope {
 public:
  // Remembers whichever host was current, so scopes can nest and an early return still puts the
  // right one back. A copy would restore the host a second time at some later moment, which is why
  // copying is deleted.
  explicit HostScope(BattleHost* h) : prev_(BattleHost::Current()) { BattleHost::SetCurrent(h); }
  ~HostScope() { BattleHost::SetCurrent(prev_); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  BattleHost* prev_;
};

// Gives 0 for a null player, a player without a board and an empty board alike, so it can feed a
// running maximum.
int MaxMerge(const Player* p) {
  int best = 0;
  if (Board* b = p ? p->_gameBoard.get() : nullptr)
    for (BoardTurret* t : b->GetTurrets()) best = std::max(best, t->mergeLevel);
  return best;
}

// The separator is part of the compared prefix so that a longer code such as 770 is not taken for
// a position message; the bare code without fields counts too.
bool IsMove(std::string_view text) { return text.substr(0, 3) == "77|" || text == "77"; }

// Any value but 1 and 2, including the 0 of a battle without a decision, reads as "none".
const char* ResultName(int r) { return r == 1 ? "win" : r == 2 ? "lose" : "none"; }

}  // namespace

// ------------------------------------------------------------------ fingerprint

SideFingerprint SideFingerprint::Of(const Player& side) {
  // Holds what both devices must agree on after each replayed message: every turret's tile, deck
  // index, ID and merge level, the deck, the SP levels and the draw count. Monsters, lives and SP
  // are left out, so a difference there is not counted as a desync.
  SideFingerprint f;
  Player& p = const_cast<Player&>(side);
  if (Board* b = p._gameBoard.get())
    for (BoardTurret* t : b->GetTurrets()) {
      TileIndex i = t->GetTileIndex();
      f.turrets.emplace_back(i.x, i.y, t->DeckIndex, t->ID, t->mergeLevel);
    }
  // The two devices may list the same turrets in a different order. Sorting, by x and then y
  // first, makes the comparison depend on the board alone.
  std::sort(f.turrets.begin(), f.turrets.end());
  f.deck = p.turretIndexs();
  f.spLevels = p.turretSpLevels();
  // Two boards can look alike and still have made a different number of draws, in which case their
  // next summons could differ; the count shows that early.
  f.draws = p.randCount();
  return f;
}

// ------------------------------------------------------------------ device

SimPvpDevice::SimPvpDevice(const SimPvpDevice& o) : eng::Component(o), BattleHost() {}

SimPvpDevice::~SimPvpDevice() = default;

// Builds both sides under this device's host scope and leaves them stopped until ReadyPhase starts
// them. It returns false when the map or table text is missing or either side refuses its board.
// The opponent's side takes the opponent's seed and deck, so that it can follow the other device's
// own side draw by draw.
bool SimPvpDevice::Build(SimPvpMatch* match, const Setup& s, const std::string& map, const std::string& table) {
  match_ = match;
  setup_ = s;
  timeScale = kPvpTimeScale;
  HostScope scope(this);
  auto mapText = eng::Resources::LoadText("PvpMap/" + map);
  auto tableText = eng::Resources::LoadText("PvpTable/" + table);
  if (!mapText || !tableText) {
    eng::Log::Error("td-sim: no PvP map \"{0}\" or table \"{1}\"", map, table);
    return false;
  }
  auto* prefabs = &match->prefabs_;
  enemy_ = prefabs->BuildSide(gameObject(), "EnemySide");
  mine_ = prefabs->BuildSide(gameObject(), "MySide");
  enemy_.root->transform().localPosition = {0, kBoardOffset, 0};
  mine_.root->transform().localPosition = {0, -kBoardOffset, 0};
  DeckArray info;
  // The own deck gets one info level in all five slots, while the opponent's levels come slot by
  // slot from the setup, since the computer's match data can set its own.
  info.fill(s.infoLevel);
  enemy_.player->Init(1, s.opponentName, BattleMode::Pvp, Def::START_SP, Def::START_LIVES, s.opponentSeed, 1);
  if (!enemy_.player->SetGameBoard(*mapText, *tableText, s.opponentDeck, s.opponentInfo, DeckArray{1, 1, 1, 1, 1}))
    return false;
  mine_.player->Init(0, s.name, BattleMode::Pvp, Def::START_SP, Def::START_LIVES, s.seed, 1);
  if (!mine_.player->SetGameBoard(*mapText, *tableText, s.deck, info, DeckArray{1, 1, 1, 1, 1})) return false;
  mine_.player->set_isPlaying(false);
  enemy_.player->set_isPlaying(false);

  BindHandler();

  bot_ = std::make_shared<SimBot>(s.bot);
  bot_->onAction = [this](int action, int slot) { OnBotAction(action, slot); };
  // The computer plays the enemy side directly on this device. There is no second device to shake
  // hands with, so the opponent counts as ready at once.
  if (s.ai) {
    ai_ = gameObject()->AddComponent<AiSystem>();
    ai_->Setting(enemy_.player, enemy_.board);
    handler_.IsCheckReady = true;
  }
  return true;
}

// Starts from a fresh handler, so anything set on the old one is lost and IsCheckReady has to be
// set again afterwards. It must run again whenever the sides are rebuilt, because the handler
// keeps plain pointers to the players and the board.
void SimPvpDevice::BindHandler() {
  handler_ = PvpMessageHandler();
  handler_.myPlayer = mine_.player;
  handler_.enemyPlayer = enemy_.player;
  handler_.enemyBoard = enemy_.board;
  // The handler's own messages go through SendPvpMessage as well, so they are recorded and checked
  // like those of the bot.
  handler_.hooks.Send = [this](const std::string& text, bool reliable) { SendPvpMessage(text, reliable); };
  handler_.hooks.NetworkTime = [this] { return photon_ ? photon_->GetPhotonNetworkTime() : 0.0f; };
  handler_.hooks.ResultPvp = [this](int r) {
    // The first result stands. If one arrives from the other device while EndChecks is about to
    // report its own, the second call changes nothing.
    if (ended_) return;
    ended_ = true;
    isGameEnd = true;
    result_ = r;
    mine_.player->set_isPlaying(false);
    enemy_.player->set_isPlaying(false);
  };
  // If the wait in Update has already given up, holding_ is false and a late completion message
  // does not resume the boards a second time.
  handler_.hooks.OnRejoinComplete = [this] {
    // The returning device has rebuilt the battle: both sides play on.
    if (!holding_) return;
    holding_ = false;
    PvpSnapshot::PlayContinueGame(*mine_.player, *enemy_.player);
  };
}

void SimPvpDevice::Connect(std::shared_ptr<VZ::PhotonClient> client) {
  // Kept beside the transport because a pause needs the room name and the rejoin from the client
  // itself. It is copied before the parameter is moved away below.
  client_ = client;
  photon_ = VZ::PhotonManager::CreateSeat(gameObject(), "PhotonManager");
  photon_->SetReceiveQueue(&queue_);
  photon_->SetTransport(std::move(client));
  photon_->seatControl = [this](uint8_t code, const std::string& data) { OnSeatControl(code, data); };
}

// Leaves client_ null, so the pause in Update cannot begin over the in-process room, and wires no
// seat control, which serves the rejoin.
void SimPvpDevice::Connect(std::shared_ptr<VZ::MatchLoopback> room, int seat) {
  photon_ = VZ::PhotonManager::CreateSeat(gameObject(), "PhotonManager");
  photon_->SetReceiveQueue(&queue_);
  photon_->SetTransport(room->seatPtr(seat));
}

const eng::GameObject* SimPvpDevice::GetPrefabTurret(int index) { return match_ ? match_->Prefab(index) : nullptr; }

bool SimPvpDevice::IsMatching() const { return photon_ && photon_->isMatching(); }

void SimPvpDevice::SendPvpMessage(const std::string& text, bool reliable) {
  if (!photon_ || text.empty()) return;
  // Only a message sent while the seat is matched is expected to arrive. Recording others would
  // leave entries at the front of sent_ that no arrival ever matches, and each later message would
  // count as out of order.
  bool matching = photon_->isMatching();
  photon_->sendData(VZ::PhotonManager::DATA, text, reliable);
  // Positions are corrected by the next pass and may be lost; every other message is checked.
  if (matching && !IsMove(text)) sent_.push_back({text, std::nullopt});
}

// Gives every unsealed entry at the tail the fingerprint of the own board as it is now. With A
// sealed and B and C not, the walk from the back seals C and B and stops at A. It has to run after
// an action and before the next one changes the board, or a message would be compared with a later
// state. The fingerprint is taken at most once per call, and not at all when nothing waits.
void SimPvpDevice::SealSent() {
  std::optional<SideFingerprint> now;
  for (auto it = sent_.rbegin(); it != sent_.rend() && !it->fp; ++it) {
    if (!now) now = SideFingerprint::Of(*mine_.player);
    it->fp = now;
  }
}

void SimPvpDevice::OnBotAction(int /*action*/, int /*slot*/) {
  // The side's own calls sent whatever game message the action makes; it is sealed with the
  // board as it stands now.
  SealSent();
}

// For callers outside the device's own steps, hence the host scope. False means that the side is
// not playing or the purchase was refused. Success seals the message at once, as a bot's action
// does.
bool SimPvpDevice::ButtonCreateTurret() {
  HostScope scope(this);
  if (!mine_.player->isPlaying() || !mine_.player->BuySummon()) return false;
  OnBotAction(0, -1);
  return true;
}

bool SimPvpDevice::ButtonSpUpgrade(int slot) {
  HostScope scope(this);
  if (!mine_.player->isPlaying() || !mine_.player->BuySpUpgrade(slot)) return false;
  OnBotAction(2, slot);
  return true;
}

// Goes straight to TouchEnd, without the TouchMove that SimBot::MergeOnce makes first.
bool SimPvpDevice::DragTurret(TileIndex from, TileIndex to) {
  HostScope scope(this);
  if (!mine_.player->isPlaying() || !mine_.player->TouchEnd(from, to)) return false;
  OnBotAction(1, -1);
  return true;
}

// Tells whether the monster a message speaks of walks this device's own board. Both devices can
// have a monster with the same index, so a death also needs a dead monster, and a position needs
// the same waypoint, time and hp. That exact comparison holds while the monster has not stepped
// since the text was written. For other codes the index is enough.
bool SimPvpDevice::OwnsMessage(const PvpMessage& m) const {
  Board* b = mine_.board;
  if (!b) return false;
  for (auto& h : b->listMonster) {
    Monster* mon = h.get();
    if (!mon || mon->index != m.ints[0]) continue;
    switch (m.code) {
      case PvpMessage::WORM_DEATH:
        if (mon->mIsDeath) return true;
        break;
      case PvpMessage::Move:
        if (mon->MoveIndex == m.ints[1] && mon->time == m.real && mon->hp == m.ints[2]) return true;
        break;
      default:
        return true;
    }
  }
  return false;
}

void SimPvpDevice::FixedUpdate() {
  // Away in the background, or rebuilding the battle: this device does not step. While the other
  // device reconnects, this one waits too: the handshake takes real time, in which the real game
  // plays a fraction of a second, while these frames run as fast as they can and could otherwise
  // finish the battle before the rejoin is asked for.
  if (!mine_.player || rejoining() || (match_ && match_->OtherReconnecting(this))) return;
  HostScope scope(this);
  // Computed from a fixed 720 by 1280 screen, whose diagonal is about 1468.6, so both devices work
  // with the same tile size.
  OneTileSizePer = std::sqrt(720.0f * 720.0f + 1280.0f * 1280.0f) / Def::SCREEN_DIAGONAL_PER_TILE_UNIT;
  float unscaled = eng::Time::fixedDeltaTime();
  float dt = unscaled * timeScale;
  // The clock stands still before the start and while this device holds for a returning opponent,
  // so neither wait uses up the time limit.
  if (started_ && !holding_) runningTime_ += dt;
  // Both boards are stepped here: the copy of the opponent runs its own simulation, and the
  // incoming messages bring in what the opponent did.
  mine_.player->UpdateGameBoard(dt);
  enemy_.player->UpdateGameBoard(dt);
  mine_.board->UnScaledUpdate(unscaled);
  enemy_.board->UnScaledUpdate(unscaled);
  // Messages caused by this step are sealed before the next step can move the board on.
  SealSent();
}

// One frame of a device: a pause or rejoin comes first and takes the whole frame, then a due
// snapshot part goes out, then the received texts are applied, and only then do the ready phase,
// the bot and the end checks run. Drain stands before the holding branch because the message that
// ends the hold comes through it.
void SimPvpDevice::Update() {
  if (!mine_.player) return;
  HostScope scope(this);
  float frame = eng::Time::deltaTime();
  if (rejoining()) {
    StepRejoin(frame);
    return;
  }
  // The pause happens once, since rejoin_ does not return to None afterwards. It also needs a
  // relay client and a battle that has started and not ended.
  if (started_ && !ended_ && pauseAt_ > 0 && rejoin_ == Rejoin::None && client_ && runningTime_ >= pauseAt_) {
    // The app goes to the background: its connection drops and nothing of it runs until it comes back.
    roomName_ = client_->GetRoomName();
    // The room name is saved before the connection goes, because StepRejoin asks for that same
    // room later.
    photon_->disconnect();
    rejoin_ = Rejoin::Away;
    awayT_ = 0;
    return;
  }
  // Sends the answer to a rejoin request one part at a time, a tenth of a second apart: first the
  // count, then the snapshot. The returning device relies on that order.
  if (!push_.empty()) {
    pushT_ += frame;
    if (pushT_ >= 0.1f) {
      pushT_ = 0;
      photon_->sendData(VZ::PhotonManager::REQUEST_CONTINUE_DATA, push_.front(), true);
      push_.pop_front();
    }
  }
  // What was sent since the last seal gets its fingerprint before the incoming texts can change
  // the boards.
  SealSent();
  Drain();
  if (holding_) {
    // As the reconnect popup does: an opponent who does not come back within 30 s is not waited for.
    // The frames run as fast as they can while the relay answers in real time, so the returning
    // device also gets 10 s of real time, as it gives itself.
    holdT_ += eng::Time::unscaledDeltaTime();
    if (holdT_ > 30 && std::chrono::steady_clock::now() - holdSince_ > std::chrono::seconds(10)) {
      eng::Log::Warning("td-sim: the opponent did not come back; the battle goes on");
      holding_ = false;
      PvpSnapshot::PlayContinueGame(*mine_.player, *enemy_.player);
    }
    return;
  }
  if (match_ && match_->OtherReconnecting(this)) return;
  handler_.RemoveReportedMonsters();
  if (!started_ && !noStart_) ReadyPhase(frame);
  if (started_ && !ended_) {
    // The bot gets plain frame time, so its quarter second of thinking equals about 0.375 seconds
    // on the boards.
    bot_->Tick(*mine_.player, frame);
    EndChecks(frame);
  } else if (pendingResult_ && !ended_) {
    EndChecks(frame);
  }
  SealSent();
}

// Walks the returning device from Away through Joining and Waiting to Done. The time away counts
// plain frame time, although the pause began at a point on the scaled battle clock. A failed
// rejoin or a timeout ends the device with result_ still 0.
void SimPvpDevice::StepRejoin(float frame) {
  awayT_ += frame;
  if (rejoin_ == Rejoin::Away && awayT_ >= pauseFor_) {
    // Back in the foreground: what arrived before the pause belongs to the old battle.
    queue_.clear();
    if (!client_->Rejoin(roomName_)) {
      eng::Log::Error("td-sim: the returning device cannot rejoin room {0}", roomName_);
      rejoin_ = Rejoin::Done;
      ended_ = true;
      return;
    }
    rejoin_ = Rejoin::Joining;
    // One real-time limit of ten seconds covers both joining the room and waiting for the
    // snapshot.
    rejoinSince_ = std::chrono::steady_clock::now();
    return;
  }
  if (rejoin_ == Rejoin::Joining && client_->IsMatching()) {
    // Minus one means that no count has arrived. It is set before the request so that the first
    // answer is read as the count and not as the snapshot.
    snapshotCount_ = -1;
    photon_->sendContinueRequest();
    rejoin_ = Rejoin::Waiting;
  }
  // The relay answers in real time while the frames run as fast as they can.
  if (rejoin_ != Rejoin::Away && std::chrono::steady_clock::now() - rejoinSince_ > std::chrono::seconds(10)) {
    eng::Log::Error("td-sim: the returning device got no snapshot within 10 s");
    rejoin_ = Rejoin::Done;
    ended_ = true;
  }
}

// Serves both ends of a rejoin: the staying device answers REQUEST_CONTINUE by queuing parts in
// push_, and the returning device reads those parts as REQUEST_CONTINUE_DATA.
void SimPvpDevice::OnSeatControl(uint8_t code, const std::string& data) {
  if (code == VZ::PhotonManager::REQUEST_CONTINUE) {
    // A repeated request drops whatever is left of the previous answer and starts again from the
    // count.
    push_.clear();
    pushT_ = 0;
    push_.push_back("1");
    if (!started_ || ended_) {
      // No battle to hand over: the refusal (an empty text goes as one space).
      push_.push_back(" ");
      return;
    }
    HostScope scope(this);
    holding_ = true;
    holdT_ = 0;
    holdSince_ = std::chrono::steady_clock::now();
    // The boards are stopped before the snapshot is written, so they do not move on from the state
    // the other device will restore.
    PvpSnapshot::StopContinueGame(*mine_.player, *enemy_.player);
    // The staying device's enemy side goes first because it is the returning device's own; Restore
    // takes its own side first as well, so each side lands with its owner.
    push_.push_back(PvpSnapshot::Write(match_->opts_.map, match_->opts_.table, *enemy_.player, *mine_.player));
    return;
  }
  // Parts that arrive when none is awaited, such as a repeat after the restore, are ignored.
  if (code != VZ::PhotonManager::REQUEST_CONTINUE_DATA || rejoin_ != Rejoin::Waiting) return;
  const std::string text = data == " " ? std::string() : data;
  if (text.empty()) {
    eng::Log::Error("td-sim: the staying device refused the rejoin");
    rejoin_ = Rejoin::Done;
    ended_ = true;
    return;
  }
  // The first text has to be the count 1. Anything else is dropped and the count stays at minus
  // one, so the next text is again read as a count until the time limit ends the wait.
  if (snapshotCount_ < 0) {
    auto n = battletext::ParseInt(text);
    if (n && *n == 1)
      snapshotCount_ = 1;
    else
      eng::Log::Warning("td-sim: a snapshot count that is not one is dropped");
    return;
  }
  RestoreFromSnapshot(text);
}

void SimPvpDevice::RestoreFromSnapshot(const std::string& text) {
  HostScope scope(this);
  std::string why;
  auto snap = PvpSnapshot::Parse(text, match_->Maps(), &why);
  // Set before any check, so that a refused snapshot does not leave the device waiting until the
  // timeout.
  rejoin_ = Rejoin::Done;
  if (!snap) {
    eng::Log::Error("td-sim: the rejoin snapshot was refused ({0})", why);
    ended_ = true;
    return;
  }
  // The game reloads its battle scene: both sides are built anew and filled from the snapshot.
  for (eng::GameObject* old : {mine_.root, enemy_.root}) {
    // Deactivated as well as destroyed, so the old sides take no further part even if the destroy
    // takes effect later.
    old->SetActive(false);
    eng::Destroy(old);
  }
  enemy_ = match_->prefabs_.BuildSide(gameObject(), "EnemySide");
  mine_ = match_->prefabs_.BuildSide(gameObject(), "MySide");
  enemy_.root->transform().localPosition = {0, kBoardOffset, 0};
  mine_.root->transform().localPosition = {0, -kBoardOffset, 0};
  if (!snap->Restore(*mine_.player, *enemy_.player)) {
    ended_ = true;
    return;
  }
  // The old handler still points at the sides destroyed above, so it has to be bound anew before
  // another text is handled. There is no second handshake, which is why readiness is set by hand.
  BindHandler();
  handler_.IsCheckReady = true;
  started_ = true;
  // Texts that came in before this point are covered by the snapshot; replaying them would apply
  // the same actions twice.
  queue_.clear();
  match_->OnRejoined(*this);
  // Has to follow OnRejoined, which clears the record of sent messages: this one must stay in it,
  // as the staying device will check it on arrival. The boards are compared before it and play
  // resumes after it.
  SendPvpMessage(PvpMessage::RejoinComplete(), true);
  PvpSnapshot::PlayContinueGame(*mine_.player, *enemy_.player);
  SealSent();
}

void SimPvpDevice::Drain() {
  // Only the texts waiting now; what arrives meanwhile waits for the next frame.
  size_t n = queue_.size();
  for (size_t i = 0; i < n && !queue_.empty(); ++i) {
    std::string text = std::move(queue_.front());
    queue_.pop_front();
    handler_.recvPvpData(text);
    ++handled_;
    // Checked right after the text is applied and before the next one, because the sender's
    // fingerprint was taken at the matching moment on its side.
    if (match_) match_->CheckReplay(*this, text);
  }
}

// Starts the battle once the opponent is known to be ready and readyT_ has passed one second.
// Until then the ready message is repeated about every half second, since the other device may not
// have been listening yet. readyD_ restarts with each repeat, while readyT_ runs on towards the
// five-second limit.
void SimPvpDevice::ReadyPhase(float frame) {
  if (setup_.ai) {
    handler_.IsCheckReady = true;
  } else {
    readyD_ += frame;
    readyT_ += frame;
    if (!handler_.IsCheckReady && readyD_ > 0.5f) {
      handler_.SendReady();
      readyD_ = 0;
    }
    if (readyT_ > 5) {
      // The opponent never answered: the device leaves the room and goes back to the lobby.
      noStart_ = true;
      ended_ = true;
      if (photon_) photon_->leaveRoom();
      return;
    }
  }
  if (handler_.IsCheckReady) {
    readyT_ += frame;
    if (readyT_ > 1) {
      // Both sides start in the same frame; the copy of the opponent must not lag behind the own
      // board.
      started_ = true;
      mine_.player->set_isPlaying(true);
      enemy_.player->set_isPlaying(true);
    }
  }
}

// Decides the battle in two stages: one frame picks the result and stops both sides, then about a
// second later the result is reported through the handler's hook, which sets ended_. Texts are
// still drained in between.
void SimPvpDevice::EndChecks(float frame) {
  if (pendingResult_) {
    endWait_ += frame;
    if (endWait_ > 1) handler_.hooks.ResultPvp(pendingResult_);
    return;
  }
  Player& m = *mine_.player;
  Player& e = *enemy_.player;
  int r = 0;
  // The order settles ties. If both sides reach zero lives in the same frame, the own loss is
  // found first and the result is 2; a cleared own board outranks even that.
  if (m.isGameClear)
    r = 1;
  else if (m.hp() <= 0)
    r = 2;
  else if (e.hp() <= 0)
    r = 1;
  else if (e.isGameClear)
    r = 2;
  else if (runningTime_ > match_->opts_.maxGameSeconds)
    r = -1;
  if (r == 0) return;
  m.set_isPlaying(false);
  e.set_isPlaying(false);
  // Running out of time ends the device without a result, so Summary finds 0 and reports
  // "time-limit".
  if (r < 0) {
    ended_ = true;
    return;
  }
  pendingResult_ = r;
  endWait_ = 0;
}

// ------------------------------------------------------------------ match

SimPvpMatch::SimPvpMatch(const SimPvpMatch& o) : eng::Component(o), BattleHost(), opts_(o.opts_) {}

SimPvpMatch::~SimPvpMatch() {
  // Cleared only if the match is still the current host, so that a host set later is not removed.
  if (BattleHost::Current() == this) BattleHost::SetCurrent(nullptr);
}

const eng::GameObject* SimPvpMatch::Prefab(int index) { return turretPrefabs_.Get(index, templates_, prefabs_); }

// Makes the match the current host and builds the templates before any device, since the devices
// build their sides from them. With a lone device it stops at the connection; StepAlone builds the
// device once the matchmaking turns to the computer.
bool SimPvpMatch::Setup(const SimPvpOptions& o) {
  opts_ = o;
  timeScale = kPvpTimeScale;
  BattleHost::SetCurrent(this);
  QK::XML::ReaderXmlJson::Instance();
  templates_ = eng::GameObject::Create("Templates", gameObject());
  if (!prefabs_.Build(templates_)) return false;
  if (o.alone) return ConnectAlone();
  bool ai = o.vs == "ai";
  std::optional<PvpMatchData> computer;
  if (ai) {
    computer = ComputerMatchData(o);
    if (!computer) return false;
  }
  return BuildDevices(ai, computer);
}

bool SimPvpMatch::BuildDevices(bool ai, const std::optional<PvpMatchData>& computer) {
  const SimPvpOptions& o = opts_;
  // Written into opts_ because Build below and the snapshot both read the map and table from
  // there. o refers to the same object and so sees the change.
  if (computer) {
    opts_.map = computer->map;
    opts_.table = computer->mobTable;
  }
  for (int i = 0; i < (ai ? 1 : 2); ++i) {
    auto* go = eng::GameObject::Create(i == 0 ? "DeviceA" : "DeviceB", gameObject());
    go->transform().localPosition = {kDeviceSpacing * static_cast<float>(i), 0, 0};
    devices_[i] = go->AddComponent<SimPvpDevice>();
    SimPvpDevice::Setup s;
    s.name = i == 0 ? "SimA" : "SimB";
    s.opponentName = i == 0 ? (ai ? "Computer" : "SimB") : "SimA";
    // Seeds and decks are crossed over: the first device's enemy side is made from what the second
    // device plays as its own, and the reverse. Without this the copies would differ from the
    // first summon on.
    s.seed = i == 0 ? o.seed : o.opponentSeed;
    s.opponentSeed = i == 0 ? o.opponentSeed : o.seed;
    s.deck = i == 0 ? o.deck : o.opponentDeck;
    s.opponentDeck = i == 0 ? o.opponentDeck : o.deck;
    s.infoLevel = o.infoLevel;
    s.opponentInfo.fill(o.infoLevel);
    s.bot = i == 0 ? o.bot : o.vs;
    s.ai = ai;
    if (computer) {
      // The computer plays the match data the game makes for it.
      s.opponentName = computer->name;
      s.opponentSeed = computer->seed;
      s.opponentDeck = computer->turrets;
      s.opponentInfo = computer->levels;
    }
    if (!devices_[i]->Build(this, s, opts_.map, opts_.table)) return false;
  }
  BattleHost::SetCurrent(this);
  // Only the second device is ever sent to the background, so the first is the one that writes the
  // snapshot.
  if (!ai && o.relayPort) {
    if (o.pauseAt > 0) devices_[1]->PlanPause(o.pauseAt, o.pauseFor);
    return ConnectRelay();
  }
  if (!ai) {
    room_ = VZ::MatchLoopback::Create();
    if (o.dropMoves > 0) {
      // A fixed sequence, so a run repeats exactly.
      room_->dropUnreliable = [this](const VZ::MatchLoopback::Event&) {
        // A xorshift step, so dropState_ must not be 0, which would stay 0 for good. The remainder
        // below gives a share from 0 up to 0.999999: a setting of 0.25 loses a position when the
        // remainder is under 250000, and a setting of 1 loses them all.
        dropState_ ^= dropState_ << 13;
        dropState_ ^= dropState_ >> 7;
        dropState_ ^= dropState_ << 17;
        return static_cast<double>(dropState_ % 1000000) / 1e6 < opts_.dropMoves;
      };
    }
    // The room runs on the match's frame time and not on the wall clock, so the speed of the
    // machine does not affect a run.
    room_->clock = [this] { return static_cast<double>(time_); };
    devices_[0]->Connect(room_, 0);
    devices_[1]->Connect(room_, 1);
  }
  return true;
}

bool SimPvpMatch::ConnectRelay() {
  for (int i = 0; i < 2; ++i) {
    VZ::PhotonClient::Settings s;
    s.host = opts_.relayHost;
    s.port = opts_.relayPort;
    std::string ticket = opts_.tickets[i];
    // The ticket is captured by value, because the client keeps this function after the local
    // string is gone.
    s.ticket = [ticket] { return ticket; };
    s.channel = [] { return 1; };
    clients_[i] = std::make_shared<VZ::PhotonClient>(s);
    devices_[i]->Connect(clients_[i]);
  }
  // The first device makes the room and the second finds it at random, as two players do.
  auto pump = [this](const std::function<bool()>& done) {
    // This runs inside Setup, before the engine plays frames, so the loop has to service both
    // clients itself. Ten seconds of real time is the limit for each wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      for (auto& c : clients_) c->Service();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  };
  clients_[0]->connect();
  // The second client connects only after the first has its room. If both searched at once, each
  // could open a room of its own and they would not meet.
  if (!pump([this] { return !clients_[0]->GetRoomName().empty(); })) {
    eng::Log::Error("td-sim: the first device found no room on the relay");
    return false;
  }
  clients_[1]->connect();
  if (!pump([this] { return clients_[0]->IsMatching() && clients_[1]->IsMatching(); })) {
    eng::Log::Error("td-sim: the two devices did not meet on the relay");
    return false;
  }
  return true;
}

bool SimPvpMatch::ConnectAlone() {
  GameManager* gm = GameManager::Instance();
  if (!gm) gm = eng::GameObject::Create("GameManager", gameObject())->AddComponent<GameManager>();
  VZ::PhotonClient::Settings s;
  s.host = opts_.relayHost;
  s.port = opts_.relayPort;
  std::string ticket = opts_.tickets[0];
  s.ticket = [ticket] { return ticket; };
  s.channel = [] { return 1; };
  aloneClient_ = std::make_shared<VZ::PhotonClient>(s);
  // The run's own facade, as the search popup uses it: random join, else a new room, then the
  // handshake with its wait for an opponent.
  VZ::PhotonManager* photon = VZ::PhotonManager::Instance();
  photon->SetTransport(aloneClient_);
  // StepAlone reads these two flags as the sign that the computer takes over, so values left from
  // earlier must not be mistaken for an answer.
  gm->isReadyForStart = false;
  gm->AiMode = false;
  photon->connect(gm->PvpAiData(std::vector<int>(opts_.deck.begin(), opts_.deck.end()), 1));
  waitingAlone_ = true;
  aloneSince_ = std::chrono::steady_clock::now();
  return true;
}

void SimPvpMatch::StepAlone() {
  GameManager* gm = GameManager::Instance();
  // Recorded once, in the first frame in which the client has a room name; it is the start of both
  // the 60-second limit and the reported fallback time.
  if (roomAt_ < 0 && !aloneClient_->GetRoomName().empty()) roomAt_ = time_;
  if (gm && gm->AiMode && gm->isReadyForStart) {
    gm->isReadyForStart = false;
    waitingAlone_ = false;
    // From here the match is an ordinary one against the computer, built on the data made from the
    // same options. If that data or the device cannot be built, the run finishes at once.
    fallbackAt_ = time_;
    auto computer = ComputerMatchData(opts_);
    if (!computer || !BuildDevices(true, computer)) finished_ = true;
    return;
  }
  // The road to a room runs in real time, the frames as fast as they can; once in the room, the
  // matchmaking counts game time.
  bool stuck =
      roomAt_ < 0 ? std::chrono::steady_clock::now() - aloneSince_ > std::chrono::seconds(10) : time_ - roomAt_ > 60;
  if (stuck) {
    eng::Log::Error("td-sim: alone on the relay, the matchmaking never gave up");
    waitingAlone_ = false;
    finished_ = true;
  }
}

// Creates the game manager on first need and returns a reference into it, which is valid as long
// as that manager lives.
const std::array<std::string, 7>& SimPvpMatch::Maps() {
  GameManager* gm = GameManager::Instance();
  if (!gm) gm = eng::GameObject::Create("GameManager", gameObject())->AddComponent<GameManager>();
  return gm->PvpMaps;
}

// Compares the boards crosswise, each device's own side with the other's copy of it, while both
// are still stopped. A difference counts as one desync.
void SimPvpMatch::OnRejoined(SimPvpDevice& back) {
  SimPvpDevice* stay = devices_[0] == &back ? devices_[1] : devices_[0];
  rejoined_ = true;
  rejoinEqual_ = SideFingerprint::Of(*back.mine()) == SideFingerprint::Of(*stay->enemy()) &&
                 SideFingerprint::Of(*back.enemy()) == SideFingerprint::Of(*stay->mine());
  if (!rejoinEqual_) {
    ++desyncs_;
    eng::Log::Warning("td-sim: after the rejoin the two devices see different boards");
  }
  // What either sent while the other was away is covered by the snapshot: the replay check and the
  // relay's bookkeeping start again from here.
  back.sent_.clear();
  stay->sent_.clear();
  // Events sent to an absent device are never heard. If one client has sent 120 and the other has
  // heard 113, the difference of 7 is kept here, and SyncRelay adds it back so that it does not
  // wait for them.
  for (int i = 0; i < 2; ++i)
    if (clients_[i] && clients_[1 - i]) lost_[i] = clients_[i]->eventsSent() - clients_[1 - i]->eventsHeard();
}

bool SimPvpMatch::OtherReconnecting(const SimPvpDevice* d) const {
  for (const SimPvpDevice* other : devices_)
    if (other && other != d && other->reconnecting()) return true;
  return false;
}

// Holds the frame until each client has heard everything the other sent. Frames run faster than
// the relay answers, so without this a message could arrive many frames late. After two seconds it
// warns and lets the frame go on.
void SimPvpMatch::SyncRelay() {
  if (!clients_[0] || !clients_[1]) return;
  // While one device is away its events are not on their way.
  for (SimPvpDevice* d : devices_)
    if (d && (d->rejoining() || d->holding_)) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (clients_[0]->eventsHeard() + lost_[1] < clients_[1]->eventsSent() ||
         clients_[1]->eventsHeard() + lost_[0] < clients_[0]->eventsSent()) {
    if (std::chrono::steady_clock::now() > until) {
      eng::Log::Warning("td-sim: events still on their way through the relay after 2 s");
      return;
    }
    for (auto& c : clients_) c->Service();
  }
}

std::optional<PvpMatchData> SimPvpMatch::ComputerMatchData(const SimPvpOptions& o) {
  // The game's own maker of the computer's match data, on the game manager as the lobby leaves it:
  // the player's seed, the chosen map and monster table, and the player's deck (rank 1).
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    auto* go = eng::GameObject::Create("GameManager", gameObject());
    gm = go->AddComponent<GameManager>();
  }
  if (!gm->skillGradesLoaded()) gm->LoadSkillGrades();
  // The game manager is shared, so the four values are saved here and put back below even when the
  // data is refused. PvpMap is saved as well, although it is not set here, so that a change made
  // by the calls in between is undone.
  int seed = gm->GameSeed, mapIndex = gm->pvpMapIndex;
  std::string table = gm->PvpMobTable, map = gm->PvpMap;
  gm->GameSeed = o.seed;
  // The option counts maps from 1 and the index from 0, so "3" becomes 2. The text must be a
  // number or stoi throws; SimPvpMain has checked that.
  gm->pvpMapIndex = std::stoi(o.map) - 1;
  gm->PvpMobTable = o.table;
  std::string text = gm->PvpAiData(std::vector<int>(o.deck.begin(), o.deck.end()), 1);
  auto data = gm->ReadPvpData(text);
  gm->GameSeed = seed;
  gm->pvpMapIndex = mapIndex;
  gm->PvpMobTable = table;
  gm->PvpMap = map;
  if (!data) eng::Log::Error("td-sim: the computer's match data was refused ({0})", text);
  return data;
}

bool SimPvpMatch::IsMatching() const { return devices_[0] && devices_[0]->IsMatching(); }

// The first device's clock stands for the whole match, and reads 0 before that device exists.
float SimPvpMatch::RunningTime() const { return devices_[0] ? devices_[0]->RunningTime() : 0; }

// Reached when a message is sent while the match is the host, outside any device's scope. The
// first device whose own board holds the monster sends it, which also records it for the replay
// check. A text that cannot be parsed or has no owner is counted, and Summary adds it to the
// desyncs.
void SimPvpMatch::SendPvpMessage(const std::string& text, bool reliable) {
  auto m = PvpMessage::Parse(text);
  if (m)
    for (SimPvpDevice* d : devices_)
      if (d && d->OwnsMessage(*m)) {
        d->SendPvpMessage(text, reliable);
        return;
      }
  ++unrouted_;
  eng::Log::Warning("td-sim: a game message from outside a device's steps had no sender ({0})", text);
}

// Expects the texts in the order in which the other device recorded them, and compares the
// receiver's copy with the fingerprint taken then. Positions are counted as arrived but not
// compared, since they may be lost and are not recorded. Against the computer there is no sender
// and nothing to check.
void SimPvpMatch::CheckReplay(SimPvpDevice& receiver, const std::string& text) {
  if (auto m = PvpMessage::Parse(text)) ++arrived_[m->code];
  if (IsMove(text)) return;
  SimPvpDevice* sender = devices_[0] == &receiver ? devices_[1] : devices_[0];
  if (!sender) return;
  ++checks_;
  // On a mismatch nothing is removed from the sender's record, so its front entry still waits for
  // its own text.
  if (sender->sent_.empty() || sender->sent_.front().text != text) {
    ++desyncs_;
    eng::Log::Warning("td-sim: message \"{0}\" arrived out of order", text);
    return;
  }
  auto sent = std::move(sender->sent_.front());
  sender->sent_.pop_front();
  // A text can arrive before its entry was sealed; the sender's present board is then the one to
  // compare with.
  SideFingerprint expected = sent.fp ? *sent.fp : SideFingerprint::Of(*sender->mine());
  if (!(SideFingerprint::Of(*receiver.enemy()) == expected)) {
    ++desyncs_;
    eng::Log::Warning("td-sim: after \"{0}\" the copy of {1} differs from its own board", text,
                      sender->gameObject()->name());
  }
}

void SimPvpMatch::Update() {
  if (waitingAlone_) StepAlone();
  SyncRelay();
  // Plain frame time, not scaled by the battle speed. It drives the in-process room's clock and
  // the matchmaking times of a lone device.
  time_ += eng::Time::deltaTime();
  ++steps_;
  // Messages sent from the trigger pass and the board routines since the last frame are sealed
  // before any device acts again.
  for (SimPvpDevice* d : devices_)
    if (d) d->SealSent();
}

void SimPvpMatch::LateUpdate() {
  for (int i = 0; i < 2; ++i)
    if (SimPvpDevice* d = devices_[i]) {
      // Kept as a maximum over the whole run, since the highest turret may be gone by the end. The
      // second device sees the match from the other side, so its own and enemy sides swap places
      // here.
      maxMerge_[0] = std::max(maxMerge_[0], MaxMerge(i == 0 ? d->mine() : d->enemy()));
      maxMerge_[1] = std::max(maxMerge_[1], MaxMerge(i == 0 ? d->enemy() : d->mine()));
    }
  // While a lone device still waits there are no devices at all, and the loop below would take
  // that for a finished match.
  if (finished_ || waitingAlone_) return;
  bool done = true;
  for (SimPvpDevice* d : devices_)
    if (d && !d->ended()) done = false;
  finished_ = done;
}

SimPvpResult SimPvpMatch::Summary() const {
  SimPvpResult r;
  SimPvpDevice* a = devices_[0];
  SimPvpDevice* b = devices_[1];
  // Minus one unless both times are known. In a room since second 2 and with the computer from
  // second 12, this gives 10.
  r.fallbackSeconds = fallbackAt_ >= 0 && roomAt_ >= 0 ? fallbackAt_ - roomAt_ : -1;
  r.rejoined = rejoined_;
  r.rejoinBoardsEqual = rejoinEqual_;
  // Without a first device there are no boards to read, so the rest keeps its defaults.
  if (!a) {
    r.ended = "no-start";
    return r;
  }
  r.result = ResultName(a->result());
  // The computer has no device of its own, so its result is the mirror image of the player's.
  r.opponentResult = b ? ResultName(b->result()) : (a->result() == 1 ? "lose" : a->result() == 2 ? "win" : "none");
  r.winner = a->result() == 1 ? "player" : a->result() == 2 ? "opponent" : "none";
  // A start that failed on either device outranks the rest; after that any result means decided,
  // and 0 means the time ran out.
  r.ended = a->noStart() || (b && b->noStart()) ? "no-start" : a->result() ? "decided" : "time-limit";
  r.desyncs = desyncs_ + unrouted_;
  r.checks = checks_;
  r.messages = a->messagesHandled() + (b ? b->messagesHandled() : 0);
  r.refused = a->handler().refusedCount() + (b ? b->handler().refusedCount() : 0);
  r.droppedMoves = room_ ? static_cast<int>(room_->droppedCount()) : 0;
  r.lives = a->mine()->hp();
  // The opponent's figures come from its own device when there is one, and from the player's copy
  // when the computer plays.
  r.opponentLives = b ? b->mine()->hp() : a->enemy()->hp();
  r.kills = a->mine()->_gameBoard->mKillCount;
  r.opponentKills = b ? b->mine()->_gameBoard->mKillCount : a->enemy()->_gameBoard->mKillCount;
  DeckArray od = b ? b->mine()->turretIndexs() : a->enemy()->turretIndexs();
  // Deck entries count from 0 inside the battle and from 1 on the command line, so the report uses
  // the numbers a user would type.
  for (int i = 0; i < 5; ++i) r.opponentDeck[i] = od[i] + 1;
  r.maxMergeLevel = maxMerge_[0];
  r.opponentMaxMergeLevel = maxMerge_[1];
  r.gameSeconds = a->RunningTime();
  r.steps = steps_;
  return r;
}

// Texts are written without escaping. That works for the bot names, map and table that SimPvpMain
// accepts, so a new free-text option would need escaping before it goes in here.
std::string SimPvpResult::ToJson(const SimPvpOptions& o) const {
  std::ostringstream s;
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.2f", gameSeconds);
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "%.2f", fallbackSeconds);
  s << "{\"mode\":\"pvp\",\"bot\":\"" << o.bot << "\",\"vs\":\"" << o.vs << "\",\"seed\":" << o.seed
    << ",\"opponent_seed\":" << o.opponentSeed << ",\"shared_seed\":" << o.sharedSeed << ",\"map\":\"" << o.map
    << "\",\"table\":\"" << o.table << "\",\"winner\":\"" << winner << "\",\"result\":\"" << result
    << "\",\"opponent_result\":\"" << opponentResult << "\",\"ended\":\"" << ended << "\",\"desyncs\":" << desyncs
    << ",\"checks\":" << checks << ",\"messages\":" << messages << ",\"refused\":" << refused
    << ",\"dropped_moves\":" << droppedMoves << ",\"lives\":" << lives << ",\"opponent_lives\":" << opponentLives
    << ",\"kills\":" << kills << ",\"opponent_kills\":" << opponentKills << ",\"max_merge_level\":" << maxMergeLevel
    << ",\"opponent_max_merge_level\":" << opponentMaxMergeLevel << ",\"opponent_deck\":[" << opponentDeck[0] << ","
    << opponentDeck[1] << "," << opponentDeck[2] << "," << opponentDeck[3] << "," << opponentDeck[4] << "]"
    << ",\"game_seconds\":" << secs << ",\"fallback_seconds\":" << fallback
    << ",\"rejoined\":" << (rejoined ? "true" : "false")
    << ",\"rejoin_boards_equal\":" << (rejoinBoardsEqual ? "true" : "false") << ",\"steps\":" << steps
    << ",\"wall_ms\":" << static_cast<int64_t>(wallMs) << "}";
  return s.str();
}

// Paired figures read as player/opponent throughout.
std::string SimPvpResult::ToText(const SimPvpOptions& o) const {
  std::ostringstream s;
  s << "pvp, bot " << o.bot << " vs " << o.vs << ", seeds " << o.seed << "/" << o.opponentSeed << ": winner " << winner
    << " (" << ended << ")\n"
    << "  lives " << lives << "/" << opponentLives << ", kills " << kills << "/" << opponentKills
    << ", highest merge level " << maxMergeLevel << "/" << opponentMaxMergeLevel << "\n"
    << "  " << messages << " messages, " << checks << " replay checks, " << desyncs << " desyncs, " << refused
    << " refused, " << droppedMoves << " positions lost\n"
    << "  " << gameSeconds << " game seconds in " << steps << " frames, " << static_cast<int64_t>(wallMs) << " ms\n";
  return s.str();
}

// ------------------------------------------------------------------ command line

// The whole usage, on standard output for --help and on the error stream after a mistake.
void PrintSimUsage(std::ostream& out) {
  // The ranges named here are repeated by hand in the checks of SimPvpMain and ReadDeck; change
  // them together.
  out << "usage: td-sim --mode stage|infinity [--stage N] [--seed S] [--shared-seed R]\n"
         "              [--bot greedy|random|idle] [--deck 1,2,3,4,5] [--info-level L]\n"
         "              [--max-seconds T] [--resources DIR] [--json]\n"
         "       td-sim --mode pvp [--bot greedy|random|idle] [--vs ai|greedy|random|idle]\n"
         "              [--seed S] [--opponent-seed S] [--shared-seed R] [--deck 1,2,3,4,5]\n"
         "              [--opponent-deck 1,2,3,4,5] [--info-level L] [--map M] [--table R-V]\n"
         "              [--drop-moves P] [--max-seconds T] [--resources DIR] [--json]\n"
         "              [--relay HOST:PORT (--backend URL | --backend-db FILE)\n"
         "               [--alone | --pause-at T [--pause-for P]]]\n"
         "\n"
         "  --mode          stage (default), infinity or pvp\n"
         "  --stage N       the stage to play, 1..1000 (stage mode)\n"
         "  --seed S        the summon seed of the player's side; stage 1 always plays the seed 9\n"
         "  --shared-seed R the seed of the engine's shared random source\n"
         "  --bot B         the player's bot: greedy (merges a pair as soon as one exists, then summons\n"
         "                  and upgrades), random or idle\n"
         "  --deck K,K,K,K,K  five turret kinds 1..63\n"
         "  --info-level L  the deck's info level, 1..12\n"
         "  --max-seconds T game seconds before the run stops undecided\n"
         "  --resources DIR the game's resource folder\n"
         "  --json          one JSON object instead of the text summary\n"
         "  --help, -h      this text\n"
         "PvP only:\n"
         "  --vs V          ai (the computer opponent, with the match data the game makes for it) or a\n"
         "                  bot kind on a second device over the in-process room\n"
         "  --opponent-seed S, --opponent-deck K,K,K,K,K  the second device's seed and deck\n"
         "  --map M         the PvP map 1..7; --table R-V the monster table (rank 1..20, variant 1..3)\n"
         "  --drop-moves P  the share 0..1 of monster positions the room loses\n"
         "  --relay H:P     both devices through a running td-relay instead of the in-process room,\n"
         "                  signed in to the backend it checks with: --backend URL or --backend-db FILE\n"
         "  --alone         one device alone on the relay: the game's matchmaking waits for an opponent,\n"
         "                  then the computer plays (fallback_seconds: from the room to the computer)\n"
         "  --pause-at T    the second device goes to the background T game seconds into the battle,\n"
         "                  for P seconds (--pause-for, default 3), rejoins its room and takes the\n"
         "                  staying device's snapshot\n";
}

// Looks for the two words side by side before the options are parsed properly. The bound of i + 1
// keeps a final --mode without a value from reading past the arguments.
bool SimPvpRequested(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--mode" && std::string_view(argv[i + 1]) == "pvp") return true;
  return false;
}

namespace {
// A null reason means that help was asked for: standard output and exit code 0. A mistake goes to
// the error stream with code 2, which sets it apart from the 1 of a failed run.
int PvpUsage(const char* why) {
  if (!why) {
    PrintSimUsage(std::cout);
    return 0;
  }
  std::cerr << "td-sim: " << why << "\n";
  PrintSimUsage(std::cerr);
  return 2;
}

// Signs in a fresh simulated player (a random account and secret each run) and returns its ticket.
std::string SimTicket(const std::function<backend::Response(const backend::Request&)>& call) {
  std::random_device rd;
  // Each call gives 24 new hexadecimal digits, so the account and the secret differ from each
  // other and from run to run.
  auto hex = [&rd] {
    std::string out;
    for (int i = 0; i < 24; ++i) out.push_back("0123456789abcdef"[rd() & 15]);
    return out;
  };
  backend::Request r;
  r.api = backend::api::kSignIn;
  r.body = {{"account", "td-sim-" + hex()}, {"secret", hex()}, {"create", true}};
  auto reply = call(r);
  if (!reply.ok()) {
    std::cerr << "td-sim: the backend refused the sign-in: " << reply.message() << "\n";
    return {};
  }
  // An empty text stands for failure, both for a refused sign-in and for a reply that carries no
  // ticket.
  return reply.body.value("ticket", "");
}

// Turns "1,2,3,4,5" into the indices 0 to 4. The same kind may appear twice. When a later entry is
// bad the earlier ones are already written, so the deck must not be used after false.
bool ReadDeck(const std::string& text, DeckArray& deck) {
  auto parts = battletext::Split(text, ',');
  if (parts.size() != 5) return false;
  for (int k = 0; k < 5; ++k) {
    auto n = battletext::ParseInt(parts[k]);
    if (!n || *n < 1 || *n > Def::MAX_TURRET_COUNT) return false;
    deck[k] = *n - 1;
  }
  return true;
}
}  // namespace

// Returns 2 for a mistake in the options, 1 when the run cannot be set up and 0 once it was
// played, whoever won and whatever the number of desyncs.
int SimPvpMain(int argc, char** argv) {
  SimPvpOptions o;
  bool json = false;
  std::string resources, backendUrl, backendDb;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i past the value, so the loop does not read it as an option. At the end of the
    // arguments it gives an empty text.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--json") {
      json = true;
    } else if (a == "--mode") {
      // The value is skipped here because SimPvpRequested has already looked at it.
      value();
    } else if (a == "--bot") {
      o.bot = value();
      if (!SimBot::IsKnown(o.bot)) return PvpUsage("--bot is greedy, random or idle");
    } else if (a == "--vs") {
      o.vs = value();
      if (o.vs != "ai" && !SimBot::IsKnown(o.vs)) return PvpUsage("--vs is ai, greedy, random or idle");
    } else if (a == "--seed" || a == "--opponent-seed") {
      auto n = battletext::ParseInt(value());
      if (!n) return PvpUsage("a seed is a 32-bit integer");
      (a == "--seed" ? o.seed : o.opponentSeed) = *n;
    } else if (a == "--shared-seed") {
      auto n = battletext::ParseInt(value());
      if (!n) return PvpUsage("--shared-seed is a 32-bit integer");
      // A negative number is accepted and wraps: -1 becomes 4294967295.
      o.sharedSeed = static_cast<uint32_t>(*n);
    } else if (a == "--deck" || a == "--opponent-deck") {
      if (!ReadDeck(value(), a == "--deck" ? o.deck : o.opponentDeck))
        return PvpUsage("a deck names five turret kinds 1..63");
    } else if (a == "--info-level") {
      auto n = battletext::ParseInt(value());
      if (!n || *n < 1 || *n > 12) return PvpUsage("--info-level is 1..12");
      o.infoLevel = *n;
    } else if (a == "--map") {
      o.map = value();
    } else if (a == "--table") {
      o.table = value();
    } else if (a == "--drop-moves") {
      auto p = battletext::ParseFloat(value());
      if (!p || *p < 0 || *p > 1) return PvpUsage("--drop-moves is a share 0..1");
      o.dropMoves = *p;
    } else if (a == "--max-seconds") {
      auto n = battletext::ParseInt(value());
      if (!n || *n < 1) return PvpUsage("--max-seconds is a positive number of game seconds");
      o.maxGameSeconds = *n;
    } else if (a == "--resources") {
      resources = value();
    } else if (a == "--relay") {
      std::string v = value();
      // Split at the last colon, so the host part may contain colons itself. A colon in first
      // place would leave the host empty and is refused.
      auto colon = v.rfind(':');
      auto port = colon == std::string::npos ? std::nullopt : battletext::ParseInt(v.substr(colon + 1));
      if (!port || *port < 1 || *port > 65535 || colon == 0) return PvpUsage("--relay is HOST:PORT");
      o.relayHost = v.substr(0, colon);
      o.relayPort = static_cast<uint16_t>(*port);
    } else if (a == "--alone") {
      o.alone = true;
    } else if (a == "--pause-at" || a == "--pause-for") {
      auto t = battletext::ParseFloat(value());
      if (!t || *t <= 0 || *t > 3600) return PvpUsage("--pause-at and --pause-for are game seconds 0..3600");
      (a == "--pause-at" ? o.pauseAt : o.pauseFor) = *t;
    } else if (a == "--backend") {
      backendUrl = value();
    } else if (a == "--backend-db") {
      backendDb = value();
    } else if (a == "--help" || a == "-h") {
      return PvpUsage(nullptr);
    } else {
      return PvpUsage(("unknown argument " + a).c_str());
    }
  }
  // Names pick resources: only the game's own PvP maps and tables.
  auto mapNo = battletext::ParseInt(o.map);
  // Turning the number back into text and comparing refuses other spellings such as "03", which
  // would pass the range but name a different resource.
  if (!mapNo || *mapNo < 1 || *mapNo > 7 || std::to_string(*mapNo) != o.map) return PvpUsage("--map is 1..7");
  auto dash = o.table.find('-');
  auto rank = battletext::ParseInt(o.table.substr(0, dash == std::string::npos ? 0 : dash));
  // For "12-3" the dash is at 2 and the size is 4, so exactly one character follows the dash.
  // Without a dash the first test stops the rest from indexing the text.
  if (dash == std::string::npos || !rank || *rank < 1 || *rank > 20 || o.table.size() != dash + 2 ||
      o.table[dash + 1] < '1' || o.table[dash + 1] > '3')
    return PvpUsage("--table is <rank 1..20>-<1..3>");

  if ((o.alone || o.pauseAt > 0) && !o.relayPort) return PvpUsage("--alone and --pause-at need --relay");
  if (o.alone && o.pauseAt > 0) return PvpUsage("--alone has no second device to pause");
  if (o.relayPort) {
    if (o.vs == "ai" && !o.alone) return PvpUsage("--relay needs a second device (--vs greedy|random|idle)");
    // Equal emptiness means that neither or both were given, and exactly one is needed.
    if (backendUrl.empty() == backendDb.empty()) return PvpUsage("--relay needs --backend URL or --backend-db FILE");
    std::function<backend::Response(const backend::Request&)> call;
    std::shared_ptr<backend::BackendHttpClient> http;
    std::shared_ptr<backend::Backend> local;
    if (!backendUrl.empty()) {
      http = std::make_shared<backend::BackendHttpClient>(backendUrl);
      call = [http](const backend::Request& r) { return http->Call(r); };
    } else {
      // Opening the database can throw; the reason is printed and the run ends before the engine
      // starts.
      try {
        backend::BackendConfig bc;
        bc.dataDir = std::filesystem::path(TD_DEFAULT_RESOURCES) / "TitleData";
        local = std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>(backendDb),
                                                   std::make_shared<backend::SystemClock>(), bc);
      } catch (const std::exception& e) {
        std::cerr << "td-sim: " << e.what() << "\n";
        return 1;
      }
      call = [local](const backend::Request& r) { return local->Handle(r); };
    }
    for (auto& t : o.tickets) {
      t = SimTicket(call);
      if (t.empty()) return 1;
    }
  }
  // The match client keeps its room name in the preferences: a simulated match keeps them in a
  // folder of its own, never in a real player's.
  std::string scratch = (std::filesystem::temp_directory_path() / "td-sim-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer.
  if (!::mkdtemp(scratch.data())) {
    std::cerr << "td-sim: no temporary folder for the simulated devices' preferences\n";
    return 1;
  }
  // Declared before the engine starts, so the folder goes on every return from here on. The error
  // code form of remove_all keeps a failed delete from throwing out of the destructor.
  struct RemoveAfter {
    std::string dir;
    ~RemoveAfter() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } removeScratch{scratch};
  if (!StartSimEngine(o.sharedSeed, resources, scratch)) return 1;
  eng::Engine& engine = eng::Engine::Get();
  const eng::EngineConfig& cfg = engine.config();
  auto* root = eng::GameObject::Create("PvpMatch");
  auto* match = root->AddComponent<SimPvpMatch>();
  if (!match->Setup(o)) {
    engine.Shutdown();
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  // A backstop for a match that never finishes by itself. With 600 seconds at 60 frames a second
  // it allows 630 * 60 * 2 = 75600 frames; the extra 30 seconds and the doubling leave room for
  // the handshake, holds and the end wait.
  int64_t maxFrames = static_cast<int64_t>((o.maxGameSeconds + 30) * cfg.frameRate * 2);
  engine.RunUntil([&] { return match->finished(); }, maxFrames);
  // Read before Shutdown, because the summary looks into the devices' live boards. The wall time
  // covers the frames but not the setup.
  SimPvpResult r = match->Summary();
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (json)
    std::cout << r.ToJson(o) << "\n";
  else
    std::cout << r.ToText(o);
  engine.Shutdown();
  return 0;
}
