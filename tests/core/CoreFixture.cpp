/*
 * Builds and removes the world that the core tests run in. SetUp makes a temporary folder, points
 * the preferences and the engine at it, binds the fake online services and loads small data
 * tables; TearDown undoes this in an order that stops the engine before its files go. The fake
 * records requests at once but posts its answers to the main thread, so a test has to call
 * RunFrames before it can see their effect. Tables go through a shared static map, because
 * changing one means loading them all again.
 */
#include "tests/core/CoreFixture.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "core/CSaveGame.h"
#include "core/CoreOnlineLink.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace coretest {

namespace fs = std::filesystem;

// The last index of each band is 17, 35 and 49. An index outside 0 to 62 is not refused: it falls
// into the first or last band.
int BandGrade(int index) { return index < 18 ? 0 : index < 36 ? 1 : index < 50 ? 2 : 3; }

// The bound functions hold a pointer to this fake, so it must outlive the binding. CoreTest
// ensures that by resetting CoreOnlineLink in TearDown, before its member is destroyed.
void FakeOnline::Bind() {
  auto& l = CoreOnlineLink::Get();
  l.callCloudFunction = [this](const std::string& func, const std::vector<std::string>& args, bool playStream,
                               CoreOnlineLink::CloudDone done) {
    cloudCalls.push_back({func, args, playStream});
    // The answer object lives only for the duration of the call, so done must not keep the
    // pointer. The null second argument goes with a successful call.
    eng::MainThread::Post([done] {
      nlohmann::json ok = {{"error", false}};
      done(&ok, nullptr);
    });
  };
  l.displayName = [this] { return displayName; };
  l.unixTimeStamp = [this] { return unixTime; };
  l.writeEvent = [this](const std::string& name, const nlohmann::json& body) { events.emplace_back(name, body); };
  l.getRuby = [this] { return ruby; };
  l.useRuby = [this](const std::string& name, int value, std::function<void()> success,
                     std::function<void(const std::string&)> failed) {
    spends.push_back({name, value});
    // The balance changes when the answer runs, not when the request is made: with 100 ruby and a
    // spend of 30, getRuby still gives 100 until a frame has run, then 70. spendSucceeds is also
    // read at that point, so a test may set it after the request. The balance itself is not
    // checked and can go below zero.
    eng::MainThread::Post([this, value, success, failed] {
      if (spendSucceeds) {
        ruby -= value;
        success();
      } else {
        failed("error");
      }
    });
  };
  // A credit is only recorded; ruby keeps its value.
  l.addRuby = [this](const std::string& name, int value) { credits.push_back({name, value}); };
  l.getUserInventory = [this] { ++inventoryReloads; };
  l.logEvent = [this](const std::string& n, const std::string& p, const std::string& v) {
    analytics.push_back({n, p, v});
  };
  l.authenticated = [] { return true; };
  l.turretPrice = [this](int grade) {
    auto it = turretPrices.find(grade);
    return it == turretPrices.end() ? 0 : it->second;
  };
  l.languageCode = [this] { return languageCode; };
  l.nationalCode = [] { return std::string("KR"); };
}

namespace {
// The reader keeps the first table of a name, so replacing one means reading them all again.
std::map<std::string, std::string>& FixtureTables() {
  // The map outlives a single test, so SetUp empties it; otherwise one test's tables would be
  // loaded again in the next.
  static std::map<std::string, std::string> tables;
  return tables;
}
}  // namespace

void CoreTest::SetTable(const std::string& name, const std::vector<std::array<std::string, 3>>& cells) {
  nlohmann::json datas = nlohmann::json::array();
  // The record id goes into ColumnKey and the attribute into RowKey: {"15", "Atk", "203"} becomes
  // RowKey "Atk", ColumnKey "15", Value "203".
  for (auto& c : cells) datas.push_back({{"RowKey", c[1]}, {"ColumnKey", c[0]}, {"Value", c[2]}});
  FixtureTables()[name] = Etc::CompressString(nlohmann::json{{"datas", datas}}.dump());
  auto* reader = QK::XML::ReaderXmlJson::Instance();
  reader->Clear();
  for (auto& [n, asset] : FixtureTables()) ASSERT_TRUE(reader->LoadFromText(n, asset));
}

void CoreTest::SetDailyShop(const std::function<std::map<std::string, std::string>(int row)>& row) {
  std::vector<std::array<std::string, 3>> cells;
  for (int r = 3; r <= 21; ++r)
    for (auto& [k, v] : row(r)) cells.push_back({std::to_string(r), k, v});
  SetTable("DailyShopProduct", cells);
}

void CoreTest::SetUp() {
  // mkdtemp writes the final name over the six X characters in place, so the string must be
  // writable and names the new folder afterwards.
  std::string templ = (fs::temp_directory_path() / "td-core-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  dataDir_ = fs::path(templ) / "data";
  resourceDir_ = fs::path(templ) / "resources";
  fs::create_directories(dataDir_);
  fs::create_directories(resourceDir_ / "GameData");
  // Each of these streams is a temporary that closes at the end of its statement, so the files are
  // complete before the engine starts. The names file mixes both kinds of line ending and has an
  // empty line.
  std::ofstream(resourceDir_ / "GameData/PvpMaps.json") << R"(["1","2","3","4","5","6","7"])";
  std::ofstream(resourceDir_ / "GameData/AiNames.txt") << "Alpha\r\nBravo\n\nCharlie\n";
  std::ofstream(resourceDir_ / "GameData/BulletCenter.txt") << "1.5,2\n3,4\n";

  // The folder has to be set before the reloads, so that the preferences do not come from the
  // folder used before.
  eng::DataDir::Set(dataDir_.string());
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  eng::Engine& e = eng::Engine::Get();
  if (e.initialized()) e.Shutdown();
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.data = dataDir_.string();
  cfg.resources = resourceDir_.string();
  // A fixed seed gives each test the same starting point for the engine's random numbers.
  cfg.seedSet = true;
  cfg.seed = 4321;
  cfg.logToFile = false;
  ASSERT_TRUE(e.Init(cfg));
  eng::Resources::SetRoot(resourceDir_.string());

  CoreOnlineLink::Reset();
  online_.Bind();
  CSaveGame::nowSource = nullptr;
  FixtureTables().clear();

  std::vector<std::array<std::string, 3>> skill, info;
  for (int i = 0; i < 63; ++i) skill.push_back({std::to_string(i + 1), "SkillGrade", std::to_string(BandGrade(i))});
  for (int kind = 1; kind <= 63; ++kind)
    for (int level = 1; level <= 12; ++level) {
      // Record ids count through 12 levels per kind, starting at 1: kind 2 at level 3 is record 15
      // with Atk 203, and the last id is 756.
      std::string id = std::to_string((kind - 1) * 12 + level);
      info.push_back({id, "Atk", std::to_string(kind * 100 + level)});
      info.push_back({id, "AtkSpeed", "0.5"});
      for (const char* p : {"Buff00", "Buff01", "Param00", "Param01", "Param02"}) info.push_back({id, p, "0"});
    }
  SetTable("SkillInfo", skill);
  SetTable("TurretInfo", info);
  // Rows 3 to 7 get a Rare value of 2 and rows 8 to 21 get 0, so tests can tell the two groups
  // apart.
  SetDailyShop([](int r) {
    return std::map<std::string, std::string>{
        {"Percent", "20"}, {"Normal", "5"}, {"Rare", r < 8 ? "2" : "0"}, {"Epic", "1"}, {"Legend", "1"}};
  });
}

PlayerInfo& CoreTest::StartGame() {
  auto r = GameStartup::Init();
  EXPECT_NE(r.playerInfo, nullptr);
  return *r.playerInfo;
}

void CoreTest::RunFrames(int n) { eng::Engine::Get().RunFrames(n); }

void CoreTest::TearDown() {
  eng::Engine& e = eng::Engine::Get();
  // GoogleTest calls TearDown even after a failed assertion in SetUp, so the engine may never have
  // started.
  if (e.initialized()) e.Shutdown();
  eng::SceneManager::Reset();
  eng::World::Get().Clear();
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  CoreOnlineLink::Reset();
  CSaveGame::nowSource = nullptr;
  std::error_code ec;
  // The parent of the data folder is the temporary root, so the resources go with it. The error
  // code keeps a failed removal from throwing.
  fs::remove_all(dataDir_.parent_path(), ec);
}

}  // namespace coretest
