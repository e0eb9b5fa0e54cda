#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/QK/XML/ReaderXmlJson.h"

namespace tddata {

// A table as its readable source gives it: the cells in row order, a record's cells together.
struct SourceTable {
  std::string name;
  std::vector<QK::XmlJsonData> cells;
  std::vector<std::string> errors;  // "line N: ..." for rows that could not be read
};

// Reads one CSV table source. Lines starting with '#' are comments (the balance notes) and
// blank lines are skipped; the first other line is the header: the record id column, then one
// column per attribute. Fields may be quoted with '"' ("" inside for a quote). An empty field is
// a missing cell: no cell is written for it; a quoted empty field ("") is a cell holding the
// empty text.
SourceTable ParseCsv(std::string name, std::string_view text);

// The JSON object of an asset (throws nlohmann::json::type_error on text that is not UTF-8):
// {"datas":[{"RowKey","ColumnKey","Value"}, ...]}.
std::string CellsToJson(const std::vector<QK::XmlJsonData>& cells);

// The asset text of a table: the JSON in the compression envelope.
std::string PackTable(const std::vector<QK::XmlJsonData>& cells);

}  // namespace tddata
