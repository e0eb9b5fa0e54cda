#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/pvp/PvpMessage.h"

class Board;
class Player;

// The receiving end of the PvP game messages: the battle controller hands it every text it
// drains from the received queue, and it replays the opponent's actions on the opponent's side
// (summons, merges and SP upgrades with that side's own seeded generator), takes the kills,
// leaks and monster positions, and runs the ready handshake and the boss-time questions.
//
// The opponent is outside input: a message is applied only when it reads cleanly and fits the
// board as it stands (tiles in the grid, turrets that can merge, a slot below level 10, a
// monster of the schedule); otherwise it is dropped with a log line and nothing changes, and
// in particular no draw is taken from the side's generator.
class PvpMessageHandler {
 public:
  // What the handler needs of the controller and the HUD. Unset hooks do nothing.
  struct Hooks {
    std::function<void(int)> ResultPvp;                  // 1 win, 2 loss; refused after the first
    std::function<void(int)> ShowEnemyEmoticon;          // the opponent's bubble
    std::function<void(int)> SetEnemyActiveLife;         // the opponent's life display
    std::function<void(const std::string&, bool)> Send;  // a game message to the opponent (event 2)
    std::function<float()> NetworkTime;                  // the match client's shared clock
    std::function<void()> OnReady;                       // the opponent's 88 arrived
    std::function<void()> OnRejoinComplete;              // the opponent's 87 arrived
    std::function<void()> StopBattle;                    // both sides stop, the battle is over
  };

  Hooks hooks;
  Player* myPlayer = nullptr;
  Player* enemyPlayer = nullptr;
  Board* enemyBoard = nullptr;

  // Monster indices of the opponent's board reported killed or leaked, waiting for removal.
  std::vector<int> mListPvpMonster;
  // The start time of the ready handshake; -1 until set.
  float mPhotonTime = -1;
  bool IsCheckReady = false;
  bool CheckPvpEnd = false;
  int Pvp_Estimation = 0;

  // Handles one received text; true when it was applied (a known message that read cleanly).
  bool recvPvpData(std::string_view data);
  // The opponent lost lives through a leak on its board.
  void pvpEnemyDamage(int attack);
  // Stops the battle and asks the opponent the boss-time question (1) or the fail question (2).
  void RequestPvp(int state);
  // The ready phase's send: the start time (taken at the first send) as message 88.
  void SendReady();
  // The check routine's removal pass: each listed monster present on the opponent's board is
  // removed and destroyed; the entry that moves into a freed place waits for the next pass.
  void RemoveReportedMonsters();

  // Messages refused since the start (for the summaries and the tests).
  int refusedCount() const { return refused_; }

 private:
  bool Refuse(const PvpMessage& m, std::string_view why);
  bool ApplyMerge(const PvpMessage& m);
  bool ReportMonster(int mob, std::string_view what);
  float OwnBossTime() const;
  float OwnEndTime() const;
  void Send(const std::string& text, bool reliable);

  // The question this side asked (72 or 73) and has no answer to yet; 0 for none.
  int pendingQuestion_ = 0;
  int refused_ = 0;
};
