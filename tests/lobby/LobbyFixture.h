#pragma once
// The game started headless the way td starts it (its command line, its start-up code, the first scene
// "Preload") on a fresh data folder, with the in-process backend behind a switch that can make one kind of
// call fail, refuse or never answer. Tests drive the real scenes by object path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "server/backend/Clock.h"

namespace lobbytest {

// What the backend switch does to a call (by api name, or by cloud function name).
// LostAnswer: the call reaches the backend, which does its work, but the answer is lost on the way back.
enum class Fault { None, Transport, Refuse, Banned, NeverAnswer, Edit, LostAnswer };

// Unix seconds of a UTC date and time, for the backend's clock.
inline int64_t Utc(int y, unsigned m, unsigned d, int hour, int minute = 0, int second = 0) {
  using namespace std::chrono;
  return (sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute} + seconds{second})
      .time_since_epoch()
      .count();
}

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game with these extra options; false when the start-up refused them.
  bool StartGame(const std::vector<std::string>& args = {});
  // Shuts the game down keeping the data folder, so a second start is a returning player.
  void StopGame();

  std::string ActiveScene() const;
  bool RunUntilScene(const std::string& name, int maxFrames = 600);
  bool RunUntil(const std::function<bool()>& cond, int maxFrames = 600);
  void RunFrames(int n);
  eng::GameObject* Find(const std::string& path) const;
  bool Active(const std::string& path) const;
  // Presses a Button_Script or an engine Button the way a click does.
  bool Press(const std::string& path);
  std::string TextOf(const std::string& path) const;
  void Type(const std::string& path, const std::string& text);
  bool PopupShown(const std::string& name) const;

  // Runs from the first scene to the sign-in scene, past the first-run scenes.
  bool ReachLogin();
  // Signs in from the sign-in tab with this nickname (when asked for one) and runs to "Main" or the
  // first battle.
  bool SignInAs(const std::string& nickname);

  // The backend switch.
  void SetFault(const std::string& call, Fault fault, std::function<void(nlohmann::json&)> edit = nullptr);
  void ClearFaults();
  int CallsTo(const std::string& call) const;

  std::filesystem::path dataDir_;
  // When set before StartGame, the backend keeps this clock instead of the system's, so a test can move
  // the server's day between two runs of the game.
  std::shared_ptr<backend::ManualClock> clock_;
  // Stored flags the next StartGame finds, as if an earlier run had left them.
  std::map<std::string, int> presetPrefs_;
};

}  // namespace lobbytest
