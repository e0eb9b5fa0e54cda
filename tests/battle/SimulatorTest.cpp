/*
 * Tests the simulator from outside, starting the built program for each run and reading its
 * standard output as text. RunSim returns that output and Field picks single values out of the
 * JSON as strings, which the tests compare. A refused command line and a program that could not
 * start both look like empty output, and a missing key reads as an empty string. Battles are
 * compared across separate processes, so nothing carries over in memory from one run to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Def.h"

namespace {
// Runs the built td-sim and returns its standard output.
std::string RunSim(const std::string& args) {
  // Error output is dropped, so only standard output counts. The arguments pass through the shell
  // just as they are written.
  std::string cmd = std::string(TD_SIM_PATH) + " " + args + " 2>/dev/null";
  // pclose runs on return and waits for the program; it is not called if popen gave null. The exit
  // status is lost this way.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p.get())) out += buf.data();
  return out;
}
// A small reader for flat JSON with no space after the colon, not a full parser. The quotes around
// the key keep seed from matching inside opponent_seed.
std::string Field(const std::string& json, const std::string& key) {
  auto k = json.find("\"" + key + "\":");
  if (k == std::string::npos) return "";
  // Skips the key, its two quotes and the colon. For "lives":0 found at 10, the value starts at 10
  // + 5 + 3 = 18.
  auto s = k + key.size() + 3;
  // For an array the search for the end starts at its closing bracket, so [1,2,3] is returned
  // whole and not cut at the first comma.
  auto e = json.find_first_of(",}", json[s] == '[' ? json.find(']', s) : s);
  std::string v = json.substr(s, e - s);
  if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
  return v;
}
}  // namespace

TEST(SimulatorTest, GreedyClearsStageOneAndIdleLosesIt) {
  std::string greedy = RunSim("--mode stage --stage 1 --bot greedy --json");
  EXPECT_EQ(Field(greedy, "result"), "clear") << greedy;
  // No seed is given, yet the lesson's seed must be reported for stage 1.
  EXPECT_EQ(Field(greedy, "seed"), std::to_string(Def::TUTORIAL_SEED));
  EXPECT_EQ(Field(greedy, "stars"), Field(greedy, "lives"));
  std::string idle = RunSim("--mode stage --stage 1 --bot idle --json");
  EXPECT_EQ(Field(idle, "result"), "fail") << idle;
  EXPECT_EQ(Field(idle, "lives"), "0");
}

TEST(SimulatorTest, SameArgumentsSameBattle) {
  for (const char* args : {"--mode stage --stage 1 --bot greedy --seed 3 --json",
                           "--mode stage --stage 7 --bot random --seed 11 --shared-seed 5 --json",
                           "--mode infinity --bot greedy --seed 4 --max-seconds 200 --json"}) {
    std::string a = RunSim(args), b = RunSim(args);
    // Checked first, because two failed runs would both give an empty hash and compare as equal.
    ASSERT_FALSE(Field(a, "board_hash").empty()) << a;
    EXPECT_EQ(Field(a, "board_hash"), Field(b, "board_hash")) << args;
    EXPECT_EQ(Field(a, "steps"), Field(b, "steps")) << args;
    EXPECT_EQ(Field(a, "kills"), Field(b, "kills")) << args;
  }
  // Stage 1 plays the lesson seed whatever seed is given.
  EXPECT_EQ(Field(RunSim("--mode stage --stage 1 --bot greedy --seed 1 --json"), "board_hash"),
            Field(RunSim("--mode stage --stage 1 --bot greedy --seed 2 --json"), "board_hash"));
}

TEST(SimulatorTest, BadArgumentsAreRefused) {
  // Covers an unknown mode, a stage below 1, an unknown bot, a deck of three and a deck of five
  // with an entry out of range.
  for (const char* args : {"--mode arena", "--stage 0", "--bot smart", "--deck 1,2,3", "--deck 1,2,3,4,99"})
    EXPECT_TRUE(RunSim(args).empty()) << args;
}

TEST(SimulatorTest, HelpListsEveryFlagOnStandardOutputAndSucceeds) {
  for (const char* args : {"--help", "-h", "--mode pvp --help"}) {
    // Opened without RunSim because the exit status is needed here as well as the text.
    std::string cmd = std::string(TD_SIM_PATH) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // Zero from pclose means the program ended normally with exit code 0.
    EXPECT_EQ(pclose(p), 0) << args;
    for (const char* flag : {"--mode", "--stage", "--seed", "--shared-seed", "--bot", "--deck", "--info-level",
                             "--max-seconds", "--resources", "--json", "--vs", "--opponent-seed", "--opponent-deck",
                             "--map", "--table", "--drop-moves", "--help"})
      EXPECT_NE(out.find(flag), std::string::npos) << args << " lacks " << flag;
  }
}

TEST(SimulatorTest, GreedyBotsMergeInPvpAndTheComputerPlaysItsOwnMatchData) {
  std::string r = RunSim("--mode pvp --vs greedy --json");
  EXPECT_EQ(Field(r, "desyncs"), "0") << r;
  // Turrets start at level 1, so a higher maximum shows that this side merged at least once.
  EXPECT_GT(std::stoi(Field(r, "max_merge_level")), 1) << r;
  EXPECT_GT(std::stoi(Field(r, "opponent_max_merge_level")), 1) << r;
  // Against the computer the opponent's deck follows the grades of the player's deck, as the game
  // makes it; it is not the player's deck mirrored.
  std::string ai = RunSim("--mode pvp --vs ai --deck 1,2,3,4,5 --json");
  EXPECT_EQ(Field(ai, "ended"), "decided") << ai;
  EXPECT_NE(Field(ai, "opponent_deck"), "[1,2,3,4,5]") << ai;
  // The computer's deck differs from the player's, but a second run with the same arguments must
  // give the same one.
  EXPECT_EQ(Field(ai, "opponent_deck"), Field(RunSim("--mode pvp --vs ai --deck 1,2,3,4,5 --json"), "opponent_deck"));
}

TEST(SimulatorTest, TheStageCurveHoldsAtItsFixedPoints) {
  // The starting deck at info level 1 (a new player): the early stages clear with three stars,
  // the late ones are out of reach. Fixed seeds, so a content change that moves a point shows.
  struct Point {
    int stage, level;
    const char* result;
    const char* stars;  // null: any
  };
  // Stages 20 and 30 must clear with three stars; stage 900 only has to fail, so its stars are
  // left open.
  const Point points[] = {{20, 1, "clear", "3"}, {30, 1, "clear", "3"}, {900, 1, "fail", nullptr}};
  for (const Point& p : points)
    for (int seed : {1, 2}) {
      // Only the stage and the seed vary over the six runs; the shared seed stays at 1, so a
      // changed result points to the game's content or rules.
      std::string args = "--mode stage --stage " + std::to_string(p.stage) + " --info-level " +
                         std::to_string(p.level) + " --bot greedy --seed " + std::to_string(seed) +
                         " --shared-seed 1 --json";
      std::string r = RunSim(args);
      EXPECT_EQ(Field(r, "result"), p.result) << args << "\n" << r;
      if (p.stars) {
        EXPECT_EQ(Field(r, "stars"), p.stars) << args << "\n" << r;
      }
    }
}
