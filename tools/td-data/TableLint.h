#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/QK/XML/ReaderXmlJson.h"

namespace tddata {

// One fault of the content, named by its cell.
struct LintFault {
  std::string table;
  std::string record;     // empty when the fault is the table's own
  std::string attribute;  // empty when the fault is the record's own
  std::string message;
  std::string ToString() const;
};

// Tables by name, each as its cells in asset order (before indexing, so repeats still show).
using CellTables = std::map<std::string, std::vector<QK::XmlJsonData>>;

// The sixteen language columns of the text tables.
extern const std::vector<std::string> kLanguageColumns;

// Checks every table and cell the game reads: the tables exist; every record id the game asks
// for is there with every attribute it reads (except where a missing cell has a meaning);
// numbers are written in the invariant form; no record or attribute repeats; the grade bands
// of "SkillInfo" hold; attribute names in cells name real attributes; the text tables fill all
// sixteen language columns.
std::vector<LintFault> LintTables(const CellTables& tables);

}  // namespace tddata
