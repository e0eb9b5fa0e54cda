#pragma once
// The whole game flow headless: the shipped resources and layouts, a fresh data folder, the
// profile and game state made as the game's start-up makes them, and fake online services that
// record what the battle posts. Tests drive the real scenes by object path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/object/GameObject.h"

namespace flowtest {

struct Posted {
  std::string func;
  std::vector<std::string> args;
};

class FlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Loads a scene by name and runs frames until it is the active one.
  bool LoadScene(const std::string& name, int maxFrames = 30);
  bool RunUntilScene(const std::string& name, int maxFrames);
  std::string ActiveScene() const;
  // The object at "Root/Child/..." in the active scene (the first part names a root).
  eng::GameObject* Find(const std::string& path) const;
  // Presses a button the way a click does.
  bool Press(const std::string& path);
  // A popup by its name, once opened (under "UI/UIPopup").
  eng::GameObject* Popup(const std::string& name) const;
  bool PopupShown(const std::string& name) const;
  // Starts a stage battle through the loading scene and runs until its side plays.
  Game* StartStage(int stage);

  std::vector<Posted> posted_;
  int ruby_ = 0;
  std::vector<std::pair<std::string, int>> spends_;
};

}  // namespace flowtest
