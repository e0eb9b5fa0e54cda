/*
 * Checks the path of the game tables from CSV source to packed asset to reader, and the td-data
 * program that does the packing. The first tests feed small texts to ParseCsv; the shipped-table
 * tests also read the assets of the build, so those must be built beforehand. The program tests
 * run the real binary through a shell on a private copy of the sources. The linter tests work in
 * memory: they change a fresh copy of the parsed tables and look for the expected fault text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "tools/td-data/TableLint.h"
#include "tools/td-data/TableSource.h"

namespace {

namespace fs = std::filesystem;
using QK::XML::ReaderXmlJson;
using tddata::CellTables;
using tddata::LintFault;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path SourceDir() {
  const char* d = std::getenv("TD_SOURCE_DIR");
  return fs::path(d ? d : TD_SOURCE_ROOT) / "resources/TableSources";
}
fs::path AssetDir() {
  const char* d = std::getenv("TD_RESOURCES");
  return fs::path(d ? d : TD_RESOURCE_ROOT) / "XmlJsonDatas";
}

std::vector<fs::path> Sources() {
  std::vector<fs::path> v;
  for (auto& e : fs::directory_iterator(SourceDir()))
    if (e.path().extension() == ".csv") v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

// Runs a command, returning its exit status and standard output.
std::pair<int, std::string> RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, out};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // The loop above has read up to end of file, so the child is not stuck on a full pipe while
  // pclose waits for it. The result is a wait status, not an exit code: a child ended by a signal
  // has no code and is given as -1, like a failed popen.
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(TableSourceCsv, ReadsCommentsQuotesAndMissingCells) {
  auto t = tddata::ParseCsv("T",
                            "\xEF\xBB\xBF# a note, with a comma\n"
                            "id,a,b,c\r\n"
                            "\n"
                            "1,x,\"y, z\",\"say \"\"hi\"\"\"\n"
                            "# between records\n"
                            "2,,\"\",\"two\nlines\"\n");
  ASSERT_TRUE(t.errors.empty()) << t.errors[0];
  std::vector<std::array<std::string, 3>> got;
  // ColumnKey holds the record id and RowKey the attribute name, so a cell reads as record,
  // attribute, value.
  for (auto& c : t.cells) got.push_back({c.ColumnKey, c.RowKey, c.Value});
  std::vector<std::array<std::string, 3>> want = {
      {"1", "a", "x"},
      {"1", "b", "y, z"},
      {"1", "c", "say \"hi\""},
      {"2", "b", ""},  // quoted empty: an empty text; "a" of record 2 is simply missing
      {"2", "c", "two\nlines"}};
  EXPECT_EQ(got, want);
}

TEST(TableSourceCsv, NamesTheLineOfEachMalformedRow) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Line numbers count from 1. The unterminated field is reported at the line where it opens, 2,
  // though the text runs on past that line's end.
  const Case cases[] = {{"id,a\n1,2,3\n", "line 2: 3 fields, the header has 2"},
                        {"id,a\n,5\n", "line 2: the record has no id"},
                        {"id\n1\n", "line 1: the header has no attribute"},
                        {"id,,b\n", "line 1: attribute column 2 has no name"},
                        {"# only notes\n", "the source has no header line"},
                        {"id,a\n1,\"open\n", "line 2: unterminated quoted field"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = tddata::ParseCsv("T", c.text);
    ASSERT_FALSE(t.errors.empty());
    EXPECT_EQ(t.errors[0], c.error);
  }
}

// Every shipped table, from its source through the build's `td-data pack` to the reader: each
// source cell reads back as written, and the asset holds nothing else.
TEST(ShippedTables, EverySourceCellReadsBackFromThePackedAsset) {
  auto sources = Sources();
  // Without this floor an empty source directory would let the loop below pass with nothing
  // compared.
  ASSERT_GE(sources.size(), 11u);
  for (const auto& src : sources) {
    std::string name = src.stem().string();
    SCOPED_TRACE(name);
    auto table = tddata::ParseCsv(name, ReadAll(src));
    ASSERT_TRUE(table.errors.empty());
    ReaderXmlJson reader;
    ASSERT_TRUE(reader.LoadFromText(name, ReadAll(AssetDir() / (name + ".txt")))) << "build td_resources first";
    // The lookups below prove that no source cell got lost, but they would not notice an extra
    // one. The equal count closes that gap.
    size_t cells = 0;
    for (const auto& record : reader.index().at(name).Records()) cells += record.size();
    EXPECT_EQ(cells, table.cells.size());
    for (const auto& c : table.cells) {
      auto v = reader.Find(name, c.ColumnKey, c.RowKey);
      ASSERT_TRUE(v) << c.ColumnKey << " " << c.RowKey;
      EXPECT_EQ(*v, c.Value);
    }
  }
}

CellTables ShippedCells() {
  CellTables tables;
  for (const auto& src : Sources()) {
    auto t = tddata::ParseCsv(src.stem().string(), ReadAll(src));
    tables[t.name] = t.cells;
  }
  return tables;
}

TEST(ShippedTables, PassTheLinter) {
  auto faults = tddata::LintTables(ShippedCells());
  for (const auto& f : faults) ADD_FAILURE() << f.ToString();
}

TEST(ShippedTables, TurretRecordsFollowTheGameRules) {
  ReaderXmlJson reader;
  for (const char* t : {"TurretInfo", "MergeInfo", "MobInfo", "SkillInfo"})
    ASSERT_TRUE(reader.LoadFromText(t, ReadAll(AssetDir() / (std::string(t) + ".txt"))));
  for (int kind = 1; kind <= 63; ++kind) {
    SCOPED_TRACE(kind);
    // Starts at 0, so the level 1 attack must be positive too. A missing cell reads as -1 and
    // fails the same comparison.
    int prev = 0;
    for (int level = 1; level <= 12; ++level) {
      // Twelve consecutive records per kind: kind 2 starts at (2 - 1) * 12 + 1 = 13, and kind 63
      // ends at 62 * 12 + 12 = 756.
      std::string id = std::to_string((kind - 1) * 12 + level);
      int atk = reader.Int("TurretInfo", id, "Atk");
      EXPECT_GT(atk, prev);  // an upgrade always raises the attack
      prev = atk;
      // The attack speed never changes with the info level (a rising interval would be a loss
      // that the upgrade tab shows as a gain).
      EXPECT_EQ(reader.Str("TurretInfo", id, "AtkSpeed"),
                reader.Str("TurretInfo", std::to_string((kind - 1) * 12 + 1), "AtkSpeed"));
    }
    // Merged to level 10 at info level 12, the attack stays far from overflowing.
    double f = reader.Float("MergeInfo", std::to_string(kind), "value01");
    // After the loop prev is the attack at info level 12. Nine multiplications take it from merge
    // level 1 to 10: 1000 with a factor of 2 would become 512000. Working in double keeps the
    // product from overflowing before it is compared with the largest 32-bit int.
    double top = prev;
    for (int l = 2; l <= 10; ++l) top *= f;
    EXPECT_LT(top * 11, 2147483647.0);
  }
}

// Gives a test its own copy of the sources, so that it may damage a table without touching the
// shipped files. The process id in the path keeps parallel runs apart. Tests within one process
// use the same path in turn, so TearDown must clear it: copy_file throws when its target already
// exists.
class TdDataProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("td-data-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "src");
    for (const auto& src : Sources()) fs::copy_file(src, dir_ / "src" / src.filename());
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Bin() const { return TD_DATA_BIN; }
  fs::path dir_;
};

TEST_F(TdDataProgram, LintNamesAMissingCellAndFails) {
  // Record 13 (kind 2, info level 1) loses its attack.
  std::string text = ReadAll(dir_ / "src/TurretInfo.csv");
  // The leading newline ties the match to the start of a line, so neither record 113 nor a value
  // 13 is hit.
  auto pos = text.find("\n13,");
  ASSERT_NE(pos, std::string::npos);
  auto comma = text.find(',', pos + 4);
  // The matched text is 4 characters long, so pos + 4 is where the first attribute, Atk, begins.
  // Erasing up to the next comma leaves an unquoted empty field, which the parser treats as a
  // missing cell; a quoted one would be an empty text.
  text.erase(pos + 4, comma - (pos + 4));
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // pack reads it.
  std::ofstream(dir_ / "src/TurretInfo.csv", std::ios::trunc) << text;

  auto [packRc, packOut] =
      RunCommand(Bin() + " pack " + (dir_ / "src").string() + " " + (dir_ / "res/XmlJsonDatas").string());
  ASSERT_EQ(packRc, 0) << packOut;
  // Packing succeeds despite the gap, and lint is what must catch it. It takes the directory above
  // XmlJsonDatas.
  auto [rc, out] = RunCommand(Bin() + " lint " + (dir_ / "res").string() + " 2>&1");
  EXPECT_NE(rc, 0);
  EXPECT_NE(out.find("TurretInfo record 13 attribute Atk: the cell is missing"), std::string::npos) << out;
  EXPECT_NE(out.find("1 fault(s)"), std::string::npos) << out;
}

TEST_F(TdDataProgram, HelpGoesToStandardOutputAndAWrongCommandLineFails) {
  for (const char* help : {"--help", "-h"}) {
    auto [rc, out] = RunCommand(Bin() + " " + help + " 2>/dev/null");
    EXPECT_EQ(rc, 0) << help;
    EXPECT_NE(out.find("td-data lint"), std::string::npos) << help << ": " << out;
  }
  for (const char* wrong : {"", "no-such-command", "pack only-one"}) {
    auto [rc, out] = RunCommand(Bin() + " " + wrong + " 2>/dev/null");
    EXPECT_EQ(rc, 2) << wrong;
    EXPECT_EQ(out, "") << wrong << ": the usage goes to standard error";
  }
}

TEST_F(TdDataProgram, GetPrintsWhatTheGettersReturnAndTheMissValueOnAMiss) {
  ASSERT_EQ(RunCommand(Bin() + " pack " + (dir_ / "src").string() + " " + (dir_ / "res/XmlJsonDatas").string()).first,
            0);
  ReaderXmlJson reader;
  ASSERT_TRUE(reader.LoadFromText("MobInfo", ReadAll(dir_ / "res/XmlJsonDatas/MobInfo.txt")));
  std::string res = (dir_ / "res").string();
  struct Case {
    std::string args;
    std::string want;
    bool warns;
  };
  // The wanted texts of the first two come from the reader itself, so they follow the table. The
  // float is written out because its format matters: 1.8, where std::to_string would give
  // 1.800000. A miss prints -1 for a number and an empty line for text.
  const Case cases[] = {
      {"MobInfo 101 Name", std::string(reader.Str("MobInfo", "101", "Name")) + "\n", false},
      {"--int MobInfo 101 Hp", std::to_string(reader.Int("MobInfo", "101", "Hp")) + "\n", false},
      {"--float MobInfo 301 Speed", "1.8\n", false},
      {"--int MobInfo 101 Nothing", "-1\n", true},
      {"--float MobInfo 99 Speed", "-1\n", true},
      {"NoTable 1 x", "\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The resource directory goes between the flag and the table name, so the case text is split:
    // "--int MobInfo 101 Hp" becomes the flag "--int " and the rest "MobInfo 101 Hp".
    std::string flag, rest = c.args;
    if (rest.rfind("--", 0) == 0) {
      flag = rest.substr(0, rest.find(' ')) + " ";
      rest = rest.substr(rest.find(' ') + 1);
    }
    auto [rc, out] = RunCommand(Bin() + " get " + flag + res + " " + rest + " 2>" + (dir_ / "err.txt").string());
    // A miss still exits with 0; the reader's warning on standard error is the sign of it. The
    // shell empties err.txt before each command, so an earlier warning cannot leak into a later
    // case.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, c.want);
    EXPECT_EQ(ReadAll(dir_ / "err.txt").find("ReaderXmlJson : Error Get") != std::string::npos, c.warns);
  }
}

// The rules of the linter, each on the shipped tables with one change.
TEST(TableLint, NamesTheCellOfEachKindOfFault) {
  using Edit = std::function<void(CellTables&)>;
  auto set = [](const char* table, const char* record, const char* attr, const char* value) {
    return [=](CellTables& t) {
      for (auto& c : t[table])
        if (c.ColumnKey == record && c.RowKey == attr) c.Value = value;
    };
  };
  auto drop = [](const char* table, const char* record, const char* attr) {
    return [=](CellTables& t) {
      auto& v = t[table];
      // Removes the matching cell altogether, which the linter tells apart from a cell that is
      // there with an empty value.
      v.erase(std::remove_if(v.begin(), v.end(), [&](auto& c) { return c.ColumnKey == record && c.RowKey == attr; }),
              v.end());
    };
  };
  struct Case {
    const char* what;
    Edit edit;
    std::string fault;
  };
  const Case cases[] = {
      {"decimal comma", set("TurretInfo", "5", "AtkSpeed", "0,8"),
       "TurretInfo record 5 attribute AtkSpeed: \"0,8\" is not a number with a point"},
      {"blank in an integer", set("MobInfo", "101", "Hp", " 40"),
       "MobInfo record 101 attribute Hp: \" 40\" is not an integer"},
      {"grade out of band", set("SkillInfo", "19", "SkillGrade", "0"),
       "SkillInfo record 19 attribute SkillGrade: grade 0 is outside its band"},
      {"unknown merge value", set("MergeInfo", "6", "MergeParam01", "Param03"),
       "MergeInfo record 6 attribute MergeParam01: \"Param03\" names no attribute"},
      {"second SP bonus without its value", set("LevelupInfo", "1", "formula01", "1"),
       "LevelupInfo record 1 attribute LvUpParam01: the cell is missing"},
      {"missing record", drop("DailyPrice", "9", "Value"), "DailyPrice record 9: the record is missing"},
      {"missing language", drop("PlayfabText", "81", "th"),
       "PlayfabText record 81 attribute th: the language column is missing"},
      {"empty text", set("RandomText", "119", "ja", ""), "RandomText record 119 attribute ja: the text is empty"},
      {"text number missing", drop("RandomText", "366", "ko"),
       "RandomText record 366 attribute ko: the language column is missing"},
      {"type text that does not exist", set("SkillInfo", "3", "T_Type", "9999"),
       "SkillInfo record 3 attribute T_Type: names RandomText 9999"},
      {"repeated attribute",
       [](CellTables& t) {
         // The initializer of a cell takes the attribute first and the record second: this adds
         // Cost to record 3, which already has it.
         t["PvpReward"].push_back({"Cost", "3", "1"});
       },
       "PvpReward record 3 attribute Cost: the attribute repeats"},
      {"record split in two runs",
       [](CellTables& t) {
         // The attribute is new, but the cell lands at the end of the table, apart from the other
         // cells of record 2, and so opens a second run of that record.
         t["PvpReward"].push_back({"Extra", "2", "1"});
       },
       "PvpReward record 2: the record repeats"},
      {"missing table", [](CellTables& t) { t.erase("LevelupInfo"); }, "LevelupInfo: the table is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CellTables tables = ShippedCells();
    c.edit(tables);
    auto faults = tddata::LintTables(tables);
    bool found = false;
    for (auto& f : faults) found |= f.ToString().rfind(c.fault, 0) == 0;
    EXPECT_TRUE(found) << "want: " << c.fault << "\ngot: " << (faults.empty() ? "none" : faults[0].ToString());
  }
}

}  // namespace
