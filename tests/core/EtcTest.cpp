/*
 * Checks the static helpers of Etc (weighted picks, shuffling, CSV and JSON tables, number and
 * UTF-8 conversion, geometry, object search and text assets) and pins some values of ColorLog and
 * ConstantData. The tests that depend on random draws share the generator eng::Random, so they
 * seed it with InitState and seed it again when a sequence has to repeat. Tests that change
 * process-wide state, the world or the resource root, put it back before they end. Where a warning
 * is part of the result, a LogCapture is created before the call that should log it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ColorLog.h"
#include "core/Etc.h"
#include "core/VZ/ConstantData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace {

// Seeds whose first draw of the shared source gives exactly the top or the bottom of a float
// range (the generator is fully specified, so these hold on every machine).
constexpr uint32_t kSeedDrawsTop = 2168589;
constexpr uint32_t kSeedDrawsBottom = 7343654;

TEST(EtcProbabilityTest, EdgeCases) {
  // A single value needs no weight and is returned as it is. Otherwise lists of different lengths
  // give -1, and so does having nothing to choose from.
  EXPECT_EQ(Etc::CalculatorProbability(std::vector<int>{7}, std::vector<float>{}), 7);
  EXPECT_EQ(Etc::CalculatorProbability(std::vector<int>{1, 2}, std::vector<float>{50}), -1);
  EXPECT_EQ(Etc::CalculatorProbability(std::vector<int>{}, std::vector<float>{}), -1);
  eng::Random::InitState(3);
  // Weights that are all zero leave every range empty, so the pick falls back to the first value
  // whatever the seed.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(Etc::CalculatorProbability(std::vector<int>{1, 2, 3}, std::vector<float>{0, 0, 0}), 1);
}

TEST(EtcProbabilityTest, TheEndsOfTheDraw) {
  const std::vector<int> values{10, 20, 30};
  const std::vector<float> weights{1, 1, 1};
  // A draw of exactly the total lies in no range and gives the first value.
  eng::Random::InitState(kSeedDrawsTop);
  // The weights total 3 and give the ranges 0 to 1, 1 to 2 and 2 to 3. A draw of 3 is past the
  // last range, so the result is 10, not 30.
  EXPECT_EQ(Etc::CalculatorProbability(values, weights), 10);
  // A draw of 0 lies in the first non-empty range; an empty first range is skipped.
  eng::Random::InitState(kSeedDrawsBottom);
  // Here 10 has an empty range at 0 and 20 covers 0 to 2, so a draw of 0 has to give 20.
  EXPECT_EQ(Etc::CalculatorProbability(values, std::vector<float>{0, 2, 1}), 20);
}

TEST(EtcProbabilityTest, PicksFollowTheWeightsAndTheSharedSeed) {
  const std::vector<int> kinds{0, 1, 2};
  // The weights total 90, not 100, so they are relative. Of 9000 picks, 9000 * 70 / 90 = 7000 are
  // expected for the first kind, then 1500 and 500.
  const std::vector<float> weights{70, 15, 5};
  eng::Random::InitState(11);
  std::map<int, int> counts;
  std::vector<int> first;
  for (int i = 0; i < 9000; ++i) {
    int k = Etc::CalculatorProbability(kinds, weights);
    ++counts[k];
    if (i < 20) first.push_back(k);
  }
  EXPECT_NEAR(counts[0], 7000, 300);
  EXPECT_NEAR(counts[1], 1500, 200);
  EXPECT_NEAR(counts[2], 500, 120);
  // Seeding with 11 again must bring back the same 20 picks that were kept in first.
  eng::Random::InitState(11);
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(Etc::CalculatorProbability(kinds, weights));
  EXPECT_EQ(first, again);
}

TEST(EtcShuffleTest, KeepsTheHeadAndTheElementsAndRepeatsWithTheSeed) {
  std::vector<int> base(20);
  std::iota(base.begin(), base.end(), 0);
  eng::Random::InitState(5);
  std::vector<int> a = base;
  // The second argument is the number of leading elements that stay put, so only indices 2 to 19
  // may move.
  Etc::ShuffleArray(a, 2);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 1);
  EXPECT_NE(a, base);
  // Sorting the result must give 0 to 19 again, which shows that nothing was lost or doubled.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, base);

  eng::Random::InitState(5);
  // The result depends on the starting order as well as the seed, so the second shuffle also
  // starts from base.
  std::vector<int> b = base;
  Etc::ShuffleArray(b, 2);
  EXPECT_EQ(a, b);

  // The head never moves over many shuffles; nothing to do past the end.
  for (int i = 0; i < 200; ++i) {
    Etc::ShuffleArray(b, 2);
    ASSERT_EQ(b[0], 0);
    ASSERT_EQ(b[1], 1);
  }
  std::vector<int> c = base;
  // A start equal to the size (20) and one beyond it (50) must both leave the array as it is.
  Etc::ShuffleArray(c, 20);
  Etc::ShuffleArray(c, 50);
  EXPECT_EQ(c, base);
  std::vector<int> empty;
  Etc::ShuffleArray(empty, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(EtcCsvTest, QuotedCommasShortLinesAndLineBreaks) {
  // The header ends in a comma, so its fourth column has no name and the fourth cells, x and c,
  // are dropped. The quoted cell keeps its comma, and the backslash and n in the text come back as
  // a real line break.
  std::string csv =
      "key,Korean,English,\r\n"
      "title,\"Hello, world\",Hi\\nthere,x\r\n"
      "short,only\r\n"
      "plain,a,b,c";
  Etc::TextTable t = Etc::PaserCsvToDictionary(csv, true);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t["title"].at("Korean"), "Hello, world");
  EXPECT_EQ(t["title"].at("English"), "Hi\nthere");
  EXPECT_EQ(t["title"].count(""), 0u) << "a column without a name is not kept";
  EXPECT_EQ(t["title"].count("key"), 0u) << "the first column is the key, not an entry";
  // A line with fewer cells than the header keeps its key but none of its cells, so even "only" is
  // not stored under Korean.
  EXPECT_TRUE(t["short"].empty());
  EXPECT_EQ(t["plain"].at("English"), "b");
  EXPECT_EQ(t["plain"].size(), 2u);
}

TEST(EtcCsvTest, CellsKeepTheirCarriageReturnAndRepeatedKeysKeepTheFirstLine) {
  // Text is the last column, so its cells end in the carriage return and keep it, while the header
  // name is found without one. The second A line is dropped with a warning.
  std::string csv = "key,Text\r\nA,one\r\nA,two\r\n\r\n\r\n";
  eng::LogCapture cap;
  Etc::TextTable t = Etc::PaserCsvToDictionary(csv);
  EXPECT_EQ(t["A"].at("Text"), "one\r");
  EXPECT_TRUE(cap.Contains("\"A\"", eng::LogLevel::Warning));
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 1u) << "blank lines are not worth a warning";
  EXPECT_TRUE(Etc::PaserCsvToDictionary("").empty() || Etc::PaserCsvToDictionary("").size() == 0);
}

TEST(EtcJsonTest, ArrayOfRecordsToMaps) {
  // The first key in the list names the record and the others are collected as text. Four kinds of
  // element are mixed here: complete, id only, without an id, and not an object. Only ids 3 and 4
  // remain.
  std::string json = R"([{"id": 3, "name": "Fire", "lv": 2}, {"id": "x"}, {"name": "no id"}, 5,
                         {"id": 4, "lv": 1.5}])";
  Etc::TextTable t = Etc::PaserJsonToDictionary({"id", "name", "lv"}, json);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t["3"].at("name"), "Fire");
  EXPECT_EQ(t["3"].at("lv"), "2");
  EXPECT_EQ(t["4"].at("lv"), "1.5");
  EXPECT_EQ(t.count("x"), 0u) << "an element with none of the other keys is left out";
  eng::LogCapture cap;
  EXPECT_TRUE(Etc::PaserJsonToDictionary({"id"}, "{ broken").empty());
  EXPECT_TRUE(cap.Count(eng::LogLevel::Warning) > 0);

  auto rank = nlohmann::json::parse(R"({"rank": 3})");
  EXPECT_TRUE(Etc::JsonDataContainsKey(rank, "rank"));
  EXPECT_FALSE(Etc::JsonDataContainsKey(rank, "score"));
  // An array that holds the text "rank" has an element of that name, not a key, so the answer is
  // false.
  EXPECT_FALSE(Etc::JsonDataContainsKey(nlohmann::json::array({"rank"}), "rank"));
}

TEST(EtcFloatTest, InvariantParsing) {
  struct Case {
    const char* text;
    float value;
  };
  // These values are exact in binary, so they can be compared without a tolerance. -0 equals 0 in
  // such a comparison, so its sign is not checked.
  for (Case c : {Case{"1.5", 1.5f}, Case{"-2.25e1", -22.5f}, Case{" 3 ", 3.0f}, Case{"+0.125", 0.125f},
                 Case{".5", 0.5f}, Case{"1E3", 1000.0f}, Case{"-0", -0.0f}}) {
    EXPECT_EQ(Etc::floatPaser(c.text), c.value) << c.text;
  }
  // Both forms must refuse the same texts: one returns nothing, the other throws. Blanks around a
  // number are accepted, but blanks alone are not a number.
  for (const char* bad : {"1,5", "abc", "", "  ", "1.5x", "--1", "+-1", "0x10"}) {
    EXPECT_FALSE(Etc::TryFloatPaser(bad).has_value()) << bad;
    EXPECT_THROW(Etc::floatPaser(bad), std::invalid_argument) << bad;
  }
}

TEST(EtcTextTest, Utf8BothWaysAndBrokenBytesReadAsReplacement) {
  // The text mixes characters of one, two, three and four bytes, so every UTF-8 length is covered.
  std::string text = "h\xc3\xa9llo \xed\x95\x9c \xf0\x9f\x99\x82";
  std::vector<uint8_t> bytes = Etc::ConverterStringToBytes(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(Etc::ConverterBytesToString(bytes), text);
  const std::string r = "\xef\xbf\xbd";
  struct Case {
    std::vector<uint8_t> in;
    std::string out;
  };
  // A character cut short gives one replacement for all its bytes, as with E2 82. Bytes that
  // cannot begin a valid character give one each: the overlong C0 AF gives two, the surrogate ED
  // A0 80 three, and F4 90 80 80, above the highest code point, four.
  for (const Case& c :
       {Case{{0x61, 0xff, 0x62}, "a" + r + "b"}, Case{{0xe2, 0x82}, r}, Case{{0xe2, 0x82, 0x41}, r + "A"},
        Case{{0xc0, 0xaf}, r + r}, Case{{0xed, 0xa0, 0x80}, r + r + r}, Case{{0xf4, 0x90, 0x80, 0x80}, r + r + r + r},
        Case{{}, ""}}) {
    EXPECT_EQ(Etc::ConverterBytesToString(c.in), c.out);
  }
}

TEST(EtcGeometryTest, AnglesScreenPointsAndTables) {
  struct Case {
    eng::Vector3 from, to;
    float z;
  };
  // The angle is measured from straight up, with left positive: right is -90, left is 90, and
  // straight down is -180, not 180.
  for (Case c : {Case{{0, 0, 0}, {0, 5, 0}, 0}, Case{{0, 0, 0}, {3, 0, 0}, -90}, Case{{1, 1, 0}, {0, 1, 0}, 90},
                 Case{{0, 0, 0}, {0, -2, 0}, -180}, Case{{0, 0, 0}, {1, 1, 0}, -45}}) {
    eng::Vector3 e = Etc::GetTargetEulerAngles(c.from, c.to);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_NEAR(e.z, c.z, 1e-4);
  }
  // Half the width is subtracted and half the height added: 10 - 360 = -350 and 20 + 640 = 660.
  eng::Vector2 ui = Etc::ConverterPointWorldToUi({720, 1280}, {10, 20, 0});
  EXPECT_EQ(ui.x, -350);
  EXPECT_EQ(ui.y, 660);

  // Both functions answer for the angle plus 90 degrees, so getSin(-30) is the sine of 60, the
  // same as that of 420, and getSin(0) is 1.
  auto sinDeg = [](double d) { return static_cast<float>(std::sin(d * 3.14159265358979323846 / 180)); };
  EXPECT_NEAR(Etc::getSin(-30), sinDeg(420), 1e-6);
  EXPECT_NEAR(Etc::getSin(0), 1, 1e-6);
  EXPECT_NEAR(Etc::getCos(0), 0, 1e-6);
  EXPECT_NEAR(Etc::getSin(361), sinDeg(91), 1e-6);
  EXPECT_NEAR(Etc::getSin(360), sinDeg(450), 1e-6);
  EXPECT_NEAR(Etc::getSin(-1000), sinDeg(-1000 + 90), 1e-5) << "far angles stay inside the table";
  EXPECT_NEAR(Etc::getCos(100000), static_cast<float>(std::cos((100000 + 90) * 3.14159265358979323846 / 180)), 1e-5);

  EXPECT_TRUE(Etc::EqualsFloat(1.0f, 1.0f));
  EXPECT_TRUE(Etc::EqualsFloat(0.0f, -0.0f));
  // nextafter gives the closest float above 1, so this shows that no tolerance is applied.
  EXPECT_FALSE(Etc::EqualsFloat(1.0f, std::nextafter(1.0f, 2.0f)));
}

TEST(EtcObjectTest, ChildObjectByNameSelfFirstInactiveIncluded) {
  eng::World::Get().Clear();
  auto* root = eng::GameObject::Create("Box");
  auto* a = eng::GameObject::Create("A", root);
  // This Reward is deeper than the one created under root later. A breadth-first search would
  // return the other one.
  auto* hidden = eng::GameObject::Create("Reward", a);
  hidden->SetActive(false);
  eng::GameObject::Create("Reward", root);
  EXPECT_EQ(Etc::GetChildObject(root, "Box"), root);
  EXPECT_EQ(Etc::GetChildObject(root, "Reward"), hidden) << "depth first, so A's child comes first";
  EXPECT_EQ(Etc::GetChildObject(root, "None"), nullptr);
  EXPECT_EQ(Etc::GetChildObject(nullptr, "Box"), nullptr);
  eng::World::Get().Clear();
}

TEST(EtcResourceTest, TextAssetByFolderAndNameRefusesPathsOutsideTheRoot) {
  namespace fs = std::filesystem;
  std::string saved = eng::Resources::root();
  // The process id in the folder name keeps test processes that run at the same time apart.
  fs::path root = fs::temp_directory_path() / ("td-etc-" + std::to_string(::getpid()));
  fs::create_directories(root / "PvpMap");
  std::ofstream(root / "PvpMap" / "3.txt") << "map three";
  std::ofstream(root / "secret.txt") << "no";
  // With the root one level down, secret.txt really exists at both paths tried below. They are
  // therefore refused for leaving the root, not because a file is missing.
  eng::Resources::SetRoot((root / "PvpMap").string());
  eng::LogCapture cap;
  EXPECT_FALSE(Etc::LoadResTextAsset("..", "secret").has_value());
  EXPECT_FALSE(Etc::LoadResTextAsset("x", "../../secret").has_value());
  eng::Resources::SetRoot(root.string());
  EXPECT_EQ(Etc::LoadResTextAsset("PvpMap", "3").value_or(""), "map three");
  EXPECT_FALSE(Etc::LoadResTextAsset("PvpMap", "4").has_value());
  EXPECT_TRUE(cap.Contains("PvpMap/4", eng::LogLevel::Warning));
  eng::Resources::SetRoot(saved);
  fs::remove_all(root);
}

TEST(ColorLogTest, NetLogWritesTheMessageAsGiven) {
  eng::LogCapture cap;
  // The message contains braces, which must reach the log unchanged instead of being read as
  // format fields.
  ColorLog::NetLog("send {0} {\"a\":1}", ColorLog::NetType::Send);
  EXPECT_TRUE(cap.Contains("send {0} {\"a\":1}", eng::LogLevel::Info));
  EXPECT_EQ(static_cast<int>(ColorLog::NetType::Recive_Err), 4);
}

TEST(ConstantDataTest, ProductsScenesAndKeys) {
  // The size is asserted first because front and back need a container that is not empty.
  ASSERT_EQ(VZ::ConstantData::INAPP_PIDS.size(), 6u);
  EXPECT_EQ(VZ::ConstantData::INAPP_PIDS.front(), "pqm_ruby_3000");
  EXPECT_EQ(VZ::ConstantData::INAPP_PIDS.back(), "pqm_ruby_100000");
  EXPECT_TRUE(VZ::ConstantData::INAPP_PIDS_NO_CUNSUME().empty());
  EXPECT_EQ(VZ::ConstantData::SCENE_GDPR, "GdprScene");
  EXPECT_EQ(VZ::ConstantData::KEY_UUID, "ZKX_UUID");
  EXPECT_FALSE(VZ::ConstantData::PACKAGE_NAME().empty());
  EXPECT_FALSE(VZ::ConstantData::GAME_ID().empty());
}

}  // namespace
