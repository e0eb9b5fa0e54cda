/*
 * Checks the reader that unpacks text assets into tables and looks values up by table, record and
 * attribute. An asset is JSON with a datas list of cells, packed by Etc::CompressString;
 * LoadFromText unpacks it, groups the cells into records and puts the table into the index. The
 * lookups Str, Int and Float then read from that index and answer a miss with a fixed value and a
 * warning. The tests go from grouping and lookup through damaged assets and unusual JSON to the
 * shared reader behind Instance, which loads a whole folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace {

using QK::XML::ReaderXmlJson;
namespace fs = std::filesystem;

// An asset holding these cells, written the way the content tool writes them.
std::string Asset(const std::string& datasJson) { return Etc::CompressString("{\"datas\":[" + datasJson + "]}"); }

// RowKey carries the attribute and ColumnKey the record id: Cell("Atk", "7", "15") is read back
// with Int(table, "7", "Atk") as 15. The texts are pasted in unescaped, so a quote or backslash
// must be passed already escaped for JSON.
std::string Cell(const std::string& row, const std::string& column, const std::string& value) {
  return "{\"RowKey\":\"" + row + "\",\"ColumnKey\":\"" + column + "\",\"Value\":\"" + value + "\"}";
}

// A cell's fields are given in the order attribute, record, value, while Find takes the record
// first.
ReaderXmlJson::Table Build(std::vector<QK::XmlJsonData> cells) { return ReaderXmlJson::BuildTable(cells); }

TEST(ReaderXmlJsonIndex, EmptyDatasGivesATableWithNoRecords) {
  ReaderXmlJson reader;
  // An empty datas list is a good asset: the table is in the index, and a lookup in it misses like
  // any other.
  ASSERT_TRUE(reader.LoadFromText("Empty", Asset("")));
  ASSERT_EQ(reader.index().count("Empty"), 1u);
  EXPECT_TRUE(reader.index().at("Empty").empty());
  eng::LogCapture log;
  EXPECT_EQ(reader.Int("Empty", "1", "Atk"), -1);
  EXPECT_TRUE(log.Contains("Error GetIntValue", eng::LogLevel::Warning));
}

TEST(ReaderXmlJsonIndex, GroupsRecordsAndKeepsTheFirstOfARepeatedAttribute) {
  // The last record ends in a repeat: it must still be stored, with the first value.
  auto t = Build({{"Atk", "1", "10"},
                  {"Atk", "1", "99"},
                  {"AtkSpeed", "1", "0.5"},
                  {"Atk", "2", "20"},
                  {"Hp", "3", "7"},
                  {"Hp", "3", "8"}});
  // The size counts records, not cells: six cells make three records here.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t.Find("1", "Atk"), "10");
  EXPECT_EQ(t.Find("1", "AtkSpeed"), "0.5");
  EXPECT_EQ(t.Find("2", "Atk"), "20");
  EXPECT_EQ(t.Find("3", "Hp"), "7");
}

TEST(ReaderXmlJsonIndex, ARecordSplitIntoTwoRunsIsMergedNotReplaced) {
  // Record 1 comes back after record 2. Its second run must add AtkSpeed to the record already
  // there, and its 11 loses to the earlier 10 as any repeat does.
  auto t = Build({{"Atk", "1", "10"}, {"Atk", "2", "20"}, {"Atk", "1", "11"}, {"AtkSpeed", "1", "0.5"}});
  EXPECT_EQ(t.Find("1", "Atk"), "10");
  EXPECT_EQ(t.Find("1", "AtkSpeed"), "0.5");
  EXPECT_EQ(t.Find("2", "Atk"), "20");
}

TEST(ReaderXmlJsonLookup, MissesGiveTheMissValueAndAWarningNamingTheThreeKeys) {
  ReaderXmlJson reader;
  ASSERT_TRUE(reader.LoadFromText("TurretInfo", Asset(Cell("Atk", "7", "15") + "," + Cell("Name", "7", "x"))));
  struct Case {
    const char* table;
    const char* record;
    const char* attribute;
  };
  // Missing table, missing record (including the same id with a leading zero), missing attribute.
  for (Case c : {Case{"NoTable", "7", "Atk"}, Case{"TurretInfo", "8", "Atk"}, Case{"TurretInfo", "07", "Atk"},
                 Case{"TurretInfo", "7", "AtkSpeed"}}) {
    SCOPED_TRACE(std::string(c.table) + " " + c.record + " " + c.attribute);
    // The message uses the cells' own member names, so the record stands after ColumnKey and the
    // attribute after RowKey.
    std::string keys =
        std::string(" \n FileName : ") + c.table + " \n ColumnKey : " + c.record + "\n RowKey : " + c.attribute;
    // A new capture for each case, so a warning from an earlier case cannot satisfy this one.
    eng::LogCapture log;
    // A text miss gives an empty text and a number miss gives -1. A cell that really holds such a
    // value looks the same to the caller; only the warning tells them apart.
    EXPECT_EQ(reader.Str(c.table, c.record, c.attribute), "");
    EXPECT_TRUE(log.Contains("ReaderXmlJson : Error GetStrValue" + keys, eng::LogLevel::Warning));
    EXPECT_EQ(reader.Int(c.table, c.record, c.attribute), -1);
    EXPECT_TRUE(log.Contains("ReaderXmlJson : Error GetIntValue" + keys, eng::LogLevel::Warning));
    EXPECT_EQ(reader.Float(c.table, c.record, c.attribute), -1.0f);
    EXPECT_TRUE(log.Contains("ReaderXmlJson : Error GetFloatValue" + keys, eng::LogLevel::Warning));
  }
  // The counterpart of the misses: a hit must not warn.
  eng::LogCapture quiet;
  EXPECT_EQ(reader.Int("TurretInfo", "7", "Atk"), 15);
  EXPECT_EQ(quiet.Count(eng::LogLevel::Warning), 0u);
}

TEST(ReaderXmlJsonLookup, NumbersParseInTheInvariantFormWhateverTheLocale) {
  // A locale with a decimal comma must not change how "0.5" reads.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  struct Case {
    const char* text;
    bool isInt;
    double want;  // -1 for a cell that does not parse
  };
  // Blanks around a number and a leading plus are accepted. An integer cell holding 1.5 is a miss,
  // not cut to 1, and 99999999999 does not fit an int. For floats, 1e99 and 3.5e38 lie above the
  // largest value, about 3.4e38, and miss, while 1e-50 is too small and becomes 0.
  const Case cases[] = {
      {"42", true, 42},        {"-3", true, -3},     {" 12 ", true, 12},      {"+5", true, 5},
      {"1.5", true, -1},       {"1,5", true, -1},    {"abc", true, -1},       {"99999999999", true, -1},
      {"", true, -1},          {"0.5", false, 0.5},  {"-1.25", false, -1.25}, {"3", false, 3},
      {"1e2", false, 100},     {"0,5", false, -1},   {"nan", false, -1},      {"inf", false, -1},
      {"1.2.3", false, -1},    {"1e99", false, -1},  {"1e-50", false, 0},     {"-1e-400", false, 0},
      {"1e-40", false, 1e-40}, {"3.5e38", false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.isInt) {
      auto v = ReaderXmlJson::ParseInt(c.text);
      EXPECT_EQ(v.value_or(-1), static_cast<int>(c.want));
    } else {
      auto v = ReaderXmlJson::ParseFloat(c.text);
      EXPECT_FLOAT_EQ(v.value_or(-1.0f), static_cast<float>(c.want));
    }
  }
  // An underflowing cell reads as its nearest float (a subnormal, or zero), never as a miss.
  EXPECT_EQ(ReaderXmlJson::ParseFloat("1e-40").value_or(-1), 1e-40f);
  // Compared exactly, where EXPECT_FLOAT_EQ in the loop allows a difference of up to 4 units in
  // the last place.
  EXPECT_EQ(ReaderXmlJson::ParseFloat("1e-50").value_or(-1), 0.0f);
  // The locale belongs to the whole process, so it must be put back before other tests run.
  std::setlocale(LC_NUMERIC, saved.c_str());

  ReaderXmlJson reader;
  // The cell exists but is no number: the numeric lookups treat it as a miss with a message of its
  // own, while Str still returns the raw text.
  ASSERT_TRUE(reader.LoadFromText("T", Asset(Cell("Atk", "1", "ten"))));
  eng::LogCapture log;
  EXPECT_EQ(reader.Int("T", "1", "Atk"), -1);
  EXPECT_TRUE(log.Contains("\"ten\" is not an integer", eng::LogLevel::Warning));
  EXPECT_EQ(reader.Float("T", "1", "Atk"), -1.0f);
  EXPECT_EQ(reader.Str("T", "1", "Atk"), "ten");
}

// A table packed with Etc::CompressString would hide a mistake shared by packing and unpacking. A
// file packed by another encoder does not.
TEST(ReaderXmlJsonAsset, AnAssetMadeByPythonsBase64AndGzipReadsRight) {
  // The environment variable wins over the path compiled in. It is tested for null first, as a
  // path must not be built from a null pointer.
  std::ifstream in(fs::path(std::getenv("TD_SOURCE_DIR") ? std::getenv("TD_SOURCE_DIR") : TD_SOURCE_ROOT) /
                   "tests/fixtures/PyTable.txt");
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  ReaderXmlJson reader;
  ASSERT_TRUE(reader.LoadFromText("PyTable", ss.str()));
  EXPECT_EQ(reader.Int("PyTable", "13", "Atk"), 250);  // the repeat (999) lost
  EXPECT_FLOAT_EQ(reader.Float("PyTable", "13", "AtkSpeed"), 0.85f);
  EXPECT_EQ(reader.Str("PyTable", "7", "ko"), "공격력");
  EXPECT_EQ(reader.Str("PyTable", "7", "ja"), "攻撃力\\n２行目");  // the line break stays two characters
  EXPECT_EQ(reader.Str("PyTable", "7", "hi"), "आक्रमण");
  EXPECT_FLOAT_EQ(reader.Float("PyTable", "101", "Speed"), -1.25f);
}

TEST(ReaderXmlJsonAsset, BrokenAssetsAreLeftOutWithAWarning) {
  std::string good = Asset(Cell("Atk", "1", "5"));
  // The first base64 symbol holds the top bits of the length's low byte: changing it states a
  // length the stream does not have.
  std::string wrongLength = good;
  // A to B adds 4 to the low byte, and any other symbol becomes A and clears its top six bits.
  // Either way the text stays valid base64, so only the length is wrong.
  wrongLength[0] = wrongLength[0] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string text;
  };
  // Each row breaks one layer of the envelope. "AAA=" decodes to two bytes, fewer than the four of
  // the length, and four ff bytes are -1 as a signed length. The cut is rounded down to a multiple
  // of 4 symbols, for example 100 to 50 to 48, so the base64 stays whole and the gzip stream is
  // what ends early. The last three unpack well and fail on their content.
  const Case cases[] = {{"not base64", "@@@@"},
                        {"too short", "AAA="},
                        {"wrong length", wrongLength},
                        {"negative length", "/////w=="},  // ff ff ff ff
                        {"truncated gzip", good.substr(0, good.size() / 2 / 4 * 4)},
                        {"not JSON", Etc::CompressString("datas")},
                        {"no datas", Etc::CompressString("{\"rows\":[]}")},
                        {"datas not an array", Etc::CompressString("{\"datas\":{}}")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderXmlJson reader;
    eng::LogCapture log;
    EXPECT_FALSE(reader.LoadFromText("Bad", c.text));
    // A failed load leaves no entry, unlike an empty datas list, which leaves an empty table.
    EXPECT_EQ(reader.index().count("Bad"), 0u);
    EXPECT_GE(log.Count(eng::LogLevel::Warning), 1u);
  }
}

TEST(ReaderXmlJsonAsset, CellsThatAreNotThreeTextsAreSkippedAndTheRestKept) {
  ReaderXmlJson reader;
  eng::LogCapture log;
  // The middle cell has the number 5 as its Value and not a text. Only that cell is dropped, and
  // the warning counts cells from 0, so it is named cell 1.
  ASSERT_TRUE(reader.LoadFromText(
      "T",
      Asset(Cell("Atk", "1", "5") + ",{\"RowKey\":\"Hp\",\"ColumnKey\":\"1\",\"Value\":5}," + Cell("Hp", "2", "9"))));
  EXPECT_EQ(reader.Int("T", "1", "Atk"), 5);
  EXPECT_EQ(reader.Int("T", "2", "Hp"), 9);
  EXPECT_FALSE(reader.Find("T", "1", "Hp"));
  EXPECT_TRUE(log.Contains("cell 1", eng::LogLevel::Warning));
}

TEST(ReaderXmlJsonAsset, ReadsTheTextAsAWholeJsonParseWould) {
  const std::string a = Cell("Atk", "1", "5"), b = Cell("Hp", "2", "9");
  struct Case {
    const char* what;
    std::string json;
    bool loads;
    // Pairs that must be found after loading; the absent list below holds pairs that must not be.
    std::vector<std::pair<std::string, std::string>> present;  // record, attribute
    std::vector<std::pair<std::string, std::string>> absent;
  };
  // A syntax error anywhere rejects the whole text, even in another member or after the object,
  // while a cell of the wrong kind is only skipped. Two repeat rules meet here: inside one JSON
  // object the last member of a name counts, but between cells the first value of an attribute
  // does.
  const std::vector<Case> cases = {
      {"a repeated datas counts in its last occurrence",
       "{\"datas\":[" + a + "],\"datas\":[" + b + "]}",
       true,
       {{"2", "Hp"}},
       {{"1", "Atk"}}},
      {"a last datas that is not an array", "{\"datas\":[" + a + "],\"datas\":{}}", false, {}, {}},
      {"members around datas, of every kind",
       "{\"v\":1,\"n\":null,\"t\":true,\"o\":{\"x\":[1.5e-3,\"s\"]},\"datas\":[" + a + "],\"z\":-0}",
       true,
       {{"1", "Atk"}},
       {}},
      {"an integer longer than 64 bits elsewhere",
       "{\"big\":123456789012345678901234567890,\"datas\":[" + a + "]}",
       true,
       {{"1", "Atk"}},
       {}},
      {"text after the object", "{\"datas\":[" + a + "]} x", false, {}, {}},
      {"a second value after the object", "{\"datas\":[" + a + "]}{}", false, {}, {}},
      {"a broken value in another member", "{\"x\":tru,\"datas\":[" + a + "]}", false, {}, {}},
      {"a number too large for a float elsewhere", "{\"x\":1e400,\"datas\":[" + a + "]}", false, {}, {}},
      {"a raw line break inside a text",
       "{\"datas\":[{\"RowKey\":\"A\ntk\",\"ColumnKey\":\"1\",\"Value\":\"5\"}]}",
       false,
       {},
       {}},
      {"members in any order, escapes and extra members",
       "{\"datas\":[{\"Val\\u0075e\":\"\\u00e9\",\"Note\":[1],\"ColumnKey\":\"7\",\"RowKey\":\"Name\"}]}",
       true,
       {{"7", "Name"}},
       {}},
      {"a cell whose last Value is a number is skipped",
       "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":\"5\",\"Value\":5}," + b + "]}",
       true,
       {{"2", "Hp"}},
       {{"1", "Atk"}}},
      {"a comma after the last cell", "{\"datas\":[" + a + ",]}", false, {}, {}},
      {"a member without its colon",
       "{\"datas\":[{\"RowKey\" \"Atk\",\"ColumnKey\":\"1\",\"Value\":\"5\"}]}",
       false,
       {},
       {}},
      {"blanks between every token",
       " {\n \"datas\" : [ {\"RowKey\" : \"Atk\" ,\t\"ColumnKey\":\"1\",\"Value\":\"5\"} ,\r\n" + b + " ] }\n",
       true,
       {{"1", "Atk"}, {"2", "Hp"}},
       {}},
      {"a second half of a surrogate pair alone",
       "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":\"\\udc00\"}]}",
       false,
       {},
       {}},
      {"a byte that is not UTF-8 inside a text",
       "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":\"\xff\"}]}",
       false,
       {},
       {}},
      {"an unknown escape", "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":\"\\q\"}]}", false, {}, {}},
      {"a raw tab inside a Value after the tool's own keys",
       "{\"datas\":[" + a + ",{\"RowKey\":\"Hp\",\"ColumnKey\":\"2\",\"Value\":\"9\t\"}]}",
       false,
       {},
       {}},
      {"a cell in the tool's shape cut short at the end",
       "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Va",
       false,
       {},
       {}},
      {"a cell whose last Value is a text is kept",
       "{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":5,\"Value\":\"6\"}]}",
       true,
       {{"1", "Atk"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderXmlJson reader;
    eng::LogCapture log;
    EXPECT_EQ(reader.LoadFromText("T", Etc::CompressString(c.json)), c.loads);
    // A refused asset must leave at least one warning to explain it.
    if (!c.loads) {
      EXPECT_GE(log.Count(eng::LogLevel::Warning), 1u);
    }
    for (const auto& [record, attribute] : c.present) EXPECT_TRUE(reader.Find("T", record, attribute));
    for (const auto& [record, attribute] : c.absent) EXPECT_FALSE(reader.Find("T", record, attribute));
    // The list of cells for tools reads the same cells.
    auto cells = ReaderXmlJson::FromJson(c.json);
    // FromJson gets the plain JSON without the envelope, and must accept and refuse the same texts
    // as LoadFromText.
    EXPECT_EQ(cells.has_value(), c.loads);
  }
  ReaderXmlJson reader;
  ASSERT_TRUE(reader.LoadFromText(
      "E", Etc::CompressString("{\"datas\":[{\"Val\\u0075e\":\"\\u00e9\",\"ColumnKey\":\"7\",\"RowKey\":\"Name\"}]}")));
  // The escape in the member name stands for u, so the name reads Value. Names must be decoded
  // before they are compared, or this cell would seem to lack its value.
  EXPECT_EQ(reader.Str("E", "7", "Name"), "\u00e9");
  // Escapes of every kind decode as a whole parse decodes them, in keys' texts and values alike.
  ASSERT_TRUE(reader.LoadFromText(
      "F",
      Etc::CompressString("{\"datas\":[{\"RowKey\":\"N\\u0061me\",\"ColumnKey\":\"7\",\"Value\":"
                          "\"a\\\"b\\\\c\\/d\\te\\n\\ud83d\\ude00\\u20ac long enough to span sixteen bytes\"}]}")));
  // The two halves ud83d and ude00 must join into the single character U+1F600. The long plain
  // tail checks that copying goes on correctly after the escapes.
  EXPECT_EQ(reader.Str("F", "7", "Name"), "a\"b\\c/d\te\n\U0001F600\u20ac long enough to span sixteen bytes");
  // Cells that start as the content tool writes them and then differ: the whole cell is read
  // again as any JSON, escapes decoded and the last of a repeated member counting.
  ASSERT_TRUE(reader.LoadFromText(
      "G", Etc::CompressString("{\"datas\":[{\"RowKey\":\"Atk\",\"ColumnKey\":\"1\",\"Value\":\"5\",\"Value\":\"6\"},"
                               "{\"RowKey\":\"Hp\",\"ColumnKey\":\"1\",\"Value\":\"\\u0037\"},"
                               "{\"RowKey\":\"Name\",\"ColumnKey\":\"1\",\"Value\":\"x\"\n}]}")));
  // The repeated Value gives 6, the last one, and the escape 0037 is the digit 7. The third cell
  // differs only by a line break before its closing brace.
  EXPECT_EQ(reader.Str("G", "1", "Atk"), "6");
  EXPECT_EQ(reader.Str("G", "1", "Hp"), "7");
  EXPECT_EQ(reader.Str("G", "1", "Name"), "x");
}

TEST(EtcEnvelope, RoundTripsTextOfAnySize) {
  // Covers no bytes at all, a single byte, text whose characters take several bytes each, and a
  // long run that packs to far less than its full size.
  for (std::string text : {std::string(), std::string("a"), std::string("한국어 テキスト"), std::string(100000, 'x')}) {
    auto back = Etc::DecompressString(Etc::CompressString(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
  }
}

// The reader as the game reaches it: through Instance, loading every asset of the folder.
class ReaderXmlJsonInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the scene first, so that a reader left by an earlier test cannot answer with its own
    // tables.
    eng::SceneManager::Reset();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("td-reader-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "XmlJsonDatas");
    Write("XmlJsonDatas/MobInfo.txt", Asset(Cell("Hp", "101", "30") + "," + Cell("Speed", "101", "1.5")));
    Write("XmlJsonDatas/PvpReward.txt", Asset(Cell("Cost", "2", "50")));
    // The root is the parent of XmlJsonDatas. The files are written before any test asks for
    // Instance, because the reader loads the folder when it is created.
    eng::Resources::SetRoot(dir_.string());
  }
  void TearDown() override {
    eng::SceneManager::Reset();
    fs::remove_all(dir_);
  }
  // The stream is a temporary, so it is closed and the file complete when the statement ends.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  fs::path dir_;
};

TEST_F(ReaderXmlJsonInstance, FirstUseCreatesTheReaderAndLoadsEveryTable) {
  // No reader exists yet, so this lookup has to create one and load the folder before it answers.
  // The table name is the file name without its extension.
  EXPECT_EQ(ReaderXmlJson::GetIntValue("MobInfo", "101", "Hp"), 30);
  EXPECT_FLOAT_EQ(ReaderXmlJson::GetFloatValue("MobInfo", "101", "Speed"), 1.5f);
  EXPECT_EQ(ReaderXmlJson::GetStrValue("PvpReward", "2", "Cost"), "50");
  ReaderXmlJson* reader = ReaderXmlJson::Instance();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->gameObject()->name(), "ReaderXmlJson");
  EXPECT_EQ(reader->index().size(), 2u);
  EXPECT_EQ(ReaderXmlJson::Instance(), reader);  // one reader, made once
}

TEST_F(ReaderXmlJsonInstance, AReaderPlacedInASceneIsUsedAndASecondOneRemovesItself) {
  auto* go = eng::GameObject::Create("Tables");
  auto* placed = go->AddComponent<ReaderXmlJson>();
  // Loaded when it woke, so no lookup before its first frame misses.
  EXPECT_EQ(ReaderXmlJson::Instance(), placed);
  // No frame has run since the component was added, so the tables must have been loaded during
  // AddComponent.
  EXPECT_EQ(ReaderXmlJson::GetIntValue("PvpReward", "2", "Cost"), 50);
  auto* second = eng::GameObject::Create("Tables2");
  second->AddComponent<ReaderXmlJson>();
  // The second reader asks for its removal while it is being added, again without a frame, and
  // Instance keeps pointing to the first.
  EXPECT_TRUE(second->IsDestroyRequested());
  EXPECT_EQ(ReaderXmlJson::Instance(), placed);
}

}  // namespace
