/*
 * Tests of a pack table component that reads its rows from a JSON text and answers by key or by
 * name. Row and Table build such texts, and the fixture makes a fresh component in an emptied
 * world for each test. The tests feed it through PaserJson, then check how many rows were kept,
 * lookups of repeated and absent keys, and weighted picks by name. Until the first PaserJson, both
 * kinds of question give null.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "shop/OpenRandomBox.h"

namespace {

// percent goes in without quotes, so a caller can pass a number, null, or a text that brings its
// own quotes, as the bad-weight and text-weight cases do.
std::string Row(int key, const std::string& name = "Pack", const std::string& percent = "10.0",
                const std::string& extra = "") {
  return R"({"Key":)" + std::to_string(key) + R"(,"Name":")" + name +
         R"(","PackType":3,"Gold":50,"Legend_0":5,"Legend_1":3,"Epic_0":40,"Epic_1":1,"Epic_2":0,)"
         R"("Rare_0":0,"Rare_1":0,"Rare_2":0,"Rare_3":0,"Normal_0":0,"Normal_1":0,"Normal_2":0,"Normal_3":9,)"
         R"("countsum":7,"Percent":)" +
         percent + extra + "}";
}

std::string Table(int rows, int from = 1) {
  std::string out = "[";
  for (int i = 0; i < rows; ++i) out += (i ? "," : "") + Row(from + i);
  return out + "]";
}

class OpenRandomBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Clear();
    table_ = eng::GameObject::Create("PlayFabManager")->AddComponent<OpenRandomBox>();
  }
  void TearDown() override { eng::World::Get().Clear(); }
  OpenRandomBox* table_ = nullptr;
};

TEST_F(OpenRandomBoxTest, ReadsAtMostFiftyFourRowsAndSkipsBadOnes) {
  EXPECT_EQ(OpenRandomBox::Instance(), table_);
  EXPECT_EQ(table_->GetPackProb(1), nullptr);  // before sign-in
  struct Case {
    const char* what;
    std::string text;
    size_t rows;
  };
  const Case cases[] = {
      {"sixty rows", Table(60), 54},
      {"fifty-three rows", Table(53), 53},
      {"a row with a text for a number", "[" + Row(1) + R"(,{"Key":"2"},)" + Row(3) + "]", 2},
      {"a row without a weight", "[" + Row(1, "Pack", "null") + "," + Row(2) + "]", 1},
      {"a row that is no object", "[7," + Row(2) + "]", 1},
      {"a weight given as text", "[" + Row(1, "Pack", "\"0.5\"") + "]", 1},
  };
  // All cases run on one table, so each parse must replace the rows of the one before. The last
  // case leaves a single row, which the checks after the loop rely on.
  for (const auto& c : cases) {
    eng::LogCapture log;
    table_->PaserJson(c.text);
    EXPECT_EQ(table_->listRandomProb.size(), c.rows) << c.what;
    EXPECT_TRUE(table_->isInit) << c.what;
  }
  EXPECT_FLOAT_EQ(table_->GetPackProb(1)->Percent, 0.5f);
  // An empty text or one that is no array keeps the table.
  table_->PaserJson("");
  table_->PaserJson("{broken");
  EXPECT_EQ(table_->listRandomProb.size(), 1u);
}

TEST_F(OpenRandomBoxTest, ALookupGivesTheFirstRowOfTheKeyWithAllItsFields) {
  table_->PaserJson("[" + Row(40, "First") + "," + Row(40, "Second") + "]");
  const auto* row = table_->GetPackProb(40);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Name, "First");
  EXPECT_EQ(row->prob.PackType, 3);
  EXPECT_EQ(row->prob.Gold, 50);
  EXPECT_EQ(row->prob.Normal_3, 9);
  EXPECT_EQ(row->Countsum, 7);
  auto pairs = row->prob.FixedPairs();
  EXPECT_EQ(pairs[0], (std::pair<int, int>{5, 3}));
  EXPECT_EQ(pairs[1], (std::pair<int, int>{40, 1}));
  EXPECT_EQ(pairs[2].first, 0);  // an empty pair
  EXPECT_EQ(table_->GetPackProb(41), nullptr);
}

TEST_F(OpenRandomBoxTest, TheByNamePickFollowsTheWeightsAndLeavesTheSharedSourceAlone) {
  EXPECT_EQ(table_->RandomShufflePack("Gold"), nullptr);  // not read yet
  table_->PaserJson("[" + Row(1, "Gold", "75") + "," + Row(2, "Other", "100") + "," + Row(3, "Gold", "25") + "]");
  EXPECT_EQ(table_->RandomShufflePack("None"), nullptr);
  std::map<int, int> picks;
  int64_t now = 1000;
  // The clock reads now through a reference, so raising now in the loop gives each pick a new
  // second.
  table_->SetClock([&] { return now; });
  eng::Random::InitState(99);
  // The first number after seed 99 is noted and the seed set again. If the picks drew from this
  // shared generator, the number read after the loop would differ.
  const uint32_t before = eng::Random::gen().NextU32();
  eng::Random::InitState(99);
  for (int i = 0; i < 4000; ++i, ++now) ++picks[table_->RandomShufflePack("Gold")->Key];
  EXPECT_EQ(eng::Random::gen().NextU32(), before);
  EXPECT_EQ(picks.count(2), 0u);
  // Only the two Gold rows compete, so key 1 is due 75 / (75 + 25) = 0.75, or 3000 of the 4000
  // picks, give or take 120.
  EXPECT_NEAR(picks[1] / 4000.0, 0.75, 0.03);
  // The same second gives the same pick.
  now = 5;
  const auto* a = table_->RandomShufflePack("Gold");
  EXPECT_EQ(table_->RandomShufflePack("Gold"), a);
}

}  // namespace
