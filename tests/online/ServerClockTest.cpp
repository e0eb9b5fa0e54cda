// The server clock of the backend login holder and the reading of the "StartLoadData" answer.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "online/OnlineCoreLink.h"
#include "online/PlayFabManager.h"
#include "online/StartLoadReply.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;

namespace onlinetest {
namespace {

// Fixes the clock held by PlayFabManager at known seconds and reads it back, first through
// ResultServerTimeSuccess and then through StartLoadReply::Apply, which sorts a reply into an
// Outcome and sets the same clock from a reply that loads. Both tests create the manager and run a
// frame before they touch its clock.
class ServerClockTest : public OnlineTest {};

TEST_F(ServerClockTest, ClockCountsRealSecondsFromTheLastFix) {
  auto* manager_ = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);
  int base = manager_->UnixTimeStamp();
  EXPECT_LT(base, 60) << "before a fix the clock counts from the start";
  manager_->ResultServerTimeSuccess(500);
  // The fraction is cut off, not rounded: 500 plus 2.7 seconds reads as 502.
  eng::Engine::Get().RunSeconds(2.7);
  EXPECT_EQ(manager_->UnixTimeStamp(), 502);
  EXPECT_EQ(manager_->ServerDateTime().time_since_epoch().count(), 502);
}

TEST_F(ServerClockTest, StartLoadReplyStopsOnAnUnreadableAnswer) {
  auto* manager_ = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);
  struct Case {
    json reply;
    StartLoadReply::Outcome outcome;
  };
  // The replies are applied in order to one clock. A missing "error" or "timeSecond" is Malformed,
  // while a number or a boolean sent as text is still read.
  const std::vector<Case> cases = {
      {json{{"error", true}}, StartLoadReply::Outcome::ServerClosed},
      {json{{"timeSecond", 5}, {"loadData", ""}}, StartLoadReply::Outcome::Malformed},
      {json{{"error", false}, {"loadData", ""}}, StartLoadReply::Outcome::Malformed},
      {json{{"error", false}, {"timeSecond", "77"}, {"loadData", ""}}, StartLoadReply::Outcome::Loaded},
      {json{{"error", "False"}, {"timeSecond", 88}, {"loadData", "not json"}}, StartLoadReply::Outcome::Loaded},
  };
  int copies = 0;
  OnlineCoreLink::Get().loadServerData = [&](const std::string&) { ++copies; };
  for (const auto& c : cases) {
    FunctionCallResult r{"StartLoadData", c.reply};
    EXPECT_EQ(StartLoadReply::Apply(&r, nullptr), c.outcome) << c.reply.dump();
  }
  EXPECT_EQ(copies, 0);
  // The last reply that loaded decides the clock, so 88 has replaced the 77 of the case before it.
  EXPECT_EQ(manager_->UnixTimeStamp(), 88);
  EXPECT_EQ(StartLoadReply::Apply(nullptr, nullptr), StartLoadReply::Outcome::CallFailed);
}

}  // namespace
}  // namespace onlinetest
