#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The start-up scene's part of the game's start-up: the cross-promotion catalogue's server
// (--more-server URL), the shop's language, cross-promotion, consent and advert services the boot
// routing asks, and the match client's rejoin the loading scene starts.
class BootSetup {
 public:
  static void Declare(eng::CommandLine& cl);
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
