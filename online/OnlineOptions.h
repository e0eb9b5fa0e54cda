#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The game's online options: `--backend URL` points the game at a backend server (td-server); without it
// the backend runs inside the game on the data folder's "backend.db".
class OnlineOptions {
 public:
  static void Declare(eng::CommandLine& cl);
  // Call after the engine has started (the data folder is known). Returns false with a message for the
  // player in `error` when an option is unusable.
  static bool Apply(const eng::CommandLine& cl, std::string& error);
};
