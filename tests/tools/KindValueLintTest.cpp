/*
 * Runs the value linter over the shipped turret, merge and level-up tables, first untouched, where
 * no fault may appear, then with a changed value per case. Shipped reads the CSV sources into a
 * CellTables, Set overwrites a cell in that copy, and LintKindValues turns the result into faults
 * whose text is compared with the wanted one. The second test leans on the first: a case that
 * wants no fault can pass only while the shipped tables have none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/td-data/KindValueLint.h"
#include "tools/td-data/TableSource.h"

namespace {

namespace fs = std::filesystem;
using tddata::CellTables;

CellTables Shipped() {
  const char* d = std::getenv("TD_SOURCE_DIR");
  fs::path dir = fs::path(d ? d : TD_SOURCE_ROOT) / "resources/TableSources";
  CellTables tables;
  for (const char* name : {"TurretInfo", "MergeInfo", "LevelupInfo"}) {
    std::ifstream in(dir / (std::string(name) + ".csv"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto t = tddata::ParseCsv(name, ss.str());
    tables[t.name] = t.cells;
  }
  return tables;
}

void Set(CellTables& t, const std::string& table, const std::string& record, const std::string& attr,
         const std::string& value) {
  // Overwrites existing cells and adds none: a record or attribute that the table lacks leaves it
  // as it was.
  for (auto& c : t[table])
    if (c.ColumnKey == record && c.RowKey == attr) c.Value = value;
}

TEST(KindValueLint, TheShippedValuesFitTheirRoles) {
  for (const auto& f : tddata::LintKindValues(Shipped())) ADD_FAILURE() << f.ToString();
}

TEST(KindValueLint, NamesTheCellWhoseValueMisfitsItsRole) {
  struct Case {
    const char* what;
    std::string table, record, attr, value;
    std::string fault;  // empty: none expected
  };
  // Records of "TurretInfo" are (kind - 1) * 12 + info level.
  const Case cases[] = {
      {"chance above 100", "TurretInfo", "85", "Buff00", "120",
       "TurretInfo record 85 attribute Buff00: kind 8 chance 120 is outside 0..100"},
      {"negative chance", "TurretInfo", "97", "Buff00", "-1", "TurretInfo record 97 attribute Buff00: kind 9 chance"},
      {"a chance that merges keep within 100", "TurretInfo", "85", "Buff00", "80", ""},
      {"a chance that merges push past 100", "TurretInfo", "85", "Buff00", "100",
       "TurretInfo record 85 attribute Buff00: kind 8 chance total 118 is outside 0..100 at merge level 10"},
      {"zero duration", "TurretInfo", "74", "Buff01", "0",
       "TurretInfo record 74 attribute Buff01: kind 7 duration 0 is not above 0"},
      {"zero rage interval", "TurretInfo", "229", "Param00", "0",
       "TurretInfo record 229 attribute Param00: kind 20 interval 0 is not above 0"},
      {"slow over 100 %", "TurretInfo", "100", "Param00", "150", "TurretInfo record 100 attribute Param00: kind 9"},
      {"negative damage heals", "TurretInfo", "625", "Buff00", "-5",
       "TurretInfo record 625 attribute Buff00: kind 53 damage -5 is negative"},
      {"a value the kind does not read", "TurretInfo", "61", "Param02", "-5", ""},
      {"merges shorten the duration below 0", "MergeInfo", "19", "value00", "-1",
       "TurretInfo record 217 attribute Buff00: kind 19 duration total"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CellTables t = Shipped();
    // Makes Buff00 the value that merging grows for kind 19, under code 1, (level - 1) * T. With
    // value00 as T = -1, merge level 10 takes 9 off the duration. The fault is then reported at
    // the turret record, (19 - 1) * 12 + 1 = 217, not at the merge row.
    if (c.table == "MergeInfo") Set(t, "MergeInfo", c.record, "MergeParam01", "Buff00");
    if (c.table == "MergeInfo") Set(t, "MergeInfo", c.record, "formula01", "1");
    Set(t, c.table, c.record, c.attr, c.value);
    auto faults = tddata::LintKindValues(t);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << faults[0].ToString();
      continue;
    }
    // One change can raise several faults, so a match anywhere in the list counts. It is a prefix
    // match, which lets a case stop before the exact number.
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const tddata::LintFault& f) { return f.ToString().rfind(c.fault, 0) == 0; });
    EXPECT_TRUE(found) << "want: " << c.fault << "\ngot: " << (faults.empty() ? "none" : faults[0].ToString());
  }
}

}  // namespace
