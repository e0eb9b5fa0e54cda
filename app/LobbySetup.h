#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The lobby's part of the game's start-up: its layouts, the managers kept across scenes, and what the
// lobby asks of the platform side.
class LobbySetup {
 public:
  static void RegisterLayouts();
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
