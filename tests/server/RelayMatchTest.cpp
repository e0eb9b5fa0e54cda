// PvP through a td-relay child on 127.0.0.1 with td-sim's devices: a whole match decided with one
// winner and one loser and boards that never disagree, the same with one device paused and rejoining
// mid-match, and a device alone in its room that gets the computer opponent.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/server/ServerProcess.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

class RelayMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("td-relay-match-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    db_ = (dir_ / "backend.db").string();
    ASSERT_TRUE(relay_.Start(TD_RELAY_PATH, {"--backend-db", db_}));
  }
  void TearDown() override {
    EXPECT_TRUE(relay_.Alive()) << "the relay serves on after every match";
    relay_.Stop();
    std::filesystem::remove_all(dir_);
  }
  // td-sim's PvP mode through the relay child; its JSON summary.
  nlohmann::json Sim(const std::string& args) {
    const std::string sim = std::string(TD_SIM_PATH) +
                            " --mode pvp --relay 127.0.0.1:" + std::to_string(relay_.port()) + " --backend-db " + db_ +
                            " " + args + " --json 2>/dev/null";
    return nlohmann::json::parse(RunCommand(sim), nullptr, false);
  }
  static void ExpectDecidedAndAgreed(const nlohmann::json& j) {
    EXPECT_EQ(j["ended"], "decided") << j.dump();
    EXPECT_EQ(j["desyncs"], 0) << j.dump();
    EXPECT_GT(j["messages"].get<int>(), 0);
    std::string mine = j["result"], theirs = j["opponent_result"];
    EXPECT_TRUE((mine == "win" && theirs == "lose") || (mine == "lose" && theirs == "win")) << j.dump();
  }

  std::filesystem::path dir_;
  std::string db_;
  ServerProcess relay_;
};

TEST_F(RelayMatch, TwoDevicesPlayAWholeMatchThroughTheRelayAndAgree) {
  auto j = Sim("--vs greedy --table 3-1 --max-seconds 600");
  ASSERT_FALSE(j.is_discarded());
  ExpectDecidedAndAgreed(j);
  EXPECT_FALSE(j["rejoined"].get<bool>());
}

TEST_F(RelayMatch, APausedDeviceRejoinsTakesTheSnapshotAndBothBoardsAgreeToTheEnd) {
  // Twenty seconds in, both sides have turrets, SP levels and draws that the snapshot must carry.
  auto j = Sim("--vs greedy --table 3-1 --max-seconds 600 --pause-at 20 --pause-for 4");
  ASSERT_FALSE(j.is_discarded());
  EXPECT_TRUE(j["rejoined"].get<bool>()) << j.dump();
  EXPECT_TRUE(j["rejoin_boards_equal"].get<bool>()) << j.dump();
  ExpectDecidedAndAgreed(j);
}

TEST_F(RelayMatch, ADeviceAloneInItsRoomGetsTheComputerAfterTheHandshakeWait) {
  auto j = Sim("--alone --table 3-1 --max-seconds 600");
  ASSERT_FALSE(j.is_discarded());
  // Eleven cycles of eleven 0.1 s ticks of game time, counted from the room's creation.
  EXPECT_NEAR(j["fallback_seconds"].get<double>(), 12.1, 0.25) << j.dump();
  EXPECT_EQ(j["ended"], "decided") << j.dump();
  EXPECT_EQ(j["desyncs"], 0) << j.dump();
}

}  // namespace
