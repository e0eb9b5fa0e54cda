#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace eng {
class CommandLine;
}

// A scripted player for headless runs (--input-script FILE): it presses the buttons and fills the
// fields a player would, one step after the other, each as soon as its target is on screen. Paths
// start at a root object of the active scene ("UI/Main/BottomBar/ButtonBattle"). One step a line:
//   press PATH            press the button once it is shown and can be pressed
//   type PATH TEXT        put TEXT into the input field
//   wait PATH             wait until the object is shown
//   repeat PATH until P2  press PATH every half second (when it can be pressed) until P2 is shown
//   quit                  end the run
// Empty lines and lines starting with "#" are skipped. While a script runs, each frame lasts at least
// one frame of real time, so a headless run keeps a player's pace against a relay and a peer.
class InputScript : public eng::Component {
  ENG_COMPONENT(InputScript)

 public:
  enum class Kind { Press, Type, Wait, Repeat, Quit };
  struct Step {
    Kind kind = Kind::Press;
    std::string path, text;  // text: the typed text, or the path that ends a repeat
    int line = 0;
  };

  static void Declare(eng::CommandLine& cl);
  // Reads the script named by --input-script and starts it; false with a message for a bad script.
  static bool Start(const eng::CommandLine& cl, std::string& error);
  // The steps of a script text, or an error naming the line.
  static bool Parse(const std::string& text, std::vector<Step>& steps, std::string& error);

  void Update() override;
  size_t stepIndex() const { return step_; }

  std::vector<Step> steps;

 private:
  void Next();
  size_t step_ = 0;
  float repeatT_ = 0;
  double lastFrame_ = -1;
};
