// The cloud-function callers: how replies are matched, what goes on the wire, and that each outcome reaches
// its handler once.
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "online/CloudReply.h"
#include "online/PlayFabManager.h"
#include "online/QK/PlayfabCloudScript.h"
#include "online/QK/Server/ServerCommunication.h"
#include "online/ServerCloudModule.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;

namespace onlinetest {
namespace {

// One reply and the outcome it should lead to. The failure text also decides which handler must
// run: empty means the success handler, anything else the failure handler with exactly that text.
struct MatchCase {
  const char* name;
  std::optional<json> functionResult;  // none: the reply carries no function result
  std::string failure;                 // empty: success expected
  std::map<std::string, json> stored;  // what GetObject gives afterwards
};

class CloudCallersTest : public OnlineTest {};

TEST_F(CloudCallersTest, ModuleMatchesRepliesAgainstItsKeysInOrder) {
  // The keys are tried in the order error, pay, free. In the third row pay is missing, so error is
  // stored but free is not, although the reply holds 3 for it. A null pay is only skipped: free is
  // still stored and the request succeeds.
  const std::vector<MatchCase> cases = {
      {"no result", std::nullopt, "FunctionResult - null", {}},
      {"result not an object", json::array({1, 2}), "FunctionResult - null", {}},
      {"missing key stops at that key",
       json{{"error", false}, {"free", 3}},
       "FunctionResult - pay - null",
       {{"error", false}}},
      {"null value is skipped",
       json{{"error", false}, {"pay", nullptr}, {"free", 4}},
       "",
       {{"error", false}, {"free", 4}}},
      {"error as text is stored as it came",
       json{{"error", "false"}, {"pay", "10"}, {"free", 2}},
       "",
       {{"error", "false"}, {"pay", "10"}, {"free", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport& fake = UseFake();
    fake.reply = [&](const backend::Request& r) {
      json body = {{"function", FakeTransport::Function(r)}};
      // The member is left out altogether when there is no result, which is different from sending
      // a null.
      if (c.functionResult) body["result"] = *c.functionResult;
      return backend::Response::Ok(body);
    };
    auto* module = eng::GameObject::Create("Owner")->AddComponent<ServerCloudModule>();
    module->Setting("Use_Ruby", {"error", "pay", "free"}, json::array({"5", "Test"}));
    int successes = 0, failures = 0;
    std::string why;
    ASSERT_TRUE(module->RequestServerData([&] { ++successes; },
                                          [&](const std::string& w) {
                                            ++failures;
                                            why = w;
                                          }));
    // Replies are delivered as frames run, so the counters mean nothing until the engine has been
    // stepped.
    eng::Engine::Get().RunFrames(2);
    EXPECT_EQ(successes, c.failure.empty() ? 1 : 0);
    EXPECT_EQ(failures, c.failure.empty() ? 0 : 1);
    EXPECT_EQ(why, c.failure);
    for (const char* key : {"error", "pay", "free"}) {
      auto it = c.stored.find(key);
      // A null pointer means that the key was not stored. For stored keys the comparison is on
      // JSON values, so the text "10" would not equal the number 10.
      const json* got = module->GetObject(key);
      if (it == c.stored.end()) {
        EXPECT_EQ(got, nullptr) << key;
      } else {
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, it->second) << key;
      }
    }
    // This holds for the failing rows too: a reply that arrived marks the module as initialized
    // even when its keys don't match. The transport error in the next test does not.
    EXPECT_TRUE(module->IsInitialize());
    EXPECT_FALSE(module->isPushing());
  }
}

TEST_F(CloudCallersTest, ModuleRefusesASecondRequestInFlightAndRecoversAfterAnError) {
  FakeTransport& fake = UseFake();
  // Replies are held back until ReleaseOne, which keeps the first request in flight while the
  // second is tried.
  fake.hold = true;
  auto* module = eng::GameObject::Create("Owner")->AddComponent<ServerCloudModule>();
  module->Setting("GetMultiPlayCheck", {"error", "isOpen"}, std::nullopt);
  int calls = 0;
  std::string why;
  EXPECT_TRUE(module->RequestServerData([&] { ++calls; }, [&](const std::string& w) { why = w, ++calls; }));
  // The handlers of a refused request must stay silent. They share the counter with the first
  // request, so the value 1 checked further down covers both.
  EXPECT_FALSE(module->RequestServerData([&] { ++calls; }, [&](const std::string&) { ++calls; }));
  ASSERT_EQ(fake.sent.size(), 1u);
  EXPECT_EQ(FakeTransport::Parameter(fake.sent[0]), nullptr);

  fake.ReleaseOne(backend::Response::Error(backend::ErrorCode::kTransport, "no answer in time"));
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(why.find("no answer in time"), std::string::npos);
  EXPECT_FALSE(module->IsInitialize());

  // After a failure the next request goes out.
  EXPECT_TRUE(module->RequestServerData(nullptr, nullptr));
  EXPECT_EQ(fake.sent.size(), 2u);
  std::string reflash;
  auto* fresh = eng::GameObject::Create("Other")->AddComponent<ServerCloudModule>();
  // This module has had no request, so the refresh is refused inside the call itself: the message
  // is checked without running a frame.
  fresh->ReflashServerData(nullptr, [&](const std::string& w) { reflash = w; });
  EXPECT_EQ(reflash, "Failed -  ReflashServerData - Initialize");
}

TEST_F(CloudCallersTest, DataArrayCallerStoresTextsAndSendsDataOnlyWhenGiven) {
  FakeTransport& fake = UseFake();
  fake.reply = [](const backend::Request& r) {
    return FakeTransport::CloudOk(r, json{{"error", false}, {"rankerList", json::array({{{"name", "a"}}})}});
  };
  auto* comm = eng::GameObject::Create("Owner")->AddComponent<QK::Server::ServerCommunication>();
  comm->Setting("LoadLeaderBoardData", {"error", "rankerList"}, std::vector<std::string>{"PvpRank", "30"});
  bool ok = false;
  comm->RequestServerData([&] { ok = true; }, nullptr);
  eng::Engine::Get().RunFrames(2);
  ASSERT_EQ(fake.sent.size(), 1u);
  // The expected parameter is {"Data":["PvpRank","30"]}. The inner pair becomes an array because
  // its elements are plain strings, while the outer pair becomes an object member.
  EXPECT_EQ(*FakeTransport::Parameter(fake.sent[0]), (json{{"Data", {"PvpRank", "30"}}}));
  EXPECT_TRUE(ok);
  ASSERT_NE(comm->GetObject("error"), nullptr);
  // This caller stores text where ServerCloudModule keeps JSON values: the boolean false becomes
  // "false", and the array below becomes its compact JSON text.
  EXPECT_EQ(*comm->GetObject("error"), "false");
  ASSERT_NE(comm->GetObject("rankerList"), nullptr);
  EXPECT_EQ(*comm->GetObject("rankerList"), R"([{"name":"a"}])");

  // The fake still answers with rankerList, but this Setting asks for error only. The old ranking
  // must therefore go, and the new one must not be stored.
  comm->Setting("UpdateServerLeaderBoard", {"error"}, std::nullopt);
  comm->RequestServerData(nullptr, nullptr);
  eng::Engine::Get().RunFrames(2);
  ASSERT_EQ(fake.sent.size(), 2u);
  EXPECT_EQ(FakeTransport::Parameter(fake.sent[1]), nullptr);
  EXPECT_EQ(comm->GetObject("rankerList"), nullptr) << "each reply replaces the stored values";
}

TEST_F(CloudCallersTest, OneShotCallerSendsNextFrameWithItsArgumentsAndDestroysItselfAfterOneOutcome) {
  FakeTransport& fake = UseFake();
  fake.reply = [](const backend::Request& r) { return FakeTransport::CloudOk(r, json{{"error", false}}); };
  auto* manager = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);

  int outcomes = 0;
  auto* a = manager->GetCloudScriptObject();
  // The handler receives two pointers, and on success the result is set while the error is null.
  a->del_CloudScript.Add([&](const FunctionCallResult* r, const BackendError* e) {
    ++outcomes;
    EXPECT_NE(r, nullptr);
    EXPECT_EQ(e, nullptr);
  });
  // The three texts after the function name go out as arg1 to arg3. The final true isn't an
  // argument: it shows up as logEvent in the request body.
  a->RequestCloudScript("ConnectChecker", "tag", "AOS", "1.0", true);
  auto* b = manager->GetCloudScriptObject();
  b->RequestCloudScript("StartLoadData", true);  // no handler: it only sends
  // The callers destroy themselves, so the raw pointers can't be used to ask whether they still
  // exist. The handles are taken while both are alive and turn false once they are gone.
  eng::Handle<QK::PlayfabCloudScript> ha(a), hb(b);
  EXPECT_TRUE(fake.sent.empty()) << "nothing goes out inside the call";

  eng::Engine::Get().RunFrames(1);
  ASSERT_EQ(fake.sent.size(), 2u);
  EXPECT_EQ(*FakeTransport::Parameter(fake.sent[0]), (json{{"arg1", "tag"}, {"arg2", "AOS"}, {"arg3", "1.0"}}));
  EXPECT_EQ(FakeTransport::Parameter(fake.sent[1]), nullptr);
  EXPECT_TRUE(fake.sent[0].body.value("logEvent", false));

  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(outcomes, 1);
  EXPECT_FALSE(ha) << "the caller is gone after its reply";
  EXPECT_FALSE(hb);
  EXPECT_NE(PlayFabManager::Instance, nullptr);
}

TEST_F(CloudCallersTest, ErrorFlagReadsBooleansAndTheirTextsOnly) {
  struct Case {
    json reply;
    // Empty when the reply holds no readable flag, which is a different answer from false.
    std::optional<bool> flag;
  };
  // Text is read without regard to case, so "fALSE" counts as false. The number 0, null and the
  // word "no" are not taken as flags.
  const std::vector<Case> cases = {
      {json{{"error", false}}, false},
      {json{{"error", true}}, true},
      {json{{"error", "True"}}, true},
      {json{{"error", "fALSE"}}, false},
      {json{{"error", "no"}}, std::nullopt},
      {json{{"error", 0}}, std::nullopt},
      {json{{"error", nullptr}}, std::nullopt},
      {json::object(), std::nullopt},
      {json::array(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CloudReply::ErrorFlag(c.reply), c.flag) << c.reply.dump();
    // An empty optional does not compare equal to false, so a reply without a readable flag must
    // not count as a success.
    EXPECT_EQ(CloudReply::Succeeded(c.reply), c.flag == false) << c.reply.dump();
  }
  EXPECT_EQ(CloudReply::Int(json("42")), 42);
  EXPECT_EQ(CloudReply::Int(json(-7)), -7);
  EXPECT_EQ(CloudReply::Int(json("4x")), std::nullopt);
  // The value is larger than a 32-bit integer can hold (2147483647), and the result is empty
  // instead of a wrapped or clamped number. Trailing letters and fractions are refused in the same
  // way.
  EXPECT_EQ(CloudReply::Int(json("99999999999")), std::nullopt);
  EXPECT_EQ(CloudReply::Int(json(1.5)), std::nullopt);
}

}  // namespace
}  // namespace onlinetest
