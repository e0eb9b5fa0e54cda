// A whole PvP match between two simulated devices through a td-relay child on 127.0.0.1: both devices
// start, the battle is decided with one winner and one loser, and the two boards never disagree.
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

TEST(RelayMatch, TwoDevicesPlayAWholeMatchThroughTheRelayAndAgree) {
  auto dir = std::filesystem::temp_directory_path() / ("td-relay-match-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "backend.db").string();
  ServerProcess relay;
  ASSERT_TRUE(relay.Start(TD_RELAY_PATH, {"--backend-db", db}));
  const std::string sim = std::string(TD_SIM_PATH) +
                          " --mode pvp --vs greedy --relay 127.0.0.1:" + std::to_string(relay.port()) +
                          " --backend-db " + db + " --table 3-1 --max-seconds 600 --json 2>/dev/null";
  auto j = nlohmann::json::parse(RunCommand(sim), nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["ended"], "decided") << j.dump();
  EXPECT_EQ(j["desyncs"], 0) << j.dump();
  EXPECT_GT(j["messages"].get<int>(), 0);
  std::string mine = j["result"], theirs = j["opponent_result"];
  EXPECT_TRUE((mine == "win" && theirs == "lose") || (mine == "lose" && theirs == "win")) << j.dump();
  EXPECT_TRUE(relay.Alive());
  relay.Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
