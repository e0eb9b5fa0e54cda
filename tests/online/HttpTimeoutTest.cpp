// A backend server that never answers: every request still ends, in its failure handler, once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "online/BackendClient.h"
#include "online/HttpBackendTransport.h"
#include "online/OnlineOptions.h"
#include "online/PlayFabManager.h"
#include "online/QK/PlayfabCloudScript.h"
#include "tests/online/OnlineFixture.h"

namespace onlinetest {
namespace {

// Listens on 127.0.0.1 and never accepts: connections complete in the backlog and no byte comes back.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 16) == 0) {
      socklen_t len = sizeof addr;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
      port_ = ntohs(addr.sin_port);
    }
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class HttpTimeoutTest : public OnlineTest {};

TEST_F(HttpTimeoutTest, ARequestWithNoAnswerEndsInTheFailureHandler) {
  SilentServer silent;
  ASSERT_NE(silent.port(), 0);
  HttpBackendTransport::Options options;
  options.timeoutSeconds = 0.3;
  BackendTransport::SetCurrent(
      std::make_unique<HttpBackendTransport>("http://127.0.0.1:" + std::to_string(silent.port()), options));
  auto* manager = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);

  int results = 0, errors = 0;
  int code = 0;
  auto* caller = manager->GetCloudScriptObject();
  caller->del_CloudScript.Add([&](const FunctionCallResult* r, const BackendError* e) {
    if (r) ++results;
    if (e) {
      ++errors;
      code = e->code;
    }
  });
  caller->RequestCloudScript("StartLoadData", true);
  ASSERT_TRUE(RunUntil([&] { return results + errors > 0; }, 10));
  eng::Engine::Get().RunFrames(3);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(code, static_cast<int>(backend::ErrorCode::kTransport));
}

TEST_F(HttpTimeoutTest, BackendOptionTakesLoopbackHttpAndRefusesPlainHttpElsewhere) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  const std::vector<Case> cases = {
      {{"td"}, true},
      {{"td", "--backend", "http://127.0.0.1:8080"}, true},
      {{"td", "--backend", "http://localhost:8080/"}, true},
      {{"td", "--backend", "https://games.example:8443"}, true},
      {{"td", "--backend", "http://games.example:8080"}, false},
      {{"td", "--backend", "ftp://127.0.0.1"}, false},
      {{"td", "--backend", "http://127.0.0.1:1", "--backend-timeout", "0"}, false},
  };
  for (const auto& c : cases) {
    eng::CommandLine cl;
    OnlineOptions::Declare(cl);
    ASSERT_TRUE(cl.Parse(static_cast<int>(c.args.size()), c.args.data()));
    std::string error;
    EXPECT_EQ(OnlineOptions::Apply(cl, error), c.ok) << (c.args.size() > 2 ? c.args[2] : "none") << " " << error;
    EXPECT_EQ(error.empty(), c.ok);
  }
}

}  // namespace
}  // namespace onlinetest
