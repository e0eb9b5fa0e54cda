/*
 * Holds the battle content linter to two promises: the shipped maps and schedules give no fault,
 * and each hand-broken text gives the expected one. The shipped check reads the content from the
 * source tree but the monster table from the build output, so the resources must be built first.
 * The other tests hand text straight to the linter and look for a fragment of the message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "tools/td-data/BattleContentLint.h"

namespace fs = std::filesystem;

namespace {
fs::path SourceResources() { return fs::path(TD_TEST_SOURCE_DIR) / "resources"; }

// A file that can't be decompressed or parsed leaves the table out. The caller's lookup with []
// then creates an empty entry, which its assertion catches before linting starts.
tddata::CellTables MobTable() {
  tddata::CellTables t;
  std::ifstream in(fs::path(TD_TEST_BINARY_DIR) / "resources" / "XmlJsonDatas" / "MobInfo.txt");
  std::stringstream s;
  s << in.rdbuf();
  auto json = Etc::DecompressString(s.str());
  if (json)
    if (auto data = QK::XML::ReaderXmlJson::FromJson(*json)) t["MobInfo"] = data->datas;
  return t;
}
}  // namespace

TEST(ContentLintTest, ShippedMapsAndSchedulesHaveNoFault) {
  auto tables = MobTable();
  ASSERT_FALSE(tables["MobInfo"].empty());
  auto faults = tddata::LintBattleContent(SourceResources(), tables);
  for (auto& f : faults) ADD_FAILURE() << f.ToString();
}

TEST(ContentLintTest, MapFaults) {
  struct Case {
    std::string text, fault;
  };
  // Exactly the eight tiles a path needs at least, all inside the 5 x 3 grid, so a case that
  // appends it is broken only in its other sections.
  const std::string path8 = "P|0,0|1,0|2,0|3,0|4,0|4,1|4,2|3,2";
  const std::vector<Case> cases = {
      {"5,3@T|0,1@free", "fewer than four sections"},
      {"5@T|0,1@free@" + path8, "board size"},
      {"5,3@T|0,1|9,1@free@" + path8, "turret tile (9,1) is outside the grid"},
      {"5,3@T|0,1|1,0@free@" + path8, "turret tile (1,0) is on the path"},
      {"5,3@T|0,1|0,1@free@" + path8, "listed twice"},
      {"5,3@T|0,1@free@P|0,0|1,0|2,0|3,0|4,0|4,2|3,2|2,2", "path breaks between (4,0) and (4,2)"},
      {"5,3@T|0,1@free@P|0,0|1,0|2,0", "at least 8 needed"},
      {"5,3@T|0,1@free@P|0,0|1,0|2,0|3,0|4,0|4,1|3,1|3,0", "comes twice"},
      {"5,3@T|a,1@free@" + path8, "is not x,y"},
  };
  for (const auto& c : cases) {
    auto faults = tddata::LintMapText(c.text);
    bool found = false;
    // One matching fault is enough; a text may be reported for further faults as well.
    for (auto& f : faults) found |= f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.text << " should report: " << c.fault;
  }
  EXPECT_TRUE(tddata::LintMapText("5,3@T|0,1|1,1@free@" + path8).empty());
}

TEST(ContentLintTest, ScheduleFaults) {
  std::set<int> keys = {101, 102, 901}, bosses = {901};
  struct Case {
    std::string text, fault;
  };
  // Six head fields come first, then pairs of key and delay, each closed by a comma. Fields count
  // from 0: in the second text 101 is field 6, its delay field 7, and the unknown 555 field 8.
  const std::vector<Case> cases = {
      {"S,1,x,x,x,x,101,1,102", "ends with the key 102 and no delay"},
      {"S,1,x,x,x,x,101,1,555,1,901,2,", "555 (field 8) is not in MobInfo"},
      {"S,1,x,x,x,x,101,1,5,", "no delay"},
      {"S,1,x,x,x,x,101,1,5", "ends with the key"},
      {"S,1,x,x,x,x,101,1,5,1,", "not in MobInfo"},
      {"S,1,x,x,x,x,101,1,5 ,1,", "not a monster key"},
      {"S,1,x,x,x,x,101,1,0.5,", "ends with the key"},
      {"S,1,x,x,x,x,101,1;5,901,2,", "not a delay"},
      {"S,1,x,x,x,x,101,-1,901,2,", "not a delay"},
      {"S,1,x,x,x,x,101,1,", "is not a boss"},
      {"S,1,x", "head fields"},
      {"S,1,x,x,x,x,", "no monster"},
  };
  for (const auto& c : cases) {
    auto faults = tddata::LintScheduleText(c.text, 6, keys, &bosses);
    bool found = false;
    for (auto& f : faults) found |= f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.text << " should report: " << c.fault;
  }
  EXPECT_TRUE(tddata::LintScheduleText("S,1,x,x,x,x,101,1,102,0.5,901,2,", 6, keys, &bosses).empty());
}
