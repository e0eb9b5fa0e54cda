#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// PvP between two players: the relay the match client talks to (`--relay HOST:PORT`, by default one on
// this machine), the match facade and its snapshot streamer, and the message switch that the battle's
// advert requests go through.
class MatchSetup {
 public:
  static void Declare(eng::CommandLine& cl);
  static bool Start(const eng::CommandLine& cl, std::string& error);
};
