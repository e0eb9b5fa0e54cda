#pragma once
#include <map>
#include <vector>

#include "tools/td-data/TableLint.h"

namespace tddata {

// What a turret kind makes of one of its five values.
enum class ValueRole {
  Chance,    // percent, 0..100
  Duration,  // seconds, above 0
  Interval,  // seconds between two acts, above 0
  Damage,    // whole damage after truncation, 0 or more (a negative one would heal)
  Amount,    // SP or another count, 0 or more
  Factor,    // a multiplier, 0 or more
  Percent,   // a share in percent, 0..100
};

struct KindValue {
  const char* name;  // "Buff00" ... "Param02"
  ValueRole role;
};

// The values each turret kind reads, by kind. A kind that reads none has no row.
const std::map<int, std::vector<KindValue>>& KindValues();

// Checks every value a kind reads in "TurretInfo" at every info level, and its total with the
// merge and SP bonuses ("MergeInfo", "LevelupInfo") at merge and SP levels 1 and 10: chances and
// percents within 0..100, durations and intervals above 0, damages, amounts and factors not
// negative. Missing or malformed cells are the table lint's to report.
std::vector<LintFault> LintKindValues(const CellTables& tables);

}  // namespace tddata
