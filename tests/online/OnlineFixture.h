#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "online/BackendTransport.h"

namespace onlinetest {

// A backend that answers as the test says. Requests are recorded; with `hold` set they wait until the test
// releases them, so a test can see what goes out while a call is in flight.
class FakeTransport final : public BackendTransport {
 public:
  std::function<backend::Response(const backend::Request&)> reply;
  bool hold = false;
  std::vector<backend::Request> sent;

  void Send(backend::Request request, Callback callback) override;
  std::string Describe() const override { return "fake"; }
  // Answers the oldest held request (on the main thread, next frame, as a real transport does).
  void ReleaseOne(backend::Response response);
  size_t heldCount() const { return held_.size(); }

  // The cloud function name and parameter of a sent function call request.
  static std::string Function(const backend::Request& r);
  static const nlohmann::json* Parameter(const backend::Request& r);
  // {"function": ..., "result": result}
  static backend::Response CloudOk(const backend::Request& r, nlohmann::json result);

 private:
  std::deque<std::pair<backend::Request, Callback>> held_;
};

// A headless engine on a fresh data folder, with the online singletons reset.
class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs frames until the condition holds (real workers may take a while); false when it never does.
  bool RunUntil(const std::function<bool()>& cond, double realSeconds = 10);
  FakeTransport& UseFake();
  void UseInProcess();
  std::string TitleDataDir() const;

  std::filesystem::path dataDir_;
};

}  // namespace onlinetest
