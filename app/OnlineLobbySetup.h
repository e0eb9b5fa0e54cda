#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The start-up of the lobby's online parts: the reward server's address (or the in-game backend's own reward
// door on loopback), the network-reachability stand-in and its notices, the backend watchdog that starts
// once the player is signed in and in the lobby, and the main screen's box opener for the PvP box slots.
class OnlineLobbySetup {
 public:
  static void Declare(eng::CommandLine& cl);
  static void RegisterLayouts();
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
