#pragma once
#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/td-data/TableLint.h"

namespace tddata {

struct ItemLintResult {
  std::vector<LintFault> faults;
  // Faults that do not fail the lint: icons, while the resource root has no art at all.
  std::vector<LintFault> warnings;
  // A folder of tables only (neither BoxItems/ nor GameData/): nothing was checked.
  bool skipped = false;
};

// Checks the box-item assets under BoxItems/{Basic,Shop,Pvp,Turret} and the game-state files under
// GameData/ of a resource root, as the box system and the game manager read them: every asset is an
// item record the game's reader takes, with equal-length text maps and decimal values; the turret
// records are "Turruet1".."Turruet63" with the grade of "SkillInfo" in `tables`, a price and a weight;
// every box the game opens by name is there; every "TextKey" is a "RandomText" record and every icon
// a picture in the root. Faults name the file as their table, the record id and the field. A root
// with neither BoxItems/ nor GameData/ holds only tables and is skipped.
ItemLintResult LintItemContent(const std::filesystem::path& resourceRoot, const CellTables& tables);

// The tool's form: appends the faults to `faults` and writes each warning (and a skip) as a line to `warn`.
void AddItemContentLint(const std::filesystem::path& resourceRoot, const CellTables& tables,
                        std::vector<LintFault>& faults, std::ostream& warn);

}  // namespace tddata
