#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/td-data/TableLint.h"

namespace tddata {

// Checks the battle content under a resource root: the 1000 stage maps and schedules, the
// infinity map and schedule "1", a PvP map for every name of "GameData/PvpMaps" and a PvP
// schedule for every rank 1..20 and variant 1..3. The monster keys are the records of
// "MobInfo" in `tables`. Faults name the resource as their table and the item as their record.
std::vector<LintFault> LintBattleContent(const std::filesystem::path& resourceRoot, const CellTables& tables);

// One map text: the grammar (four sections, "lenX,lenY", "x,y" items), cells inside the grid, a
// path of at least eight cells whose cells follow each other side by side without repeats, and
// turret tiles that are neither on the path nor listed twice. Messages, empty when sound.
std::vector<std::string> LintMapText(const std::string& text);
// One schedule text: the head of `headFields` fields, then key,delay pairs of integers and
// finite non-negative decimals with a point; every key in `mobKeys`; no key without its delay
// at the end. With `bossTypes`, the last monster must be a boss (type 4).
std::vector<std::string> LintScheduleText(const std::string& text, size_t headFields, const std::set<int>& mobKeys,
                                          const std::set<int>* bossKeys);

}  // namespace tddata
