/*
 * Holds the table content against a fixed list of expectations and collects every mismatch as a
 * fault instead of stopping at the first. LintTables takes the rules one by one, finds the table
 * by name and hands its cells to a Checker, whose fault list grows through the whole run and fixes
 * the order of the report. Repeats are looked for in the raw cells, because the indexed table
 * built from them is what the later lookups use. The text tables have their own check, and the
 * checks that span tables come last.
 */
#include "tools/td-data/TableLint.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "tools/td-data/KindValueLint.h"
#include "tools/td-data/TextNumbers.h"

namespace tddata {

using QK::XmlJsonData;
using QK::XML::ReaderXmlJson;

// Serves both as the list of columns a text record must have and as the list of those it may have.
// The extern declaration in the header gives this const vector external linkage; without it the
// name would be local to this file.
const std::vector<std::string> kLanguageColumns = {"ko", "en", "ja", "zhCN", "zhTW", "de", "it", "es",
                                                   "fr", "id", "pt", "vi",   "tr",   "th", "ru", "hi"};

// Empty parts are left out, so a cell fault reads "SkillInfo record 5 attribute SkillGrade: ..."
// while a missing table reads "SkillInfo: ...".
std::string LintFault::ToString() const {
  std::string s = table;
  if (!record.empty()) s += " record " + record;
  if (!attribute.empty()) s += " attribute " + attribute;
  return s + ": " + message;
}

namespace {

enum class Kind { Int, Float, Text };

// What one attribute must look like. CheckCell uses the range only for Int and Float and the
// allowed list only for Text, so setting the other one has no effect.
struct AttrRule {
  AttrRule(std::string n, Kind k, bool req = true, std::optional<double> lo = {}, std::optional<double> hi = {},
           std::vector<std::string> allowed = {})
      : name(std::move(n)), kind(k), required(req), min(lo), max(hi), oneOf(std::move(allowed)) {}
  std::string name;
  Kind kind;
  bool required;
  // Both bounds are inclusive, and an unset bound leaves that side open.
  std::optional<double> min, max;
  std::vector<std::string> oneOf;  // for texts: the allowed values (empty: any)
};

// An id in the list without a record is a fault, whatever the flag below says.
struct TableRule {
  std::string name;
  std::vector<std::string> ids;  // record ids the game reads
  bool onlyThese = true;         // other record ids are faults
  std::vector<AttrRule> attrs;
};

// The invariant form of a number as the content is written: an optional minus, digits, and
// for floats an optional point followed by digits. Stricter than the reader, so the
// content never depends on the reader's tolerance.
bool IsInvariantInt(std::string_view s) {
  // The minus is dropped before both the digit test and the parse, so "-12" is judged as "12" and
  // a lone "-" fails as empty. Leading zeros pass here; CheckTextTable tests record ids for them
  // separately.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         ReaderXmlJson::ParseInt(s).has_value();
}

// Accepts "12", "1.5" and "-0.25". Refuses ".5", "5.", "1e3" and "1.2.3"; in the last the part
// after the first point still holds a point, which is not a digit.
bool IsInvariantFloat(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  auto dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  auto digits = [](std::string_view d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole)) return false;
  if (dot != std::string_view::npos && !digits(frac)) return false;
  return ReaderXmlJson::ParseFloat(s).has_value();
}

// Both ends are included, so Range(3, 21) gives 19 ids. The ids are text because the records are
// looked up by text.
std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// The columns of "TurretInfo" that a merge or level-up row may point to by name. A column added
// here needs its own entry in the "TurretInfo" rule too, or that table's cells for it are reported
// as never read.
const std::vector<std::string> kValueNames = {"Buff00", "Buff01", "Param00", "Param01", "Param02"};

std::vector<TableRule> Rules() {
  // A level-up may also raise "Atk"; a merge may not, so "MergeInfo" keeps the shorter list.
  std::vector<std::string> lvUpNames = kValueNames;
  lvUpNames.push_back("Atk");
  std::vector<TableRule> rules;
  // The values after the kind are required, lowest and highest. The ids run from 1 to 756 without
  // a gap, and the Buff and Param columns are checked for their form only.
  rules.push_back({"TurretInfo",
                   Range(1, 63 * 12),
                   true,
                   {{"Atk", Kind::Int, true, 1, 1e8},
                    {"AtkSpeed", Kind::Float, true, 0.05, 10},
                    {"Buff00", Kind::Float},
                    {"Buff01", Kind::Float},
                    {"Param00", Kind::Float},
                    {"Param01", Kind::Float},
                    {"Param02", Kind::Float}}});
  rules.push_back({"SkillInfo",
                   Range(1, 63),
                   true,
                   {{"SkillGrade", Kind::Int, true, 0, 3}, {"T_Type", Kind::Int}, {"T_Target", Kind::Int}}});
  rules.push_back({"MergeInfo",
                   Range(1, 63),
                   true,
                   {{"value00", Kind::Float},
                    {"value01", Kind::Float, true, 1, 3},
                    {"formula01", Kind::Int},
                    // An empty name gives a kind without a merge-grown value.
                    {"MergeParam01", Kind::Text, false, {}, {}, kValueNames}}});
  rules.push_back({"LevelupInfo",
                   Range(1, 63),
                   true,
                   {{"formula00", Kind::Int},
                    {"LvUpParam00", Kind::Text, true, {}, {}, lvUpNames},
                    {"value00", Kind::Float},
                    // Missing or -1: no second bonus; the two cells after it then may be missing.
                    {"formula01", Kind::Int, false},
                    {"LvUpParam01", Kind::Text, false, {}, {}, lvUpNames},
                    {"value01", Kind::Float, false}}});
  rules.push_back({"MobInfo",
                   MobKeys(),
                   true,
                   {{"IconAtlas", Kind::Int, true, 0, 1000},
                    {"Name", Kind::Text},
                    {"Type", Kind::Int, true, 0, 9},
                    {"Hp", Kind::Int, true, 1, 2e9},
                    {"Atk", Kind::Int, true, 0, 100},
                    {"Speed", Kind::Float, true, 0.01, 20},
                    {"SpCharge", Kind::Int, true, 0, 1e6},
                    {"Score", Kind::Int, true, 0, 1e9},
                    {"Tale", Kind::Int},
                    {"Scale", Kind::Float, true, 0.05, 10}}});
  rules.push_back({"DailyShopProduct",
                   Range(3, 21),
                   true,
                   {{"Percent", Kind::Float, true, 0, 100},
                    {"Normal", Kind::Int, true, 0, 1000},
                    {"Rare", Kind::Int, true, 0, 1000},
                    {"Epic", Kind::Int, true, 0, 1000},
                    {"Legend", Kind::Int, true, 0, 1000}}});
  {
    // The ids are 2 to 5 and 7 to 10. Since other ids are faults, a record 6 would be reported.
    auto ids = Range(2, 5);
    for (auto& id : Range(7, 10)) ids.push_back(id);
    rules.push_back({"DailyPrice", ids, true, {{"Value", Kind::Int, true, 1, 1e7}}});
  }
  rules.push_back({"PvpReward", {"2", "3"}, true, {{"Cost", Kind::Int, true, 1, 1e6}}});
  return rules;
}

// Gathers the faults of all checks in one list. No check stops the run, so later ones must cope
// with cells that earlier ones already reported.
struct Checker {
  std::vector<LintFault> faults;
  void Add(std::string table, std::string record, std::string attribute, std::string message) {
    faults.push_back({std::move(table), std::move(record), std::move(attribute), std::move(message)});
  }

  // The records of a table, first value of each attribute, reporting repeats and split runs.
  ReaderXmlJson::Table Index(const std::string& table, const std::vector<XmlJsonData>& cells) {
    // With records in the order A, A, B, A, the change to B closes A, and the last cell then finds
    // A closed and is reported. The flag "any" marks that a first cell was seen; comparing with
    // "current" alone would not do, as it starts out empty like an empty id.
    std::set<std::string> closed;  // records whose run has ended
    std::string current;
    bool any = false;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& c : cells) {
      if (!any || c.ColumnKey != current) {
        if (any) closed.insert(current);
        if (closed.count(c.ColumnKey)) Add(table, c.ColumnKey, "", "the record repeats (its cells are split)");
        current = c.ColumnKey;
        any = true;
      }
      // Keyed on record and attribute together, so a repeat is found even when the two cells lie
      // in different runs of the record.
      if (!seen.insert({c.ColumnKey, c.RowKey}).second) Add(table, c.ColumnKey, c.RowKey, "the attribute repeats");
      if (c.ColumnKey.empty()) Add(table, "", c.RowKey, "a cell has an empty record id");
    }
    return ReaderXmlJson::BuildTable(cells);
  }

  void CheckCell(const std::string& table, const std::string& id, const AttrRule& rule, const std::string& v) {
    if (rule.kind == Kind::Int) {
      // Leaves at once on a malformed number, so the parse below has a value to read and one bad
      // cell does not also give a range fault.
      if (!IsInvariantInt(v)) return Add(table, id, rule.name, "\"" + v + "\" is not an integer");
      double n = *ReaderXmlJson::ParseInt(v);
      if ((rule.min && n < *rule.min) || (rule.max && n > *rule.max)) Add(table, id, rule.name, v + " is out of range");
    } else if (rule.kind == Kind::Float) {
      if (!IsInvariantFloat(v)) return Add(table, id, rule.name, "\"" + v + "\" is not a number with a point");
      double n = *ReaderXmlJson::ParseFloat(v);
      if ((rule.min && n < *rule.min) || (rule.max && n > *rule.max)) Add(table, id, rule.name, v + " is out of range");
    } else {
      // Applies to any cell that is present, even of an optional attribute, so a cell holding the
      // empty text fails a list without an empty entry; leave the cell out instead. An empty
      // "LvUpParam00" gives two faults, one here and one for being required.
      if (!rule.oneOf.empty() && std::find(rule.oneOf.begin(), rule.oneOf.end(), v) == rule.oneOf.end())
        Add(table, id, rule.name, "\"" + v + "\" names no attribute the turret reads");
      if (rule.required && v.empty()) Add(table, id, rule.name, "the text is empty");
    }
  }

  // Works in two directions: first from the rule to the table, for what is missing or malformed,
  // then from the table to the rule, for what is not expected.
  void CheckTable(const TableRule& rule, const std::vector<XmlJsonData>& cells) {
    auto table = Index(rule.name, cells);
    std::set<std::string> wanted(rule.ids.begin(), rule.ids.end());
    std::set<std::string> known;
    for (auto& a : rule.attrs) known.insert(a.name);
    for (const auto& id : rule.ids) {
      auto r = table.FindRecord(id);
      // A missing record gives one fault, not one more for each of its attributes.
      if (!r) {
        Add(rule.name, id, "", "the record is missing");
        continue;
      }
      for (const auto& a : rule.attrs) {
        auto c = r->Find(a.name);
        bool optional = !a.required;
        // These two are optional in the rule but become required once "formula01" holds anything
        // but "-1". With "formula01" at "2", a missing "value01" is a fault; with "-1" it is not.
        // A cell that is present is still checked either way.
        if (rule.name == "LevelupInfo" && (a.name == "LvUpParam01" || a.name == "value01")) {
          // Read only when there is a second bonus.
          auto f = r->Find("formula01");
          optional = !f || *f == "-1";
        }
        if (!c) {
          if (!optional) Add(rule.name, id, a.name, "the cell is missing");
          continue;
        }
        CheckCell(rule.name, id, a, std::string(*c));
      }
    }
    for (const auto& record : table.Records()) {
      std::string id(record.id());
      // Values in an unexpected record are not checked, but its attribute names still are.
      if (rule.onlyThese && !wanted.count(id)) Add(rule.name, id, "", "the game never reads this record");
      for (const auto& [attr, v] : record.Cells())
        if (!known.count(std::string(attr)))
          Add(rule.name, id, std::string(attr), "the game never reads this attribute");
    }
  }

  // Turret indices 0-17 are grade 0, 18-35 grade 1, 36-49 grade 2 and 50-62 grade 3. Records count
  // from 1, so kind 19 has index 18 and must be grade 1. Missing and unreadable grades are
  // skipped, as CheckTable reports them.
  void CheckGradeBands(const std::vector<XmlJsonData>& cells) {
    auto table = ReaderXmlJson::BuildTable(cells);
    int counts[4] = {0, 0, 0, 0};
    for (int kind = 1; kind <= 63; ++kind) {
      int index = kind - 1;
      int band = index <= 17 ? 0 : index <= 35 ? 1 : index <= 49 ? 2 : 3;
      auto g = table.Find(std::to_string(kind), "SkillGrade");
      if (!g) continue;
      auto grade = ReaderXmlJson::ParseInt(*g);
      if (!grade) continue;
      if (*grade != band)
        Add("SkillInfo", std::to_string(kind), "SkillGrade",
            "grade " + std::string(*g) + " is outside its band (turret index " + std::to_string(index) + " is grade " +
                std::to_string(band) + ")");
      // Counts the grade as written, not the band. The range test keeps a bad grade from indexing
      // outside the array.
      if (*grade >= 0 && *grade <= 3) ++counts[*grade];
    }
    for (int g = 0; g < 4; ++g)
      if (counts[g] < 6) Add("SkillInfo", "", "SkillGrade", "grade " + std::to_string(g) + " has fewer than 6 kinds");
  }

  // Unlike CheckTable, this allows records beyond the required ids, yet holds them to the same
  // form and language columns.
  void CheckTextTable(const std::string& name, const std::vector<XmlJsonData>& cells,
                      const std::vector<int>& requiredIds, bool emptyRecordMeansNone) {
    auto table = Index(name, cells);
    std::set<std::string> languages(kLanguageColumns.begin(), kLanguageColumns.end());
    for (int id : requiredIds)
      if (!table.Contains(std::to_string(id))) Add(name, std::to_string(id), "", "the text is missing");
    for (const auto& record : table.Records()) {
      std::string id(record.id());
      // The number is printed back and compared, so "007" becomes "7" and is a fault. The form
      // test must stay first, because the second half reads the parsed value without checking it.
      if (!IsInvariantInt(id) || id != std::to_string(*ReaderXmlJson::ParseInt(id)))
        Add(name, id, "", "a text number is decimal digits without leading zeros");
      auto cells = record.Cells();
      // The exemption needs the whole record to be empty. With fifteen languages filled and one
      // empty, the empty one is a fault even in "SkillBuffText", and a missing column is a fault
      // in any case.
      bool allEmpty = std::all_of(cells.begin(), cells.end(), [](auto& kv) { return kv.second.empty(); });
      for (const auto& lang : kLanguageColumns) {
        auto c = record.Find(lang);
        if (!c)
          Add(name, id, lang, "the language column is missing");
        else if (c->empty() && !(emptyRecordMeansNone && allEmpty))
          Add(name, id, lang, "the text is empty");
      }
      for (const auto& [attr, v] : cells)
        if (!languages.count(std::string(attr))) Add(name, id, std::string(attr), "not a language column");
    }
  }
};

}  // namespace

// A missing table gives a single fault and its cell checks are skipped. The grade bands are
// checked after the cells of "SkillInfo", since they pass over what the cell check reports.
std::vector<LintFault> LintTables(const CellTables& tables) {
  Checker ck;
  for (const auto& rule : Rules()) {
    auto t = tables.find(rule.name);
    if (t == tables.end()) {
      ck.Add(rule.name, "", "", "the table is missing");
      continue;
    }
    ck.CheckTable(rule, t->second);
    if (rule.name == "SkillInfo") ck.CheckGradeBands(t->second);
  }
  struct TextRule {
    const char* name;
    std::vector<int> ids;
    bool emptyMeansNone;
  };
  // A turret without a skill option has an all-empty name row in "SkillBuffText".
  const TextRule textRules[] = {{"RandomText", RandomTextNumbers(), false},
                                {"SkillBuffText", SkillBuffTextNumbers(), true},
                                {"PlayfabText", PlayfabTextNumbers(), false}};
  for (const auto& rule : textRules) {
    auto t = tables.find(rule.name);
    if (t == tables.end()) {
      ck.Add(rule.name, "", "", "the table is missing");
      continue;
    }
    ck.CheckTextTable(rule.name, t->second, rule.ids, rule.emptyMeansNone);
  }
  // The type and target of a turret are shown as numbered texts.
  auto skills = tables.find("SkillInfo");
  auto texts = tables.find("RandomText");
  // Runs only when both tables exist, as the loops above already report a missing one.
  if (skills != tables.end() && texts != tables.end()) {
    auto textTable = ReaderXmlJson::BuildTable(texts->second);
    auto skillTable = ReaderXmlJson::BuildTable(skills->second);
    for (const auto& record : skillTable.Records())
      for (const char* attr : {"T_Type", "T_Target"}) {
        auto c = record.Find(attr);
        if (!c) continue;
        auto n = ReaderXmlJson::ParseInt(*c);
        // Zero and negative numbers name no text and pass. A "T_Type" of "4" needs a record "4" in
        // "RandomText"; the number is printed anew for the lookup, so its spelling in the cell
        // does not matter.
        if (n && *n > 0 && !textTable.Contains(std::to_string(*n)))
          ck.Add("SkillInfo", std::string(record.id()), attr,
                 "names RandomText " + std::string(*c) + ", which does not exist");
      }
  }
  for (auto& f : LintKindValues(tables)) ck.faults.push_back(std::move(f));
  return ck.faults;
}

}  // namespace tddata
