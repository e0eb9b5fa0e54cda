/*
 * Tests the lint of item records and game data against a scratch resource root built from the
 * shipped files. The fixture copies those files, adds empty pictures and loads the packed tables,
 * which gives a state without faults. The tests then damage the scratch copy through Edit, Data,
 * Write or plain file removal, and look for a fault with the right place and message. They also
 * cover when a missing picture is a warning and when a fault, and the exit status of the command
 * line tool. The shipped files are only read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "tools/td-data/ItemContentLint.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using tddata::LintFault;

// The environment variable wins over the path built in at compile time. It names the source folder
// itself, since "resources" is added here.
fs::path SourceResources() {
  const char* d = std::getenv("TD_SOURCE_DIR");
  return fs::path(d ? d : TD_SOURCE_ROOT) / "resources";
}
// Unlike TD_SOURCE_DIR, TD_RESOURCES must name the resource folder directly, as nothing is added
// to it.
fs::path BuildResources() {
  const char* d = std::getenv("TD_RESOURCES");
  return fs::path(d ? d : TD_RESOURCE_ROOT);
}

// Binary mode keeps packed data and line ends as they are stored. A file that cannot be opened
// gives an empty text and no error, so a wrong path shows up only later, for example as a JSON
// parse exception in Edit.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The packed tables the item checks read, as the tool loads them.
tddata::CellTables PackedTables() {
  tddata::CellTables tables;
  for (const char* name : {"SkillInfo", "RandomText"}) {
    auto json = Etc::DecompressString(ReadAll(BuildResources() / "XmlJsonDatas" / (std::string(name) + ".txt")));
    // A table that does not unpack or parse is left out without a message.
    // ShippedItemsAndGameDataAreClean would notice, because it asserts that both tables hold
    // something.
    if (json)
      if (auto data = QK::XML::ReaderXmlJson::FromJson(*json)) tables[name] = data->datas;
  }
  return tables;
}

// A resource root holding the shipped box items and game data, the PvP maps, and an empty picture for
// every icon the items name, so that it lints clean.
class ItemLintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // The folder is cleared first in case an earlier process with the same id left one behind.
    root_ = fs::temp_directory_path() / ("td-item-lint-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* dir : {"BoxItems", "GameData", "PvpMap"})
      fs::copy(SourceResources() / dir, root_ / dir, fs::copy_options::recursive);
    for (auto& e : fs::recursive_directory_iterator(root_ / "BoxItems")) {
      if (!e.is_regular_file()) continue;
      // Each item must have an IconPath that is text and not empty: the conversion throws on
      // another type, and substr(1) throws on an empty text.
      std::string icon = Json::parse(ReadAll(e.path()))["IconPath"];
      // The first character is dropped because joining a path that starts with a slash would
      // discard root_ and point outside the scratch folder.
      fs::create_directories((root_ / icon.substr(1)).parent_path());
      // Opening the stream is enough to create the file, and its content stays empty. Items that
      // share a picture just open it again.
      std::ofstream(root_ / icon.substr(1));
    }
    tables_ = PackedTables();
  }
  void TearDown() override { fs::remove_all(root_); }

  // Parses a file of the scratch root, lets the caller change it and writes it back whole. The
  // file must hold valid JSON, or the parse throws and the test fails. The ordered JSON type keeps
  // the fields in their order.
  void Edit(const std::string& file, const std::function<void(Json&)>& change) {
    Json j = Json::parse(ReadAll(root_ / file));
    change(j);
    Write(file, j.dump(1));
  }
  // Replaces the whole file, or creates it if its folder exists. The text is written byte for
  // byte, which matters for the cases with \r\n line ends and for the deliberately broken JSON.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  // Sets or, with an empty value, removes one data entry of an item.
  void Data(const std::string& file, const std::string& key, const std::string& value) {
    Edit(file, [&](Json& j) {
      // Keys and values are two parallel arrays, so both are rebuilt together. That keeps them
      // equally long and in order, and a case meant to show a bad value does not also show a
      // length mismatch.
      Json keys = Json::array(), values = Json::array();
      bool set = false;
      for (size_t i = 0; i < j["_itemData"]["m_keys"].size(); ++i) {
        if (j["_itemData"]["m_keys"][i] == key) {
          set = true;
          // Skipping here drops the key and its value alike. set is already true, so the entry is
          // not added again after the loop.
          if (value.empty()) continue;
          keys.push_back(key), values.push_back(value);
        } else {
          keys.push_back(j["_itemData"]["m_keys"][i]), values.push_back(j["_itemData"]["m_values"][i]);
        }
      }
      // A key the item did not have goes to the end. Removing an absent key changes nothing.
      if (!set && !value.empty()) keys.push_back(key), values.push_back(value);
      // The object is built anew from the two arrays, so anything else inside _itemData would be
      // lost.
      j["_itemData"] = {{"m_keys", keys}, {"m_values", values}};
    });
  }

  // The scratch root of this process, which tests may edit or delete freely. SetUp builds it again
  // for each test.
  fs::path root_;
  // Loaded once per test and held in memory, so edits under root_ do not touch it.
  tddata::CellTables tables_;
};

// Puts each fault on a line of its own for failure messages, and gives an empty text when there
// are none.
std::string Show(const std::vector<LintFault>& faults) {
  std::string s;
  for (auto& f : faults) s += "\n  " + f.ToString();
  return s;
}

TEST_F(ItemLintFixture, ShippedItemsAndGameDataAreClean) {
  // These come first because a missing table would otherwise be hard to tell from a fault in the
  // items. The lint compares items with both: turret grades with SkillInfo, name texts with
  // RandomText.
  ASSERT_FALSE(tables_["SkillInfo"].empty());
  ASSERT_FALSE(tables_["RandomText"].empty());
  auto r = tddata::LintItemContent(root_, tables_);
  EXPECT_TRUE(r.faults.empty()) << Show(r.faults);
  EXPECT_TRUE(r.warnings.empty()) << Show(r.warnings);
}

TEST_F(ItemLintFixture, NamesTheFileAndFieldOfEachKindOfFault) {
  const std::string basic = "BoxItems/Basic/", shop = "BoxItems/Shop/", pvp = "BoxItems/Pvp/", tur = "BoxItems/Turret/";
  // table, record and attribute must match a fault exactly, while message need only be part of its
  // text. table is a path relative to the root: a file when one record is wrong, or a folder such
  // as BoxItems/Turret when the set as a whole is, for instance when an id is missing or comes
  // twice.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string table, record, attribute, message;
  };
  // The edits are stored as functions and run later, each on a fresh copy. Some appear twice
  // because one edit causes two faults: giving specialpack_7box the ItemType 11 leaves kind 11
  // with two records and kind 12 with none. Bad values often sit just past a limit: turret 64
  // where 63 is the last, pack kind 13 where 12 is, and an eleven-letter name where ten are
  // allowed.
  const std::vector<Case> cases = {
      // Every asset reads as an item record.
      {"not JSON", [&] { Write(basic + "01_Freepack.json", "{\"ItemID\": "); }, basic + "01_Freepack.json", "", "",
       "not JSON"},
      {"a number as text", [&] { Edit(tur + "05_Turruet5.json", [](Json& j) { j["Price"] = "10"; }); },
       tur + "05_Turruet5.json", "Turruet5", "Price", "wrong type"},
      {"a flag as a number", [&] { Edit(shop + "03_specialpack_3box.json", [](Json& j) { j["isStack"] = 0; }); },
       shop + "03_specialpack_3box.json", "specialpack_3box", "isStack", "wrong type"},
      {"a value that is not text",
       [&] { Edit(basic + "03_heropack.json", [](Json& j) { j["_itemData"]["m_values"][0] = 335; }); },
       basic + "03_heropack.json", "heropack", "_itemData", "wrong type"},
      {"a key without its value",
       [&] { Edit(shop + "01_specialpack_1box.json", [](Json& j) { j["_itemData"]["m_values"].erase(5); }); },
       shop + "01_specialpack_1box.json", "specialpack_1box", "_itemData", "m_keys has 6 entries but m_values 5"},
      {"a repeated key",
       [&] {
         // Both arrays grow by one, so their lengths still agree and the repeated key is what the
         // lint has to report.
         Edit(basic + "04_heropack.json", [](Json& j) {
           j["_itemData"]["m_keys"].push_back("Gold");
           j["_itemData"]["m_values"].push_back("5");
         });
       },
       basic + "04_heropack.json", "heropack", "_itemData", "\"Gold\" comes twice"},
      {"a count that is not a decimal integer", [&] { Data(basic + "05_championpack.json", "Gold", "1e3"); },
       basic + "05_championpack.json", "championpack", "Gold", "not a decimal integer"},
      {"a weight with a comma", [&] { Data(basic + "01_Freepack.json", "Percent", "0,7"); }, basic + "01_Freepack.json",
       "Freepack", "Percent", "not a non-negative decimal fraction"},
      {"a negative weight", [&] { Data(pvp + "01_PvpBronzepack.json", "Percent", "-1"); },
       pvp + "01_PvpBronzepack.json", "PvpBronzepack", "Percent", "not a non-negative decimal fraction"},
      // Turret records.
      {"a leading zero", [&] { Edit(tur + "07_Turruet7.json", [](Json& j) { j["ItemID"] = "Turruet07"; }); },
       tur + "07_Turruet7.json", "Turruet07", "ItemID", "without leading zeros"},
      {"a turret id lost", [&] { Edit(tur + "07_Turruet7.json", [](Json& j) { j["ItemID"] = "Turruet07"; }); },
       "BoxItems/Turret", "Turruet7", "ItemID", "0 records"},
      {"a turret number past the kinds",
       [&] { Edit(tur + "12_Turruet12.json", [](Json& j) { j["ItemID"] = "Turruet64"; }); }, tur + "12_Turruet12.json",
       "Turruet64", "ItemID", "1..63"},
      {"a turret twice", [&] { Edit(tur + "12_Turruet12.json", [](Json& j) { j["ItemID"] = "Turruet11"; }); },
       "BoxItems/Turret", "Turruet11", "ItemID", "2 records"},
      {"the box items gone", [&] { fs::remove_all(root_ / "BoxItems"); }, "BoxItems/Turret", "", "", "no item assets"},
      {"a turret file missing", [&] { fs::remove(root_ / tur / "63_Turruet63.json"); }, "BoxItems/Turret", "Turruet63",
       "ItemID", "0 records"},
      {"a grade that is not the turret's", [&] { Edit(tur + "01_Turruet1.json", [](Json& j) { j["ItemType"] = 3; }); },
       tur + "01_Turruet1.json", "Turruet1", "ItemType", "SkillGrade 0"},
      {"a turret without a price", [&] { Edit(tur + "40_Turruet40.json", [](Json& j) { j["Price"] = 0; }); },
       tur + "40_Turruet40.json", "Turruet40", "Price", "pay nothing"},
      {"a turret without a weight", [&] { Data(tur + "20_Turruet20.json", "Percent", ""); }, tur + "20_Turruet20.json",
       "Turruet20", "Percent", "missing"},
      // Basic boxes.
      {"a basic variant without a weight", [&] { Data(basic + "02_Freepack.json", "Percent", ""); },
       basic + "02_Freepack.json", "Freepack", "Percent", "missing"},
      {"a box the game opens is gone",
       [&] { Edit(basic + "11_Masterpack.json", [](Json& j) { j["ItemID"] = "Mastrpack"; }); }, "BoxItems/Basic",
       "Masterpack", "ItemID", "box name the game opens"},
      {"a box name in the wrong case",
       [&] { Edit(basic + "07_StarRankpack.json", [](Json& j) { j["ItemID"] = "StarrankPack"; }); }, "BoxItems/Basic",
       "StarRankpack", "ItemID", "box name the game opens"},
      // Shop packs.
      {"a pack kind twice", [&] { Edit(shop + "12_specialpack_7box.json", [](Json& j) { j["ItemType"] = 11; }); },
       "BoxItems/Shop", "", "ItemType", "pack kind 11 has 2 records"},
      {"a pack kind missing", [&] { Edit(shop + "12_specialpack_7box.json", [](Json& j) { j["ItemType"] = 11; }); },
       "BoxItems/Shop", "", "ItemType", "pack kind 12 has 0 records"},
      {"a pack kind out of range", [&] { Edit(shop + "08_AddRubyGold_2.json", [](Json& j) { j["ItemType"] = 13; }); },
       shop + "08_AddRubyGold_2.json", "AddRubyGold_2", "ItemType", "not a pack kind"},
      {"an offer id without its blank",
       [&] { Edit(shop + "09_platinumpack_package.json", [](Json& j) { j["ItemID"] = "platinumpack_package"; }); },
       "BoxItems/Shop", "platinumpack_ package", "ItemID", "limited offer"},
      {"an offer without its full price", [&] { Data(shop + "04_AddRubyGold_1.json", "OrijinPrice", ""); },
       shop + "04_AddRubyGold_1.json", "AddRubyGold_1", "OrijinPrice", "missing"},
      {"an offer without its badge", [&] { Data(shop + "10_diamondpack_package.json", "SaleImg", ""); },
       shop + "10_diamondpack_package.json", "diamondpack_package", "SaleImg", "missing"},
      {"a named turret's copies missing", [&] { Data(shop + "06_specialpack_5box.json", "Rare_2", ""); },
       shop + "06_specialpack_5box.json", "specialpack_5box", "Rare_2", "missing"},
      // PvP boxes.
      {"a PvP box of the wrong type", [&] { Edit(pvp + "03_PvpGoldpack.json", [](Json& j) { j["ItemType"] = 5; }); },
       pvp + "03_PvpGoldpack.json", "PvpGoldpack", "ItemType", "5, not 4"},
      {"a PvP box missing", [&] { fs::remove(root_ / pvp / "02_PvpSilverpack.json"); }, "BoxItems/Pvp", "PvpSilverpack",
       "ItemID", "no PvP record"},
      {"a PvP box without a weight", [&] { Data(pvp + "02_PvpSilverpack.json", "Percent", ""); },
       pvp + "02_PvpSilverpack.json", "PvpSilverpack", "Percent", "missing"},
      // Texts and pictures.
      {"a name text that does not exist", [&] { Data(shop + "05_specialpack_4box.json", "TextKey", "99999"); },
       shop + "05_specialpack_4box.json", "specialpack_4box", "TextKey", "not a RandomText record"},
      {"a picture missing", [&] { fs::remove(root_ / "Sprite/Box/heropack.png"); }, basic + "03_heropack.json",
       "heropack", "IconPath", "not in the resources"},
      {"an icon path leaving the root",
       [&] { Edit(tur + "02_Turruet2.json", [](Json& j) { j["IconPath"] = "//../x.png"; }); }, tur + "02_Turruet2.json",
       "Turruet2", "IconPath", "not a safe resource path"},
      {"an empty icon path", [&] { Edit(tur + "03_Turruet3.json", [](Json& j) { j["IconPath"] = ""; }); },
       tur + "03_Turruet3.json", "Turruet3", "IconPath", "no picture"},
      // Game data.
      {"six map names", [&] { Write("GameData/PvpMaps.json", R"(["1","2","3","4","5","6"])"); },
       "GameData/PvpMaps.json", "", "", "seven map names"},
      {"a map name with a folder", [&] { Write("GameData/PvpMaps.json", R"(["1","2","3","4","5","6","x/7"])"); },
       "GameData/PvpMaps.json", "entry 7", "", "not a plain resource name"},
      {"a map name that is not text", [&] { Write("GameData/PvpMaps.json", R"(["1","2","3","4","5","6",7])"); },
       "GameData/PvpMaps.json", "entry 7", "", "not a plain resource name"},
      {"a map without its map file", [&] { fs::remove(root_ / "PvpMap/4.txt"); }, "GameData/PvpMaps.json", "entry 4",
       "", "PvpMap/4 is not in the resources"},
      {"a name too long", [&] { Write("GameData/AiNames.txt", "Arden\nBartholomew\n"); }, "GameData/AiNames.txt",
       "line 2", "", "1..10 characters"},
      {"a name with a separator", [&] { Write("GameData/AiNames.txt", "Arden\nA|b\n"); }, "GameData/AiNames.txt",
       "line 2", "", "\"A|b\""},
      {"a name with a comma", [&] { Write("GameData/AiNames.txt", "Ar,den\r\nBrisk\r\n"); }, "GameData/AiNames.txt",
       "line 1", "", "\"Ar,den\""},
      {"an empty name", [&] { Write("GameData/AiNames.txt", "Arden\n\nBrisk\n"); }, "GameData/AiNames.txt", "line 2",
       "", "\"\""},
      {"a bullet centre short",
       [&] {
         // Cuts off the last line. The search starts at size - 2 to step over the newline that
         // ends the text, finds the one before the last line, and the + 1 keeps it. For
         // "a\nb\nc\n" it starts at 4, finds 3 and keeps "a\nb\n". Here 63 lines become 62.
         auto text = ReadAll(root_ / "GameData/BulletCenter.txt");
         Write("GameData/BulletCenter.txt", text.substr(0, text.rfind('\n', text.size() - 2) + 1));
       },
       "GameData/BulletCenter.txt", "", "", "62 lines, not 63"},
      {"a bullet centre not finite",
       [&] { Write("GameData/BulletCenter.txt", "inf,2\n" + ReadAll(root_ / "GameData/BulletCenter.txt").substr(6)); },
       "GameData/BulletCenter.txt", "line 1", "", "two finite numbers"},
      {"a bullet centre with three numbers",
       [&] { Write("GameData/BulletCenter.txt", "1,2,3\n" + ReadAll(root_ / "GameData/BulletCenter.txt").substr(6)); },
       "GameData/BulletCenter.txt", "line 1", "", "\"1,2,3\""},
  };
  // The copy lies beside root_, not inside it, so the lint does not walk through it and clearing
  // root_ does not delete it.
  const fs::path pristine = root_.string() + "-pristine";
  fs::remove_all(pristine);
  fs::copy(root_, pristine, fs::copy_options::recursive);
  for (const auto& c : cases) {
    // Cases edit, add and delete files, so the whole root is replaced each time. Without this,
    // faults of earlier cases would still be there and could satisfy a later one.
    fs::remove_all(root_);
    fs::copy(pristine, root_, fs::copy_options::recursive);
    c.make();
    auto r = tddata::LintItemContent(root_, tables_);
    bool found = false;
    // One matching fault among the reported ones is enough, because a single edit may rightly
    // cause several.
    for (const auto& f : r.faults)
      found |= f.table == c.table && f.record == c.record && f.attribute == c.attribute &&
               f.message.find(c.message) != std::string::npos;
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the clean-up
    // below is still reached.
    EXPECT_TRUE(found) << c.what << ": expected " << LintFault{c.table, c.record, c.attribute, c.message}.ToString()
                       << "; got" << Show(r.faults);
    // The root has pictures, so even the case that deletes one must produce a fault and no
    // warning.
    EXPECT_TRUE(r.warnings.empty()) << c.what << Show(r.warnings);
  }
  // TearDown removes only root_, so this copy has to go here.
  fs::remove_all(pristine);
}

TEST_F(ItemLintFixture, MissingPicturesOnlyWarnWhileThereIsNoArtAtAll) {
  fs::remove_all(root_ / "Sprite");
  auto r = tddata::LintItemContent(root_, tables_);
  EXPECT_TRUE(r.faults.empty()) << Show(r.faults);
  // The count is per item record, even where records share a picture. Adding or removing a shipped
  // box item changes it here and in the check for faults below.
  EXPECT_EQ(r.warnings.size(), 89u) << "one per item record";
  for (const auto& w : r.warnings) EXPECT_EQ(w.attribute, "IconPath");

  // With any art drawn, a missing picture is a fault.
  fs::create_directories(root_ / "Sprite/UI");
  // The folder just made is empty, yet it is enough to count as art: the same 89 findings move
  // from warnings to faults.
  r = tddata::LintItemContent(root_, tables_);
  EXPECT_EQ(r.faults.size(), 89u);
  EXPECT_TRUE(r.warnings.empty());

  // A folder of tables only is not a resource root: nothing to check.
  auto tablesOnly = fs::temp_directory_path() / ("td-item-lint-tables-" + std::to_string(::getpid()));
  fs::create_directories(tablesOnly / "XmlJsonDatas");
  r = tddata::LintItemContent(tablesOnly, tables_);
  // Here the lint skips its work. It differs from the case where only BoxItems is deleted, since
  // the game data is still there and the lost items are a fault.
  EXPECT_TRUE(r.skipped && r.faults.empty());
  fs::remove_all(tablesOnly);

  std::vector<LintFault> faults;
  std::ostringstream warn;
  // The empty Sprite folder from above would turn the missing pictures into faults, so it is
  // removed to get warnings again.
  fs::remove_all(root_ / "Sprite");
  tddata::AddItemContentLint(root_, tables_, faults, warn);
  EXPECT_TRUE(faults.empty());
  // The warnings arrive as text on the given stream, each naming file, record and attribute, while
  // the fault list stays empty.
  EXPECT_NE(warn.str().find("warning: BoxItems/Basic/01_Freepack.json record Freepack attribute IconPath"),
            std::string::npos);
}

// The tool fails on a broken item next to tables that are sound.
TEST_F(ItemLintFixture, LintCommandExitsNonZeroOnAnItemFault) {
  // The command is given a single root, so the packed tables must lie in it beside the items. They
  // are copied unchanged, which leaves the edited item as the cause of the failure.
  fs::copy(BuildResources() / "XmlJsonDatas", root_ / "XmlJsonDatas", fs::copy_options::recursive);
  Edit("BoxItems/Turret/09_Turruet9.json", [](Json& j) { j["ItemType"] = "1"; });
  // popen passes on only the standard output, so the error stream is joined to it. The faults are
  // then found whichever stream the tool writes them to.
  std::string cmd = std::string(TD_DATA_BIN) + " lint " + root_.string() + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::array<char, 4096> buf;
  // Reads until the tool closes its output. Reading everything before pclose matters, because a
  // tool with much to say could block on a full pipe or be stopped by a closed one.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  int status = pclose(p);
  // pclose returns a wait status, not the exit code, so it has to be unpacked. Asking for exactly
  // 1 keeps a tool that could not be started, for which the shell reports 127, from passing as a
  // lint failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
  EXPECT_NE(out.find("BoxItems/Turret/09_Turruet9.json record Turruet9 attribute ItemType"), std::string::npos) << out;
}

}  // namespace
