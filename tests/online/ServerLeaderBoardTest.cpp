// The dormant leaderboard module over the data-array caller, and the device login of the sign-in module
// against the in-process backend.
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "online/BackendClient.h"
#include "online/PlayFabManager.h"
#include "online/QK/Server/ServerCommunication.h"
#include "online/QK/Server/ServerSign.h"
#include "online/ServerLeaderBoard.h"
#include "tests/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using nlohmann::json;

// Checks two server modules from the request they send to the callback they answer. The
// leaderboard test swaps in a fake transport, so it can read the exact parameters sent and choose
// each reply. The sign-in test runs against the in-process backend, because there one account has
// to persist through a refused link, a device login, a link and a platform login, in that order.
class ServerLeaderBoardTest : public OnlineTest {};

TEST_F(ServerLeaderBoardTest, PostsAndLoadsThroughItsOwnCallerAndAnswersOnlyAPlainSuccess) {
  FakeTransport& fake = UseFake();
  json next = {{"error", false}};
  // The handler holds next by reference, so assigning next before a call changes the reply that
  // call gets without installing a new handler.
  fake.reply = [&](const backend::Request& r) { return FakeTransport::CloudOk(r, next); };
  auto* go = eng::GameObject::Create("Boards");
  auto* boards = go->AddComponent<ServerLeaderBoard>();
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  boards->UpdateLeaderBoard("PvpRank", 1200, "3|1|2|3|4|5", record);
  eng::Engine::Get().RunFrames(2);
  ASSERT_EQ(fake.sent.size(), 1u);
  EXPECT_NE(go->GetComponent<QK::Server::ServerCommunication>(), nullptr) << "the caller is added when missing";
  EXPECT_EQ(FakeTransport::Function(fake.sent[0]), "UpdateServerLeaderBoard");
  // The caller sends one array of texts in a fixed order, so the score 1200 travels as "1200".
  EXPECT_EQ(*FakeTransport::Parameter(fake.sent[0]), (json{{"Data", {"PvpRank", "1200", "3|1|2|3|4|5"}}}));
  // A load reply without "myRankError" fails, as does one that says "error".
  next = {{"error", false}, {"rankerList", json::array()}, {"myRank", json::object()}};
  boards->LoadLeaderBoard("PvpRank", 30, record);
  eng::Engine::Get().RunFrames(2);
  next = {{"error", true}};
  boards->UpdateLeaderBoard("PvpRank", 1, "1|0|0|0|0|0", record);
  eng::Engine::Get().RunFrames(2);
  next = {{"error", false}, {"rankerList", json::array()}, {"myRank", json::object()}, {"myRankError", true}};
  boards->LoadLeaderBoard("PvpRank", 30, record);
  eng::Engine::Get().RunFrames(2);
  // In call order: the plain post succeeds, the load without "myRankError" fails, the post
  // answered with "error" true fails, and the complete load succeeds.
  EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(*FakeTransport::Parameter(fake.sent[1]), (json{{"Data", {"PvpRank", "30"}}}));
}

TEST_F(ServerLeaderBoardTest, TheDeviceLoginOpensASessionAndLinkingNeedsIt) {
  UseInProcess();
  auto* sign = eng::GameObject::Create("Sign")->AddComponent<QK::Server::ServerSign>();
  // Zero stands for "no answer yet"; the wait below ends when the failure callback writes a code.
  int failedCode = 0;
  bool linked = false;
  sign->LinkWithPlatform(
      "server-auth-code-0123456789", false, [&] { linked = true; }, [&](int c) { failedCode = c; });
  ASSERT_TRUE(RunUntil([&] { return failedCode != 0; }));
  EXPECT_EQ(failedCode, static_cast<int>(backend::ErrorCode::kNotAuthenticated));
  std::optional<LoginResult> login;
  sign->LoginWithDevice(
      true, [&](const LoginResult& r) { login = r; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return login.has_value(); }));
  EXPECT_TRUE(login->Created);
  EXPECT_FALSE(login->PlayerId.empty());
  EXPECT_TRUE(BackendClient::Get().hasSession());
  sign->LinkWithPlatform(
      "server-auth-code-0123456789", false, [&] { linked = true; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return linked; }));
  std::optional<LoginResult> again;
  // The same auth code was linked to the device account just above, so this login must find that
  // account: the same PlayerId, and Created false.
  sign->LoginWithPlatform(
      "server-auth-code-0123456789", false, [&](const LoginResult& r) { again = r; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return again.has_value(); }));
  EXPECT_EQ(again->PlayerId, login->PlayerId);
  EXPECT_FALSE(again->Created);
}

}  // namespace
}  // namespace onlinetest
