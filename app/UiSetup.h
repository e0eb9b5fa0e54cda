#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The window's side of start-up: layouts and their scene loader, the device language
// (--lang) and the screenshot of a chosen frame (--screenshot FILE with --frames N).
class UiSetup {
 public:
  static void Declare(eng::CommandLine& cl);
  // Before the game's own start-up: registers the layouts' components and the scene loader.
  static bool Start(const eng::CommandLine& cl, std::string& error);
  // After the game's start-up: applies --lang to the game's language.
  static void AfterGameStart(const eng::CommandLine& cl);
  // After the run: writes the screenshot; false with a message when there is none.
  static bool Finish(std::string& error);
};
