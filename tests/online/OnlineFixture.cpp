#include "tests/online/OnlineFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/scene/Scene.h"
#include "online/BackendClient.h"
#include "online/CurrencyManager.h"
#include "online/InProcessBackendTransport.h"
#include "online/OnlineCoreLink.h"

namespace onlinetest {

void FakeTransport::Send(backend::Request request, Callback callback) {
  sent.push_back(request);
  if (hold || !reply) {
    held_.emplace_back(std::move(request), std::move(callback));
    return;
  }
  backend::Response res = reply(request);
  eng::MainThread::Post([cb = std::move(callback), res = std::move(res)] { cb(res); });
}

void FakeTransport::ReleaseOne(backend::Response response) {
  ASSERT_FALSE(held_.empty());
  auto cb = std::move(held_.front().second);
  held_.pop_front();
  eng::MainThread::Post([cb = std::move(cb), res = std::move(response)] { cb(res); });
}

std::string FakeTransport::Function(const backend::Request& r) {
  if (r.api != backend::api::kCallFunction) return "";
  return r.body.value("function", "");
}

const nlohmann::json* FakeTransport::Parameter(const backend::Request& r) {
  auto it = r.body.find("argument");
  return it == r.body.end() ? nullptr : &*it;
}

backend::Response FakeTransport::CloudOk(const backend::Request& r, nlohmann::json result) {
  return backend::Response::Ok({{"function", Function(r)}, {"result", std::move(result)}});
}

void OnlineTest::SetUp() {
  std::string templ = (std::filesystem::temp_directory_path() / "td-online-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  dataDir_ = templ;
  eng::DataDir::Set(dataDir_.string());
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.data = dataDir_.string();
  cfg.seedSet = true;
  cfg.seed = 77;
  cfg.logToFile = false;
  if (const char* r = std::getenv("TD_RESOURCES")) cfg.resources = r;
  ASSERT_TRUE(eng::Engine::Get().Init(cfg));
  eng::SceneManager::Register("Online", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("Online");
  eng::Engine::Get().RunFrames(1);
  eng::GameServices::Get().Reset();
  eng::Analytics::Get().Reset();
  OnlineCoreLink::Reset();
  BackendClient::Get().ClearSession();
  CurrencyManager::instance = nullptr;
}

void OnlineTest::TearDown() {
  // The transport first: its worker ends and what it still held is answered before the engine drains.
  BackendTransport::Reset();
  eng::Engine& e = eng::Engine::Get();
  if (e.initialized()) e.Shutdown();
  eng::MainThread::Drain();
  eng::SceneManager::Reset();
  eng::World::Get().Clear();
  eng::GameServices::Get().Reset();
  OnlineCoreLink::Reset();
  BackendClient::Get().ClearSession();
  CurrencyManager::instance = nullptr;
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

bool OnlineTest::RunUntil(const std::function<bool()>& cond, double realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    eng::Engine::Get().RunFrame();
    if (eng::MainThread::pending() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

FakeTransport& OnlineTest::UseFake() {
  auto fake = std::make_unique<FakeTransport>();
  FakeTransport& ref = *fake;
  BackendTransport::SetCurrent(std::move(fake));
  return ref;
}

std::string OnlineTest::TitleDataDir() const { return std::string(TD_TEST_SOURCE_DIR) + "/resources/TitleData"; }

void OnlineTest::UseInProcess() {
  BackendTransport::SetCurrent(InProcessBackendTransport::Open((dataDir_ / "backend.db").string(), TitleDataDir()));
}

}  // namespace onlinetest
