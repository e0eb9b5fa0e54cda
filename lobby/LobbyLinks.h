#pragma once
#include <functional>
#include <string>

// What the lobby asks of services that live outside its libraries, as plain functions that the game's
// start-up binds. An unbound entry gives a safe default and a log line.
struct LobbyLinks {
  // The message switch: numbered requests to the platform side (21 sign out, 25/26 the platform's
  // achievement and leaderboard screens, 13/14 their unsigned variants, 52 a rewarded video).
  std::function<void(int code)> receive;
  // Whether the device can reach the network; the sign-in shows its notice while this is false.
  std::function<bool()> reachable;
  // The purchase service's start after the backend login.
  std::function<void()> initStore;
  // The store page of a package (the game's own for its update notice).
  std::function<void(const std::string& package)> openStorePage;

  static LobbyLinks& Get();
  // Sends a numbered request through the switch (logs when nothing is bound).
  static void Receive(int code);
  static bool Reachable();
  // Unbinds everything (tests).
  static void Reset();
};
