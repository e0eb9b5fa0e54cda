#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The game's own start-up, written out in one place: which options it reads and in which order its
// long-lived parts are made ready once the engine runs.
class GameSetup {
 public:
  static void Declare(eng::CommandLine& cl);
  // Call after the engine has started. Returns false with a message for the player in `error`.
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
