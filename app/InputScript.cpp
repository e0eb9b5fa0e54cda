/*
 * Turns a text script into a list of steps and plays them from Update, finishing at most one step
 * a frame. Start reads and parses the whole file before it creates the object, so a bad script
 * leaves no object behind. The object survives scene changes. A step whose target is not ready is
 * tried again on the next frame with no time limit, so a target that never shows holds the script
 * there.
 */
#include "app/InputScript.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/ScenePath.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"

namespace {

constexpr size_t kMaxScriptBytes = 64 * 1024;

using ScenePath::Find;
using ScenePath::Press;
using ScenePath::Shown;

}  // namespace

void InputScript::Declare(eng::CommandLine& cl) {
  cl.Value("input-script", "FILE", "play the steps of FILE as a player would (for headless test runs)");
}

bool InputScript::Parse(const std::string& text, std::vector<Step>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Skipped lines count too, so the number in a message matches the one an editor shows.
    ++n;
    // The file is read in binary, so a Windows line end leaves a '\r' that would otherwise end up
    // in the typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    Step s;
    s.line = n;
    std::string extra;
    if (verb == "quit") {
      s.kind = Kind::Quit;
      if (words >> extra) {
        error = "line " + std::to_string(n) + ": quit takes nothing after it";
        return false;
      }
    } else if (verb == "press" || verb == "wait") {
      s.kind = verb == "press" ? Kind::Press : Kind::Wait;
      if (!(words >> s.path) || (words >> extra)) {
        error = "line " + std::to_string(n) + ": " + verb + " takes one path";
        return false;
      }
    } else if (verb == "type") {
      s.kind = Kind::Type;
      if (!(words >> s.path)) {
        error = "line " + std::to_string(n) + ": type takes a path and a text";
        return false;
      }
      // The rest of the line is the text, inner spaces kept: "type UI/Name Ann Lee" gives "Ann
      // Lee". With nothing after the path the text stays empty.
      std::getline(words >> std::ws, s.text);
    } else if (verb == "repeat") {
      s.kind = Kind::Repeat;
      std::string until;
      // For "repeat A until B" path is A and text is B. Words split at white space, so no path in
      // a script can hold a space.
      if (!(words >> s.path >> until >> s.text) || until != "until" || (words >> extra)) {
        error = "line " + std::to_string(n) + ": repeat takes PATH until PATH";
        return false;
      }
    } else {
      error = "line " + std::to_string(n) + ": unknown step '" + verb + "'";
      return false;
    }
    out.push_back(std::move(s));
  }
  return true;
}

bool InputScript::Start(const eng::CommandLine& cl, std::string& error) {
  auto file = cl.Get("input-script");
  if (!file) return true;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    error = "--input-script: cannot read '" + *file + "'";
    return false;
  }
  // One byte more than the limit is asked for, so a file of exactly 65536 bytes is accepted and a
  // longer one is noticed without reading all of it.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = "--input-script: '" + *file + "' is longer than 64 KiB";
    return false;
  }
  std::vector<Step> steps;
  if (!Parse(text, steps, error)) {
    error = "--input-script " + *file + ", " + error;
    return false;
  }
  auto* go = eng::GameObject::Create("InputScript");
  eng::DontDestroyOnLoad(go);
  go->AddComponent<InputScript>()->steps = std::move(steps);
  return true;
}

// Call only while a step is current, since it reads steps[step_] for the log. Clearing the timer
// gives a following repeat its full half second.
void InputScript::Next() {
  eng::Log::Info("input script: line {0} done", steps[step_].line);
  ++step_;
  repeatT_ = 0;
}

void InputScript::Update() {
  // A player's pace: a headless frame would otherwise take no real time at all.
  using Clock = std::chrono::steady_clock;
  double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  double frame = eng::Time::unscaledDeltaTime();
  // Sleeps off the part of the frame that real time has not covered: for a 0.02 s frame with 0.005
  // s gone it waits 0.015 s. lastFrame_ starts at -1, so the first call does not wait.
  if (lastFrame_ >= 0 && now - lastFrame_ < frame)
    std::this_thread::sleep_for(std::chrono::duration<double>(frame - (now - lastFrame_)));
  // The clock is read again because the sleep moved it; keeping the earlier value would count this
  // wait towards the next frame.
  lastFrame_ = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();

  // After the last step the object stays and goes on pacing the frames.
  if (step_ >= steps.size()) return;
  const Step& s = steps[step_];
  switch (s.kind) {
    case Kind::Press:
      if (Press(s.path)) Next();
      return;
    case Kind::Wait:
      if (Shown(s.path)) Next();
      return;
    case Kind::Type: {
      eng::GameObject* go = Find(s.path);
      auto* f = go && go->activeInHierarchy() ? go->GetComponent<eng::InputField>() : nullptr;
      if (!f) return;
      f->set_text(s.text);
      Next();
      return;
    }
    case Kind::Repeat:
      // The end is tested before the press, so nothing is pressed when the awaited object is
      // already shown. The first press comes half a second after the step begins, and a press that
      // fails is simply tried again half a second later.
      if (Shown(s.text)) {
        Next();
        return;
      }
      repeatT_ += eng::Time::unscaledDeltaTime();
      if (repeatT_ >= 0.5f) {
        repeatT_ = 0;
        Press(s.path);
      }
      return;
    case Kind::Quit:
      // Moving on first keeps a further Update from asking to quit again.
      Next();
      eng::Engine::Get().Quit(0);
      return;
  }
}
