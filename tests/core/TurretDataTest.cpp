/*
 * Checks how a turret record fills its stats from a compressed JSON table. The fixture writes a
 * small table into a temporary resource folder and makes that the resource root; the tests then
 * set a kind and an info level, call LoadStats and compare the fields. Both the path where the
 * record is found and the one where cells are missing are covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/TurretData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

class TurretDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneManager::Reset();
    dir_ = fs::temp_directory_path() / ("td-turretdata-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "XmlJsonDatas");
    // Kind 2 at info level 3 is record (2 - 1) * 12 + 3 = 15; record 14 is there to be missed.
    std::string cells;
    // Adds one table cell, with a comma before each but the first. The values go in unescaped, so
    // they must hold no quotes or backslashes.
    auto cell = [&](const char* row, const char* column, const char* value) {
      if (!cells.empty()) cells += ",";
      cells += std::string("{\"RowKey\":\"") + row + "\",\"ColumnKey\":\"" + column + "\",\"Value\":\"" + value + "\"}";
    };
    cell("Atk", "14", "1");
    cell("Atk", "15", "42");
    cell("AtkSpeed", "15", "0.8");
    cell("Buff00", "15", "12.5");
    cell("Buff01", "15", "3");
    cell("Param00", "15", "40");
    cell("Param01", "15", "0");
    cell("Param02", "15", "0");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the root is set.
    std::ofstream(dir_ / "XmlJsonDatas/TurretInfo.txt") << Etc::CompressString("{\"datas\":[" + cells + "]}");
    eng::Resources::SetRoot(dir_.string());
  }
  void TearDown() override {
    eng::SceneManager::Reset();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(TurretDataTest, StartsWithTheRecordDefaults) {
  TurretData d;
  EXPECT_EQ(d.Id, 1);
  EXPECT_EQ(d.Gradle, 1);
  EXPECT_EQ(d.InfoLevel, 1);
  EXPECT_EQ(d.InvenCnt, 0);
  EXPECT_EQ(d.Attack, 1);
  EXPECT_EQ(d.AtkSpeed, 1.0f);
  EXPECT_TRUE(d.buff00.empty() && d.param02.empty());
}

TEST_F(TurretDataTest, ReadsItsStatsFromTheRecordOfItsKindAndInfoLevel) {
  EXPECT_EQ(TurretData::InfoRecordId(1, 1), 1);
  // The highest kind and level here: (63 - 1) * 12 + 12 = 756.
  EXPECT_EQ(TurretData::InfoRecordId(63, 12), 756);
  TurretData d;
  d.Id = 2;
  d.InfoLevel = 3;
  d.LoadStats();
  EXPECT_EQ(d.Attack, 42);
  EXPECT_FLOAT_EQ(d.AtkSpeed, 0.8f);
  // The values stay the table's texts, as the collection shows them.
  EXPECT_EQ(d.buff00, "12.5");
  EXPECT_EQ(d.buff01, "3");
  EXPECT_EQ(d.param00, "40");
  EXPECT_EQ(d.param02, "0");
}

TEST_F(TurretDataTest, AMissingRecordGivesTheMissValues) {
  TurretData d;
  d.Id = 2;
  d.InfoLevel = 2;  // record 14 has only "Atk"
  eng::LogCapture log;
  d.LoadStats();
  EXPECT_EQ(d.Attack, 1);
  // A missing number reads as -1, replacing the default of 1, while missing texts become empty.
  EXPECT_EQ(d.AtkSpeed, -1.0f);
  EXPECT_EQ(d.buff00, "");
  EXPECT_TRUE(log.Contains("ColumnKey : 14\n RowKey : AtkSpeed", eng::LogLevel::Warning));
}

}  // namespace
