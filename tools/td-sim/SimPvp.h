#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "battle/pvp/PvpMessageHandler.h"
#include "core/GameManager.h"
#include "engine/object/Component.h"

class AiSystem;
class SimBot;
class SimPvpMatch;
namespace VZ {
class MatchLoopback;
class PhotonClient;
class PhotonManager;
}  // namespace VZ

// What a headless PvP match is asked to play.
struct SimPvpOptions {
  std::string bot = "greedy";  // the player's bot
  std::string vs = "ai";       // "ai" (the computer opponent) or a bot kind on a second device
  int32_t seed = 11;           // the player's summon seed
  int32_t opponentSeed = 22;   // the opponent's
  uint32_t sharedSeed = 1;     // the engine's shared random source
  DeckArray deck{0, 1, 2, 3, 4};
  DeckArray opponentDeck{0, 1, 2, 3, 4};
  int infoLevel = 1;
  std::string map = "1";  // the host's map and monster table
  std::string table = "1-1";
  double maxGameSeconds = 1200;  // a match that runs longer ends undecided
  double dropMoves = 0;          // the share of monster positions (77) the room loses
  // Both devices through a running relay instead of the in-process room, each with its own
  // backend session ticket.
  std::string relayHost;
  uint16_t relayPort = 0;
  std::string tickets[2];
  // One device alone on the relay: the game's own matchmaking runs until it gives up and the
  // computer opponent plays.
  bool alone = false;
  // The second device goes to the background this many game seconds into the battle (0: never),
  // stays away for pauseFor seconds and rejoins; the staying device pushes it the snapshot.
  double pauseAt = 0, pauseFor = 3;
};

struct SimPvpResult {
  std::string winner = "none";                           // "player", "opponent" or "none"
  std::string result = "none", opponentResult = "none";  // "win", "lose" or "none", each device's own
  std::string ended;                                     // "decided", "time-limit" or "no-start"
  int desyncs = 0, checks = 0, messages = 0, refused = 0, droppedMoves = 0;
  int lives = 0, opponentLives = 0, kills = 0, opponentKills = 0;
  int maxMergeLevel = 0, opponentMaxMergeLevel = 0;
  DeckArray opponentDeck{};  // the opponent's turret kinds (1..63) as its side plays them
  double gameSeconds = 0;
  double fallbackSeconds = -1;  // alone: game seconds from the room's creation to the computer
  bool rejoined = false, rejoinBoardsEqual = false;
  int64_t steps = 0;
  double wallMs = 0;
  std::string ToJson(const SimPvpOptions& o) const;
  std::string ToText(const SimPvpOptions& o) const;
};

// What the replay check compares: the turrets of a side (tile, deck slot, kind, merge level),
// its deck and SP levels and the number of draws taken from its generator.
struct SideFingerprint {
  std::vector<std::tuple<int, int, int, int, int>> turrets;
  DeckArray deck{}, spLevels{};
  int draws = 0;
  bool operator==(const SideFingerprint&) const = default;
  static SideFingerprint Of(const Player& side);
};

// One simulated device of a PvP match: its own side (player index 0) played by a bot through the
// calls the HUD makes, and its copy of the opponent's side (index 1) replayed from the received
// game messages, or played by the computer opponent. It runs the ready handshake, the fixed step
// at 1.5 times speed, the once-a-frame drain of the received queue and the end checks as the
// battle controller does.
class SimPvpDevice : public eng::Component, public BattleHost {
  ENG_COMPONENT(SimPvpDevice)

 public:
  SimPvpDevice() = default;
  SimPvpDevice(const SimPvpDevice& o);
  ~SimPvpDevice() override;

  struct Setup {
    std::string name, opponentName;
    int32_t seed = 0, opponentSeed = 0;
    DeckArray deck{}, opponentDeck{};
    int infoLevel = 1;
    DeckArray opponentInfo{1, 1, 1, 1, 1};
    std::string bot;
    bool ai = false;  // the opponent's side is the computer's
  };
  bool Build(SimPvpMatch* match, const Setup& s, const std::string& map, const std::string& table);
  void Connect(std::shared_ptr<VZ::MatchLoopback> room, int seat);
  void Connect(std::shared_ptr<VZ::PhotonClient> client);
  // Sends this device to the background at the given game second of its battle, for `away` seconds.
  void PlanPause(double at, double away) {
    pauseAt_ = at;
    pauseFor_ = away;
  }
  bool rejoining() const { return rejoin_ != Rejoin::None && rejoin_ != Rejoin::Done; }
  // Back in the foreground, reconnecting and waiting for the snapshot: the relay's handshake and
  // the snapshot's pieces run in real time.
  bool reconnecting() const { return rejoin_ == Rejoin::Joining || rejoin_ == Rejoin::Waiting; }

  Player* mine() const { return mine_.player; }
  Player* enemy() const { return enemy_.player; }
  PvpMessageHandler& handler() { return handler_; }
  VZ::PhotonManager* photon() const { return photon_; }
  int result() const { return result_; }
  bool ended() const { return ended_; }
  bool started() const { return started_; }
  bool noStart() const { return noStart_; }
  int messagesHandled() const { return handled_; }

  // The own side's actions as the HUD makes them (summon, SP upgrade, a drag from one tile onto
  // another), each with its game message; true when it happened.
  bool ButtonCreateTurret();
  bool ButtonSpUpgrade(int slot);
  bool DragTurret(TileIndex from, TileIndex to);

  // Whether a message that reached the match's own host came from this device's own board.
  bool OwnsMessage(const PvpMessage& m) const;
  // Fills the fingerprint of every logged message that has none yet with the own side as it is.
  void SealSent();

  // BattleHost
  int GameMode() const override { return BattleMode::Pvp; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override;
  bool IsMatching() const override;
  bool IsPvpConnect() const override { return IsMatching(); }
  void SendPvpMessage(const std::string& text, bool reliable) override;
  float RunningTime() const override { return runningTime_; }

  void FixedUpdate() override;
  void Update() override;

 private:
  friend class SimPvpMatch;
  struct Sent {
    std::string text;
    std::optional<SideFingerprint> fp;
  };
  // The rejoin, as the game's two devices run it: the returning one leaves (the app paused), joins
  // its room again by name and asks for the battle (event 9); the staying one freezes both sides,
  // pushes the count and the snapshot (event 10, 0.1 s apart) and plays on when the returning one
  // reports that it has rebuilt the battle from it.
  enum class Rejoin { None, Away, Joining, Waiting, Done };
  void BindHandler();
  void StepRejoin(float frame);
  void OnSeatControl(uint8_t code, const std::string& data);
  void RestoreFromSnapshot(const std::string& text);
  void OnBotAction(int action, int slot);
  void Drain();
  void ReadyPhase(float frame);
  void EndChecks(float frame);

  SimPvpMatch* match_ = nullptr;
  Setup setup_;
  BattlePrefabs::Side mine_, enemy_;
  VZ::PhotonManager* photon_ = nullptr;
  std::deque<std::string> queue_;
  PvpMessageHandler handler_;
  std::shared_ptr<SimBot> bot_;
  AiSystem* ai_ = nullptr;
  std::deque<Sent> sent_;
  float readyT_ = 0, readyD_ = 0, endWait_ = -1, runningTime_ = 0;
  bool started_ = false, ended_ = false, noStart_ = false, stopped_ = false;
  int result_ = 0, pendingResult_ = 0, handled_ = 0;
  std::shared_ptr<VZ::PhotonClient> client_;
  double pauseAt_ = 0, pauseFor_ = 0;
  float awayT_ = 0;
  Rejoin rejoin_ = Rejoin::None;
  std::string roomName_;
  int snapshotCount_ = -1;
  std::chrono::steady_clock::time_point rejoinSince_;
  std::chrono::steady_clock::time_point holdSince_;  // when the hold for a returning opponent began
  // The staying device's push: texts of event 10 still to send, and the time to the next.
  std::deque<std::string> push_;
  float pushT_ = 0, holdT_ = 0;
  bool holding_ = false;  // frozen for a rejoin of the opponent
};

// A whole headless PvP match: the player's device against the computer opponent, or two devices
// in one process joined by the in-process room. It is the battle host of everything that runs
// outside one device's own steps (the trigger pass, board routines, the computer opponent) and
// hands each game message to the device whose board sent it.
class SimPvpMatch : public eng::Component, public BattleHost {
  ENG_COMPONENT(SimPvpMatch)

 public:
  SimPvpMatch() = default;
  SimPvpMatch(const SimPvpMatch& o);
  ~SimPvpMatch() override;

  bool Setup(const SimPvpOptions& o);
  bool finished() const { return finished_; }
  SimPvpResult Summary() const;
  SimPvpDevice* device(int i) const { return devices_[i]; }
  std::shared_ptr<VZ::MatchLoopback> room() const { return room_; }

  // Called by a device after it applied a message of the other (the replay check).
  void CheckReplay(SimPvpDevice& receiver, const std::string& text);
  int desyncs() const { return desyncs_; }
  int checks() const { return checks_; }
  // How many messages of each code arrived, over both devices (all produced by the game's code).
  const std::map<int, int>& arrivedByCode() const { return arrived_; }

  const eng::GameObject* Prefab(int index);
  // The PvP maps' names, as the game manager reads them.
  const std::array<std::string, 7>& Maps();

  // BattleHost
  int GameMode() const override { return BattleMode::Pvp; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override { return Prefab(index); }
  bool IsMatching() const override;
  bool IsPvpConnect() const override { return IsMatching(); }
  void SendPvpMessage(const std::string& text, bool reliable) override;
  float RunningTime() const override;

  void Update() override;
  void LateUpdate() override;

 private:
  std::optional<PvpMatchData> ComputerMatchData(const SimPvpOptions& o);
  friend class SimPvpDevice;
  SimPvpOptions opts_;
  BattlePrefabs prefabs_;
  TurretPrefabs turretPrefabs_;
  eng::GameObject* templates_ = nullptr;
  std::array<SimPvpDevice*, 2> devices_{};
  std::shared_ptr<VZ::MatchLoopback> room_;
  std::shared_ptr<VZ::PhotonClient> clients_[2];
  bool ConnectRelay();
  bool ConnectAlone();
  bool BuildDevices(bool ai, const std::optional<PvpMatchData>& computer);
  // Alone on the relay: waits for the game's matchmaking to give up, then builds the device.
  void StepAlone();
  // Called by the returning device once it has rebuilt its battle from the snapshot.
  void OnRejoined(SimPvpDevice& back);
  // True while the other device of `d` reconnects to the relay.
  bool OtherReconnecting(const SimPvpDevice* d) const;
  std::shared_ptr<VZ::PhotonClient> aloneClient_;
  bool waitingAlone_ = false;
  float roomAt_ = -1, fallbackAt_ = -1;
  std::chrono::steady_clock::time_point aloneSince_;
  bool rejoined_ = false, rejoinEqual_ = false;
  size_t lost_[2] = {0, 0};  // events of each device the other never heard (it was away)
  // Lets every event sent so far reach the other device, as the in-process room does by the next frame.
  void SyncRelay();
  bool finished_ = false;
  int desyncs_ = 0, checks_ = 0, unrouted_ = 0;
  std::map<int, int> arrived_;
  int maxMerge_[2] = {0, 0};
  float time_ = 0;
  int64_t steps_ = 0;
  uint64_t dropState_ = 0x9e3779b97f4a7c15ull;
};

// td-sim's PvP mode: parses its own arguments and runs one match.
// The usage of every mode and flag.
void PrintSimUsage(std::ostream& out);
bool SimPvpRequested(int argc, char** argv);
int SimPvpMain(int argc, char** argv);
