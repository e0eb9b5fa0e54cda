#pragma once
#include <functional>
#include <string>

// What the battle controller uses of the match client and the backend snapshot, as plain
// functions: the battle library is built below the online one, so the game's start-up binds
// these to VZ::PhotonManager and PlayfabData. Unbound entries do nothing (no match, score 0).
struct GameLinks {
  struct PvpLink {
    std::function<void(const std::string& text, bool reliable)> send;  // a game message (event 2)
    std::function<float()> networkTime;                                // the match's shared clock
    std::function<void()> leaveRoom;
    std::function<void()> disconnect;  // the app went to the background during a match
    std::function<bool()> isConnect;
  };
  struct BackendLink {
    // PlayfabData.GetMyScore(board): the player's own score on a backend leaderboard.
    std::function<int(const std::string& board)> myScore;
  };
  struct SwitchLink {
    std::function<void(int code)> receive;  // Adapter.receive(code): the message switch
  };
  static SwitchLink& Switch() {
    static SwitchLink l;
    return l;
  }
  static PvpLink& Pvp() {
    static PvpLink l;
    return l;
  }
  static BackendLink& Backend() {
    static BackendLink l;
    return l;
  }
};
