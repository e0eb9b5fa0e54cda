#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The battle and start-up flow's part of the game's start-up: its layout types, the advert
// stand-in's mode (--ads on|off|fail), and the links the battle and the loading scene use of
// the online services.
class FlowSetup {
 public:
  static void Declare(eng::CommandLine& cl);
  // Call after the engine, the UI and the game's services have started.
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
