/*
 * Turns CSV text into table cells and cells into the packed text of an asset. SplitCsv handles
 * only quotes, commas and line ends; ParseCsv then takes the first row that is neither comment nor
 * blank as the header and makes a cell of each filled field below it. Problems are gathered as
 * messages while the remaining rows are still read, so a caller must look at the errors before
 * using the cells.
 */
#include "tools/td-data/TableSource.h"

#include <nlohmann/json.hpp>

#include "core/Etc.h"

namespace tddata {

namespace {

// Splits the text into records of fields, keeping line numbers for the messages. Quoted
// fields may hold commas and line breaks.
struct Row {
  // The line the row starts on; a quoted field may carry the row over several lines.
  int line = 0;
  std::vector<std::string> fields;
  std::vector<bool> quoted;  // per field: it was written in quotes
  bool comment = false;
  bool blank = false;
};

std::vector<Row> SplitCsv(std::string_view text, std::vector<std::string>& errors) {
  std::vector<Row> rows;
  size_t i = 0;
  int line = 1;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a spreadsheet's byte-order mark
  while (i < text.size()) {
    Row row;
    row.line = line;
    // Only a '#' as the very first character of a row makes a comment; inside a field it is plain
    // text.
    if (text[i] == '#') {
      row.comment = true;
      while (i < text.size() && text[i] != '\n') ++i;
      ++i;
      ++line;
      rows.push_back(std::move(row));
      continue;
    }
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    bool any = false;
    for (;;) {
      if (i >= text.size()) {
        if (quoted) errors.push_back("line " + std::to_string(row.line) + ": unterminated quoted field");
        row.fields.push_back(std::move(field));
        row.quoted.push_back(wasQuoted);
        break;
      }
      char c = text[i];
      if (quoted) {
        if (c == '"') {
          // A doubled quote stands for one quote and the field goes on; a single one closes the
          // quoted part.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
          } else {
            quoted = false;
            ++i;
          }
        } else {
          // Breaks inside quotes are counted too, or the messages for later rows would name the
          // wrong line.
          if (c == '\n') ++line;
          field.push_back(c);
          ++i;
        }
        continue;
      }
      // A quote opens a quoted part only while the field is empty, so 5" keeps its quote as text.
      if (c == '"' && field.empty()) {
        quoted = true;
        wasQuoted = true;
        any = true;
        ++i;
      } else if (c == ',') {
        row.fields.push_back(std::move(field));
        row.quoted.push_back(wasQuoted);
        field.clear();
        wasQuoted = false;
        any = true;
        ++i;
      } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        // Drops only the carriage return; the next pass meets the line feed and ends the row.
        ++i;
      } else if (c == '\n') {
        row.fields.push_back(std::move(field));
        row.quoted.push_back(wasQuoted);
        ++i;
        ++line;
        break;
      } else {
        field.push_back(c);
        any = true;
        ++i;
      }
    }
    row.blank = !any && row.fields.size() == 1 && row.fields[0].empty();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

SourceTable ParseCsv(std::string name, std::string_view text) {
  SourceTable t;
  t.name = std::move(name);
  auto rows = SplitCsv(text, t.errors);
  const Row* header = nullptr;
  for (const Row& row : rows) {
    if (row.comment || row.blank) continue;
    if (!header) {
      header = &row;
      if (row.fields.size() < 2)
        t.errors.push_back("line " + std::to_string(row.line) + ": the header has no attribute");
      for (size_t c = 1; c < row.fields.size(); ++c)
        if (row.fields[c].empty())
          t.errors.push_back("line " + std::to_string(row.line) + ": attribute column " + std::to_string(c + 1) +
                             " has no name");
      continue;
    }
    const std::string where = "line " + std::to_string(row.line) + ": ";
    if (row.fields.size() != header->fields.size()) {
      t.errors.push_back(where + std::to_string(row.fields.size()) + " fields, the header has " +
                         std::to_string(header->fields.size()));
      continue;
    }
    const std::string& id = row.fields[0];
    if (id.empty()) {
      t.errors.push_back(where + "the record has no id");
      continue;
    }
    // Under the header id,A,B the row 1,,"" gives no cell for A and an empty text for B.
    for (size_t c = 1; c < row.fields.size(); ++c)
      if (!row.fields[c].empty() || row.quoted[c]) t.cells.emplace_back(header->fields[c], id, row.fields[c]);
  }
  if (!header) t.errors.push_back("the source has no header line");
  return t;
}

std::string CellsToJson(const std::vector<QK::XmlJsonData>& cells) {
  nlohmann::ordered_json doc;
  doc["datas"] = nlohmann::ordered_json::array();
  for (const auto& c : cells) {
    nlohmann::ordered_json cell;
    cell["RowKey"] = c.RowKey;
    cell["ColumnKey"] = c.ColumnKey;
    cell["Value"] = c.Value;
    doc["datas"].push_back(std::move(cell));
  }
  // Compact output with UTF-8 left unescaped; the strict handler is what throws on invalid bytes.
  // The ordered type keeps the keys as inserted.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

std::string PackTable(const std::vector<QK::XmlJsonData>& cells) { return Etc::CompressString(CellsToJson(cells)); }

}  // namespace tddata
