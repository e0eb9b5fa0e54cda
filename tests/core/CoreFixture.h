#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameManager;
class PlayerInfo;

namespace coretest {

// What the fake online services were asked, and how they answer. Answers arrive on the main thread in a
// later frame, as the real services' do.
struct FakeOnline {
  struct CloudCall {
    std::string func;
    std::vector<std::string> args;
    bool playStream = false;
  };
  struct Spend {
    std::string name;
    int value = 0;
  };
  std::vector<CloudCall> cloudCalls;
  std::vector<Spend> spends;
  std::vector<Spend> credits;
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<std::vector<std::string>> analytics;  // name, parameter, value
  int inventoryReloads = 0;
  int ruby = 0;
  bool spendSucceeds = true;
  int unixTime = 1'700'000'000;
  std::string displayName = "Tester";
  std::map<int, int> turretPrices{{0, 10}, {1, 20}, {2, 50}, {3, 100}};
  std::string languageCode = "en";

  // Binds every entry of CoreOnlineLink to this fake.
  void Bind();
};

// Grades by index band (0-17 normal, 18-35 rare, 36-49 epic, 50-62 legend), as the shipped table has them.
int BandGrade(int index);

// A clean world with a headless engine, an empty data folder, small data tables of our own (SkillInfo,
// TurretInfo, DailyShopProduct), the fake online services bound, and a resource root with the game state's
// editor data.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the start-up order and returns the profile.
  PlayerInfo& StartGame();
  // Runs frames so that posted answers arrive.
  void RunFrames(int n = 2);
  // Replaces a data table with cells given as {record id, attribute, value}.
  static void SetTable(const std::string& name, const std::vector<std::array<std::string, 3>>& cells);
  // The daily shop table with every row holding the given columns.
  static void SetDailyShop(const std::function<std::map<std::string, std::string>(int row)>& row);

  std::filesystem::path dataDir_;
  std::filesystem::path resourceDir_;
  FakeOnline online_;
};

}  // namespace coretest
