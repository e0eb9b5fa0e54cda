// The PvP game message reader and writers, and random and mutated inputs to the three readers of
// the opponent's texts (game messages, match data, rejoin snapshot).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/BattleText.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"

namespace {

// Pins down the text format two devices exchange, from both ends. Messages are a numeric code and
// fields joined by bars; the tests write them, parse them and compare the rewritten text, then
// feed the parser tables of accepted and refused input. The one-side reader, match data and
// snapshots get the same treatment with their own separators. Gen supplies repeatable random edits
// of good texts, and whatever a reader still accepts must lie within its limits. Tests that need
// GameManager use a fixture that starts the engine first.
TEST(PvpMessageTest, EveryWriterReadsBackToTheSameText) {
  const std::vector<std::string> texts = {PvpMessage::TurretCreate(),
                                          PvpMessage::TurretMerge(1, 2, 3, 4, 0),
                                          PvpMessage::SpLevelUp(4),
                                          PvpMessage::WormDeath(12, 450),
                                          PvpMessage::WormAttack(3, 2),
                                          PvpMessage::Emoticon(7),
                                          PvpMessage::GiveUp(),
                                          PvpMessage::QuestionBoss(81.25f),
                                          PvpMessage::QuestionFail(),
                                          PvpMessage::AnswerBoss(-1),
                                          PvpMessage::AnswerFail(0.1f),
                                          PvpMessage::IceState(5, 3.75f, 2, 30, true),
                                          PvpMessage::MoveMob(9, 14, 0.3333333f, 1200),
                                          PvpMessage::MoveStopMob(9, false),
                                          PvpMessage::RejoinComplete(),
                                          PvpMessage::GameReady(1234.5f)};
  for (const auto& t : texts) {
    auto m = PvpMessage::Parse(t);
    ASSERT_TRUE(m) << t;
    // Comparing text rather than fields also fixes the spelling, such as True with a capital and
    // no trailing bar.
    EXPECT_EQ(m->Write(), t);
  }
  EXPECT_EQ(PvpMessage::TurretCreate(), "62");
  EXPECT_EQ(PvpMessage::TurretMerge(1, 2, 3, 4, 0), "63|1|2|3|4|0");
  EXPECT_EQ(PvpMessage::Emoticon(7), "68|7");
  EXPECT_EQ(PvpMessage::QuestionFail(), "73|-1");
  EXPECT_EQ(PvpMessage::MoveStopMob(9, true), "78|9|True");
}

// The small values reach down to the smallest normal float and the smallest subnormal one, where a
// plain decimal needs dozens of places to read back as the same float.
TEST(PvpMessageTest, RealsArePlainDecimalsThatReadBackExactly) {
  // Values whose shortest form would be in exponent notation, and ordinary ones.
  const float values[] = {5e6f, 1e-4f, 1.5e-7f, 1e-30f, 1.17549435e-38f, 1.4e-45f, 9999999.f, 0.1f, 2.f, -1.f, 0.f};
  for (float v : values) {
    // Values outside a field's range are swapped for 1 so that the parser does not refuse them for
    // their size: 5e6 would exceed the last real of IceState, and -1 goes in there as 1. GameReady
    // takes each value as it is.
    for (const std::string& t : {PvpMessage::QuestionBoss(std::fabs(v) > 1e7f ? 1 : v), PvpMessage::GameReady(v),
                                 PvpMessage::IceState(1, 2, 3, std::fabs(v) <= 100 ? std::fabs(v) : 1, true)}) {
      // No exponent ("True" and "False" have an e of their own).
      for (size_t e = t.find_first_of("eE"); e != std::string::npos; e = t.find_first_of("eE", e + 1))
        EXPECT_TRUE(e + 1 == t.size() || t[e + 1] == '|') << t;
      // A decimal comma would make the text unreadable, as the reader refuses 72|3,5.
      EXPECT_EQ(t.find(','), std::string::npos) << t;
      auto m = PvpMessage::Parse(t);
      ASSERT_TRUE(m) << t;
      EXPECT_EQ(m->Write(), t);
    }
    // The comparison is exact, with no tolerance, because both devices must end up with the same
    // float.
    auto back = PvpMessage::ReadReal(PvpMessage::Real(v), -1e30f, 1e30f);
    ASSERT_TRUE(back) << PvpMessage::Real(v);
    EXPECT_EQ(*back, v) << PvpMessage::Real(v);
  }
  EXPECT_EQ(PvpMessage::Real(5e6f), "5000000");
  EXPECT_EQ(PvpMessage::Real(1e-4f), "0.0001");
  EXPECT_EQ(PvpMessage::Real(81.25f), "81.25");
  // Older devices wrote the shortest form, exponents included; those still read.
  auto old = PvpMessage::Parse("88|5e+06");
  ASSERT_TRUE(old);
  // Such a text is read but not reproduced: 5e+06 is written today as 5000000.
  EXPECT_EQ(old->real, 5e6f);
}

TEST(PvpSideTextTest, TheOneSideReaderTakesEveryFieldInRangeAndRefusesTheRest) {
  // The text has 33 fields, numbered from 0: turrets are 17 to 21, info levels 22 to 26, SP levels
  // 27 to 31 and the server time 32. So turrets[4] is field 21, the 62.
  const std::string good =
      "Ann|3|2|450|-77|12|40|100|100|100|100|100|200|200|200|200|200|0|1|40|57|62|1|2|3|12|7|1|1|2|10|1|0.5";
  auto h = PvpSnapshot::ReadSide(good);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->name, "Ann");
  EXPECT_EQ(h->seed, -77);
  EXPECT_EQ(h->draws, 12);
  EXPECT_EQ(h->turrets[4], 62);
  EXPECT_EQ(h->infoLevels[3], 12);
  EXPECT_EQ(h->spLevels[3], 10);
  EXPECT_EQ(h->serverTime, 0.5f);
  // Swaps a single field of the good text and joins it again, so a refusal can be due to that
  // field alone.
  auto with = [&](size_t field, const std::string& value) {
    auto f = battletext::Split(good, '|');
    f[field] = value;
    std::string t = f[0];
    for (size_t i = 1; i < f.size(); ++i) t += "|" + f[i];
    return t;
  };
  struct Case {
    size_t field;
    const char* value;
  };
  // Most pairs sit just past a limit: turrets run from 0 to 62, info levels from 1 to 12, SP
  // levels from 1 to 10. The names are refused for @ and the comma, which separate parts of the
  // snapshot and of the match data; 99999999999 does not fit 32 bits.
  const Case bad[] = {{2, "-1"},   {5, "-1"},   {5, "1000001"}, {17, "63"}, {17, "-1"}, {22, "0"},
                      {22, "13"},  {27, "0"},   {27, "11"},     {3, "+5"},  {3, " 5"},  {3, "5.0"},
                      {32, "nan"}, {32, "inf"}, {32, "1,5"},    {0, "A@B"}, {0, "A,B"}, {1, "99999999999"}};
  for (const Case& c : bad) EXPECT_FALSE(PvpSnapshot::ReadSide(with(c.field, c.value))) << c.field << " " << c.value;
  // The field count must match exactly, so one extra field is refused just like missing ones.
  EXPECT_FALSE(PvpSnapshot::ReadSide(good + "|1"));
  EXPECT_FALSE(PvpSnapshot::ReadSide("Ann|3"));
}

TEST(PvpMessageTest, TheReaderRefusesWhatAnHonestDeviceNeverSends) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Near misses stand beside good texts: 62 passes but 62| has an empty extra field, 68|0 passes
  // but 68|8 is past the last emoticon, and 2147483648 is one more than a signed 32-bit integer
  // holds. Leading zeros, .5 and 1e2 are accepted; signs with a plus, hexadecimal and lower-case
  // true are not.
  const Case cases[] = {
      {"62", true},
      {"62|", false},
      {"62|1", false},
      {" 62", false},
      {"062", true},
      {"69", false},
      {"70|1", false},
      {"79", false},
      {"86", false},
      {"89", false},
      {"61", false},
      {"", false},
      {"|", false},
      {"63|1|2|3|4", false},
      {"63|1|2|3|4|5", false},
      {"63|1|2|3|4|4|", false},
      {"63|64|0|0|0|0", false},
      {"63|-1|0|0|0|0", false},
      {"64|4", true},
      {"64|+4", false},
      {"64|4.0", false},
      {"64|0x4", false},
      {"66|12|450", true},
      {"66|12|-1", false},
      {"66|2147483648|1", false},
      {"67|1|1001", false},
      {"68|8", false},
      {"68|0", true},
      {"72|nan", false},
      {"72|inf", false},
      {"72|-inf", false},
      {"72|1e39", false},
      {"72|-2", false},
      {"72|3.5", true},
      {"72|3,5", false},
      {"72|.5", true},
      {"72|1e2", true},
      {"72|e2", false},
      {"72|-", false},
      {"72|1-2", false},
      {"76|1|2|3|4|True", true},
      {"76|1|2|3|4|true", false},
      {"76|1|2|3|101|False", false},
      {"77|1|2|0.5|10", true},
      {"77|1|2|0.5", false},
      {"77|1|2|1.5|10", false},
      {"77|1|2|0.5|0", false},
      {"77|1|-2|0.5|10", false},
      {"78|1|False", true},
      {"78|1|0", false},
      {"87", true},
      {"88|12.5", true},
      {"88|", false},
      {"88|12.5|1", false},
      {"1|2|3|4|5|6|7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PvpMessage::Parse(c.text).has_value(), c.ok) << c.text;
  EXPECT_FALSE(PvpMessage::Parse(std::string(PvpMessage::kMaxLength + 1, '6')));
  // The explicit length keeps the zero byte, which a plain C string would lose; a reader stopping
  // there would see a valid 62.
  EXPECT_FALSE(PvpMessage::Parse(std::string("62\0", 3)));
}

// A small deterministic generator for the randomised inputs.
struct Gen {
  // Must start non-zero: shifts and exclusive-ors of 0 give 0 forever.
  uint64_t s;
  // A 64-bit xorshift step that returns the low half of the state. From s = 1 the three lines give
  // 8193, 8257 and 1082269761. The same seed repeats the same inputs, so a failure can be
  // reproduced.
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s);
  }
  // Applies one to four edits to its own copy, leaving the caller's seed text intact for the next
  // round.
  std::string Mutate(std::string t) {
    int edits = 1 + static_cast<int>(Next() % 4);
    static const char alphabet[] = "0123456789|-.,#@eE+ TrueFalsnif\n\x01\xff";
    for (int e = 0; e < edits; ++e) {
      // The position may equal the length, which is valid for inserting at the end; erasing and
      // replacing therefore check pos < t.size() first.
      size_t pos = t.empty() ? 0 : Next() % (t.size() + 1);
      switch (Next() % 4) {
        case 0:
          // Subtracting 1 from sizeof leaves out the terminating zero, so it is never picked.
          t.insert(t.begin() + static_cast<long>(pos), alphabet[Next() % (sizeof alphabet - 1)]);
          break;
        case 1:
          if (pos < t.size()) t.erase(pos, 1 + Next() % 3);
          break;
        case 2:
          if (pos < t.size()) t[pos] = alphabet[Next() % (sizeof alphabet - 1)];
          break;
        default:
          // substr makes a separate copy of up to 39 leading characters, so inserting into the
          // same string does not disturb the source.
          t.insert(pos, t.substr(0, Next() % 40));  // repeats, so lengths grow
          break;
      }
    }
    return t;
  }
};

TEST(PvpMessageTest, RandomAndMutatedMessagesNeverBreakTheReader) {
  const std::vector<std::string> seeds = {"62",
                                          "63|1|2|3|4|0",
                                          "64|2",
                                          "66|12|450",
                                          "67|3|1",
                                          "68|5",
                                          "72|3.5",
                                          "76|1|0.5|2|30|True",
                                          "77|4|3|0.25|900",
                                          "78|2|True",
                                          "88|101.5"};
  Gen g{0x1234abcdull};
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string t = g.Mutate(seeds[g.Next() % seeds.size()]);
    auto m = PvpMessage::Parse(t);
    // Refusal is a normal outcome here; the checks below apply to accepted texts.
    if (!m) continue;
    ++accepted;
    // Whatever is taken is in range and writes back to a text the reader takes again.
    auto again = PvpMessage::Parse(m->Write());
    ASSERT_TRUE(again) << t;
    // Compared with the first rewrite and not with t, since an accepted t may use another
    // spelling, such as an exponent.
    EXPECT_EQ(again->Write(), m->Write());
    if (m->code == PvpMessage::ENEMY_TURRET_MERGE) {
      EXPECT_LE(m->ints[4], 4);
    }
    if (m->code == PvpMessage::EMOTICON) {
      EXPECT_LE(m->ints[0], 7);
    }
  }
  // Without this floor, a reader that refused everything would pass.
  EXPECT_GT(accepted, 100);
}

class PvpPeerReaders : public ::testing::Test {
 protected:
  // GameManager is a component and needs a running engine, which another suite in the same process
  // may already have started.
  static void SetUpTestSuite() {
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      eng::Engine::Get().Init(cfg);
    }
  }
};

TEST_F(PvpPeerReaders, RandomAndMutatedMatchDataAndSnapshotsAreRefusedOrReadWithinTheirCaps) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    auto* go = eng::GameObject::Create("GameManager");
    gm = go->AddComponent<GameManager>();
  }
  ASSERT_NE(gm, nullptr);
  // Snapshots are checked against this list, so it must hold map 1 before the seed text can be
  // accepted.
  if (gm->PvpMaps[0].empty()) gm->PvpMaps = {"1", "2", "3", "4", "5", "6", "7"};
  const std::string data =
      "Ann,"
      "5,-123456,1,5-2,0,1,2,3,4,1,2,3,4,5";
  // The unedited text has to be accepted, or the loop would mutate something already broken and
  // prove little.
  ASSERT_TRUE(gm->ReadPvpData(data));
  const std::string side =
      "Ann|1|3|300|5|0|10|100|100|100|100|100|100|100|100|100|100|0|1|2|3|4|1|1|1|1|1|1|1|1|1|1|0@"
      "1|0|1|0|1|0|0|0|0";
  // A snapshot is the map and table, then two sides, parted by #; within a side, @ divides the
  // player's fields from the board's.
  const std::string snap = "1|1-1#" + side + "#" + side;
  ASSERT_TRUE(PvpSnapshot::Parse(snap, gm->PvpMaps));
  Gen g{0xfeedull};
  for (int i = 0; i < 20000; ++i) {
    std::string t = g.Mutate(data);
    if (auto d = gm->ReadPvpData(t)) {
      EXPECT_GE(d->rank, 1);
      EXPECT_LE(d->rank, 20);
      for (int k = 0; k < 5; ++k) {
        EXPECT_LT(d->turrets[k], 63);
        EXPECT_GE(d->levels[k], 1);
      }
      EXPECT_LE(d->name.size(), 40u);
    }
    std::string s = g.Mutate(snap);
    if (auto p = PvpSnapshot::Parse(s, gm->PvpMaps)) {
      // An edit can turn the map into another listed one, so membership is checked, not equality
      // with 1.
      EXPECT_NE(std::find(gm->PvpMaps.begin(), gm->PvpMaps.end(), p->map), gm->PvpMaps.end());
      EXPECT_TRUE(PvpSnapshot::IsTableName(p->table));
    }
  }
  // All separators, this would split into 100001 empty fields.
  EXPECT_FALSE(gm->ReadPvpData(std::string(100000, ',')));
  // One character over the limit.
  EXPECT_FALSE(PvpSnapshot::Parse(std::string(PvpSnapshot::kMaxLength + 1, '#'), gm->PvpMaps));
}

}  // namespace
