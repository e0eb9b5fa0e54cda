/*
 * Tests the opening of boxes on small made-up tables, so that expected content can be worked out
 * by hand, and once on the shipped tables. The fixture puts a box system into an emptied world,
 * gives it a seeded random generator and pushes JSON records that replace its turret, basic, shop
 * and PvP tables. A test then opens a box by name or kind and compares the returned lines, often
 * flattened to text, with what the records say. World, scenes and resource root belong to the
 * whole process, so they are set up before the component is added.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "shop/BoxSystem.h"

namespace {

using Lines = std::vector<BoxSystem::Content>;
using Data = std::vector<std::pair<std::string, std::string>>;

// Writes one table record as JSON. The data becomes two parallel arrays: Percent 3 and Gold 1 give
// the keys "Percent","Gold" and the values "3","1". Values are quoted as text, which lets a test
// put a word or nothing where a number belongs. Nothing is escaped, so ids and values must hold no
// quotes or backslashes. The price follows from the type: type 3 costs 10 * 4 = 40.
std::string Record(const std::string& id, int type, const Data& data, const std::string& icon = "") {
  std::string keys, values;
  for (const auto& [k, v] : data) {
    // An empty string so far means the first entry, the one without a comma before it. The quotes
    // make it non-empty after that, even if the entry itself is empty.
    keys += (keys.empty() ? "\"" : ",\"") + k + "\"";
    values += (values.empty() ? "\"" : ",\"") + v + "\"";
  }
  return R"({"ItemID":")" + id + R"(","ItemType":)" + std::to_string(type) + R"(,"Price":)" +
         std::to_string(10 * (type + 1)) + R"(,"IconPath":")" + icon + R"(","_itemData":{"m_keys":[)" + keys +
         R"(],"m_values":[)" + values + "]}}";
}

// Joins the lines in their order with a blank after each, so expected texts end in a blank and an
// empty list gives an empty text.
std::string Names(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += l.ItemName + "=" + std::to_string(l.Value) + " ";
  return out;
}

class BoxDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    // The root comes before the component, which reads the shipped tables as it is added.
    eng::Resources::SetRoot(std::string(TD_SOURCE_ROOT) + "/resources");
    boxes_ = eng::GameObject::Create("BoxSystem")->AddComponent<BoxSystem>();
    boxes_->SetRandom(&gen_);
    // Four normal, four rare, three epic and one legend turret, numbered as the shipped table is.
    std::vector<std::string> turrets;
    // Ids count from 1, so entries 8 to 10 make Turruet9 to Turruet11 the epics, and Turruet12 is
    // the only legend.
    const int grades[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3};
    for (int i = 0; i < 12; ++i)
      turrets.push_back(Record("Turruet" + std::to_string(i + 1), grades[i], {{"Percent", "1"}}));
    ASSERT_TRUE(boxes_->PUSH_TURRET_ITEM(turrets));
    // The two Freepack records share type 1 and weigh 3 to 1. The other boxes are alone in their
    // name and type, so opening one leaves no choice of record.
    ASSERT_TRUE(boxes_->PUSH_BASIC_ITEM({
        Record("Freepack_a", 1, {{"Percent", "3"}, {"Gold", "1"}}, "/Sprite/Box/Freepack.png"),
        Record("Freepack_b", 1, {{"Percent", "1"}, {"Gold", "2"}}),
        Record("sharedname_basic", 2, {{"Percent", "1"}, {"Gold", "5"}}),
        Record("normals", 3,
               {{"Percent", "1"}, {"Normal_0", "1"}, {"Normal_1", "2"}, {"Normal_2", "3"}, {"Normal_3", "4"}}),
        Record("legends", 4, {{"Percent", "1"}, {"Legend_0", "2"}, {"Legend_1", "0"}}),
        Record("family5", 5, {{"Percent", "1"}, {"Gold", "50"}, {"Rare_0", "3"}}),
    }));
    // Two records of kind 3 show which of them a kind opens, and kind 10 is left out so that a
    // missing kind can be asked for.
    ASSERT_TRUE(boxes_->PUSH_SHOP_ITEM({
        Record("sharedname_shop", 4, {{"Gold", "99"}}),
        Record("shoponly", 8, {{"AddRuby", "7"}, {"Gold", "3"}, {"AddGold", "4"}, {"TextKey", "313"}}),
        Record("fixedpack", 2, {{"Gold", "10"}, {"Legend_1", "0"}, {"Epic_1", "2"}, {"Rare_0", "3"}, {"Rare_2", "4"}}),
        Record("threes_first", 3, {{"Legend_1", "1"}, {"Epic_1", "1"}, {"Rare_0", "1"}}),
        Record("threes_second", 3, {{"Legend_1", "9"}, {"Epic_1", "9"}, {"Rare_0", "9"}}),
        Record("withbasic", 9, {{"AddRuby", "20"}}),
        Record("legendpack", 1, {{"AddGold", "3000"}, {"Legend_0", "1"}, {"Legend_1", "1"}}),
        Record("epicpack", 7, {{"Gold", "1"}, {"Epic_0", "1"}, {"Epic_1", "2"}, {"Epic_2", "0"}}),
        Record("allgrades", 12, {{"Legend_0", "1"}, {"Epic_0", "1"}, {"Rare_0", "1"}, {"Normal_0", "1"}}),
        Record("kind13", 13, {{"Gold", "1"}}),
    }));
    ASSERT_TRUE(boxes_->PUSH_PVP_ITEM({
        Record("PvpTwice", 2, {{"Percent", "1"}, {"Gold", "1"}}),
        Record("PvpTwice", 2, {{"Percent", "1"}, {"Gold", "2"}}),
    }));
  }
  void TearDown() override {
    eng::SceneManager::Reset();
    // The box system holds a pointer to gen_, so the world is emptied here, while the fixture's
    // members still live.
    eng::World::Get().Clear();
  }
  eng::RandomGenerator gen_{12345};
  BoxSystem* boxes_ = nullptr;
};

// Part of an item id is enough to find a basic or shop record, but a PvP id must match whole. A
// shop match only tells the kind: "threes_second" is of kind 3, whose first record is
// "threes_first", so the copies are ones and not nines.
TEST_F(BoxDrawTest, ANameOpensTheFirstMatchOfBasicThenShopThenTheLastExactPvpRecord) {
  struct Case {
    const char* name;
    std::optional<std::string> lines;
  };
  // In "fixedpack" a key with 0 copies still gives a line, and Turruet37 appears although the
  // pushed table ends at Turruet12: these keys stand for fixed ids. "shoponly" lists Gold first
  // although its record begins with AddRuby, and its TextKey gives no line.
  const Case cases[] = {
      {"sharedname", "Gold=5 "},                                  // basic before shop
      {"shoponly", "Gold=3 AddGold=4 AddRuby=7 "},                // money lines in key order
      {"threes_second", "Turruet22=1 Turruet36=1 Turruet49=1 "},  // a kind opens its first record
      {"kind13", ""},                                             // a kind past 12: empty, not none
      {"PvpTwice", "Gold=2 "},                                    // the later PvP record
      {"fixedpack", "Gold=10 Turruet6=0 Turruet23=2 Turruet37=3 Turruet43=4 "},
      {"nosuchbox", std::nullopt},
  };
  for (const auto& c : cases) {
    auto lines = boxes_->OpenBox(c.name);
    // An unknown box has no value while a kind without content has an empty list, so presence is
    // compared on its own before the text.
    ASSERT_EQ(lines.has_value(), c.lines.has_value()) << c.name;
    if (lines) {
      EXPECT_EQ(Names(*lines), *c.lines) << c.name;
    }
  }
  EXPECT_FALSE(boxes_->OpenShopBox(10).has_value());
  EXPECT_FALSE(boxes_->OpenPvpBox("Pvp").has_value());
}

// The first variant weighs 3 of 3 + 1, a share of 0.75. Over 10000 draws the standard deviation is
// sqrt(0.75 * 0.25 / 10000), about 0.0043, so the margin of 0.02 is more than four of them.
TEST_F(BoxDrawTest, WeightsOfThreeToOnePickTheFirstVariantThreeTimesInFour) {
  int first = 0;
  const int draws = 10000;
  for (int i = 0; i < draws; ++i) {
    auto lines = boxes_->OpenBox("Freepack");
    // Percent is the weight and gives no line, which leaves the Gold line, whose value tells the
    // two variants apart.
    ASSERT_TRUE(lines && lines->size() == 1u);
    if ((*lines)[0].Value == 1) ++first;
  }
  EXPECT_NEAR(first / static_cast<double>(draws), 0.75, 0.02);
}

// The box asks for four normals and the table has four, so each seed must bring all of them in
// some order. The copies do not move with the draw: the first line has the 1 of Normal_0 and the
// last the 4 of Normal_3.
TEST_F(BoxDrawTest, AGradeDrawGivesDistinctTurretsPairedWithTheCopyNumbersInKeyOrder) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    gen_.Seed(seed);
    auto lines = boxes_->OpenBox("normals");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    std::set<std::string> ids;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ((*lines)[k].Value, k + 1);
      ids.insert((*lines)[k].ItemName);
      EXPECT_EQ(boxes_->GetTurretItem((*lines)[k].ItemName)->ItemType, 0);
    }
    EXPECT_EQ(ids.size(), 4u) << Names(*lines);
  }
  // "Legend_1" = 0 is not collected: one line of two copies of the only legend turret.
  EXPECT_EQ(Names(*boxes_->OpenBox("legends")), "Turruet12=2 ");
  // Asking for more distinct turrets than the grade holds takes all there are.
  eng::LogCapture log;
  auto ids = boxes_->GetPajinkoTurretIds(2, 5);
  ASSERT_TRUE(ids);
  // The order of the draw is open, so the ids are compared as a set.
  EXPECT_EQ(std::set<std::string>(ids->begin(), ids->end()),
            (std::set<std::string>{"Turruet9", "Turruet10", "Turruet11"}));
  EXPECT_TRUE(log.Contains("asked for", eng::LogLevel::Warning));
}

TEST_F(BoxDrawTest, EveryDrawingPackKindDrawsItsGradesAroundItsMoneyLines) {
  // Which turret comes is random, but its grade and its place among the lines are not. An id the
  // turret table knows becomes T and its grade, as Turruet12 becomes T3; a name it does not know,
  // such as Gold, is kept.
  auto grades = [&](const Lines& lines) {
    std::string out;
    for (const auto& l : lines) {
      const auto* t = boxes_->GetTurretItem(l.ItemName);
      out += t ? "T" + std::to_string(t->ItemType) : l.ItemName;
      out += " ";
    }
    return out;
  };
  EXPECT_EQ(grades(*boxes_->OpenBox("legendpack")), "T3 AddGold ");  // the one legend: capped at one
  // Epic_2 is 0 and asks for nothing, so two of the three epics follow the money.
  EXPECT_EQ(grades(*boxes_->OpenBox("epicpack")), "Gold T2 T2 ");
  EXPECT_EQ(grades(*boxes_->OpenBox("allgrades")), "T3 T2 T1 T0 ");
  // The one basic record of type 5 is family5, whose Gold and Rare_0 come after the pack's own
  // ruby line.
  EXPECT_EQ(grades(*boxes_->OpenBox("withbasic")), "AddRuby Gold T1 ");  // then a family-5 basic box
}

// A push takes a record whose JSON can be read, whatever its values say. The trouble shows at the
// opening, which gives no value at all rather than the part that could be read.
TEST_F(BoxDrawTest, ABadRecordGivesADataErrorAndNoContent) {
  struct Case {
    const char* what;
    std::string record;
    bool basic;
  };
  // A number must fill its whole text: "2x" is refused, not read as 2. A weight may have a
  // fraction, as the 0.5 further down shows, but gold may not. 99999999999 is above 2147483647,
  // the largest 32-bit int.
  const Case cases[] = {
      {"weight is no number", Record("badbox", 1, {{"Percent", "lots"}, {"Gold", "1"}}), true},
      {"negative weight", Record("badbox", 1, {{"Percent", "-1"}, {"Gold", "1"}}), true},
      {"coins not whole", Record("badbox", 1, {{"Percent", "1"}, {"Gold", "12.5"}}), true},
      {"copies with junk", Record("badbox", 1, {{"Percent", "1"}, {"Rare_0", "2x"}}), true},
      {"copies too large", Record("badbox", 1, {{"Percent", "1"}, {"Rare_0", "99999999999"}}), true},
      {"named turret key missing", Record("badbox", 2, {{"Legend_1", "1"}, {"Epic_1", "1"}, {"Rare_0", "1"}}), false},
      {"ruby not a number", Record("badbox", 4, {{"AddRuby", ""}}), false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.basic ? boxes_->PUSH_BASIC_ITEM({c.record}) : boxes_->PUSH_SHOP_ITEM({c.record})) << c.what;
    // Captured after the push, so the error looked for comes from the opening.
    eng::LogCapture log;
    EXPECT_FALSE(boxes_->OpenBox("badbox").has_value()) << c.what;
    EXPECT_TRUE(log.Contains("data error", eng::LogLevel::Error)) << c.what;
  }
  // A variant without "Percent" weighs nothing: the other one always wins.
  ASSERT_TRUE(boxes_->PUSH_BASIC_ITEM(
      {Record("mixed", 1, {{"Gold", "1"}}), Record("mixed", 1, {{"Percent", "0.5"}, {"Gold", "2"}})}));
  // The weights are 0 and 0.5; they count only against each other and need not add up to 1 or 100.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Names(*boxes_->OpenBox("mixed")), "Gold=2 ");
  // A weighted pick among no candidates is nothing.
  std::vector<BoxSystem::RanddomItem> none;
  EXPECT_EQ(boxes_->GetRandomItem(none), nullptr);
}

// An icon path loses its leading slash and its extension. The getters take the first record in
// table order without a draw: "shop" fits sharedname_shop before shoponly, and basic type 1 gives
// Freepack_a.
TEST_F(BoxDrawTest, IconsAndNamesComeFromTheFirstMatchingRecord) {
  EXPECT_EQ(boxes_->GetSpritePath("Freepack"), "Sprite/Box/Freepack");
  EXPECT_EQ(boxes_->GetSpritePath("nosuchbox"), "");
  EXPECT_EQ(boxes_->GetLocalizeText("nosuchbox"), "");
  EXPECT_EQ(boxes_->GetLimitBoxItem("shop")->ItemID, "sharedname_shop");
  EXPECT_EQ(boxes_->GetShopPack(3)->ItemID, "threes_first");
  EXPECT_EQ(boxes_->GetBasicBox(1)->ItemID, "Freepack_a");
  // Both PvP records are of kind 2, so kind 5 gives null.
  EXPECT_EQ(boxes_->GetPvpBox(5), nullptr);
  ASSERT_NE(boxes_->GetPvpBox(2), nullptr);
}

// Pushes nothing, so the tables are those read from the resource root. It stands outside the
// fixture and must do its own clearing before and after.
TEST(BoxDrawShipped, EveryBoxTheGameOpensDrawsContent) {
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  eng::Resources::SetRoot(std::string(TD_SOURCE_ROOT) + "/resources");
  auto* boxes = eng::GameObject::Create("BoxSystem")->AddComponent<BoxSystem>();
  eng::RandomGenerator gen(7);
  boxes->SetRandom(&gen);
  for (const char* name : {"Freepack", "heropack", "championpack", "StarRankpack", "Diamondpack", "Platinumpack",
                           "Masterpack", "PvpBronzepack", "PvpSilverpack", "PvpGoldpack"}) {
    auto lines = boxes->OpenBox(name);
    ASSERT_TRUE(lines) << name;
    EXPECT_FALSE(lines->empty()) << name;
  }
  for (int kind = 1; kind <= 12; ++kind) EXPECT_TRUE(boxes->OpenShopBox(kind)) << kind;
  eng::SceneManager::Reset();
  // The component goes before gen, the local generator it points to, runs out of scope.
  eng::World::Get().Clear();
}

}  // namespace
