/*
 * Prepares the lobby's online side: where device rewards are claimed, whether the network counts
 * as reachable, and a kept object that starts the connection watchdog. With --reward-server the
 * address is fixed. Otherwise the reward settings get a function that opens a small loopback
 * server when its URL is first asked for, and opens a new one if the in-process backend has
 * changed since. That server and its backend sit in one static, which a shutdown hook empties.
 */
#include "app/OnlineLobbySetup.h"

#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyLinks.h"
#include "lobby/OnlineLobbyLayouts.h"
#include "online/BackendTransport.h"
#include "online/PlayFabManager.h"
#include "online/PlayfabModule_PingChecker.h"
#include "online/VZ/Reward.h"
#include "server/backend/BackendHttpServer.h"

namespace {

// The in-game backend's reward door: a loopback HTTP server that answers only the reward claim.
struct LocalRewardServer {
  // Declared before http, so it is destroyed after it: the server is built on a reference to this
  // backend.
  std::shared_ptr<backend::Backend> service;
  std::unique_ptr<backend::BackendHttpServer> http;
};

LocalRewardServer& Local() {
  static LocalRewardServer s;
  return s;
}

// Returns an empty string when no backend runs in this process or the server cannot open. A failed
// start clears both members, so the next call tries again.
std::string LocalRewardUrl() {
  auto service = BackendTransport::Current().localService();
  if (!service) return {};
  LocalRewardServer& l = Local();
  if (l.service != service) {
    // The old server goes first, because the next line may release the backend it was built on.
    l.http.reset();
    l.service = service;
    backend::BackendHttpServer::Options o;
    o.host = "127.0.0.1";
    o.threads = 1;
    o.maxConnections = 16;
    o.rewardOnly = true;
    l.http = std::make_unique<backend::BackendHttpServer>(*service, o);
    if (!l.http->Start()) {
      eng::Log::Warning("The reward server could not open: {0}", l.http->error());
      l.http.reset();
      l.service.reset();
      return {};
    }
    // Reopening the server for another backend must not add a second hook. The hook clears the
    // mark when it runs, so a server opened after that registers a new one.
    static bool hooked = false;
    if (!hooked) {
      hooked = true;
      eng::Engine::Get().AddShutdownHook([] {
        Local().http.reset();
        Local().service.reset();
        hooked = false;
      });
    }
  }
  return l.http ? "http://127.0.0.1:" + std::to_string(l.http->port()) + "/GameReward.aspx" : std::string();
}

// Starts the watchdog once per sign-in, when the signed-in player reaches the lobby.
class PingCheckerStarter : public eng::Component {
  ENG_COMPONENT(PingCheckerStarter)

 public:
  void Update() override {
    PlayFabManager* pm = PlayFabManager::Instance;
    bool login = pm && pm->isLogin();
    if (!login) {
      // Signing out clears the mark, so the next sign-in that reaches the "Main" scene starts the
      // watchdog again.
      armed_ = false;
      return;
    }
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    if (armed_ || !scene || scene->name() != "Main") return;
    armed_ = true;
    auto* w = PlayfabModule_PingChecker::GetOrCreate();
    w->Init();
    w->ConnetPingChecker();
  }

 private:
  bool armed_ = false;
};

}  // namespace

void OnlineLobbySetup::Declare(eng::CommandLine& cl) {
  cl.Value("reward-server", "URL",
           "claim device rewards at URL (its path ends in GameReward.aspx; default: the backend's own reward server)");
  cl.Flag("offline", "start with the network unreachable (the connection notices and the watchdog's exit)");
}

void OnlineLobbySetup::RegisterLayouts() { RegisterOnlineLobbyLayouts(); }

bool OnlineLobbySetup::Start(const eng::CommandLine& cl, std::string& error) {
  auto& reward = VZ::Reward::settings();
  // Back to the defaults first, so a URL or function from an earlier start does not linger beside
  // the new choice.
  reward = VZ::Reward::Settings{};
  if (auto url = cl.Get("reward-server")) {
    std::string origin, path;
    if (!eng::HttpClient::SplitUrl(*url, origin, path)) {
      error = "--reward-server needs an http or https address, not '" + *url + "'";
      return false;
    }
    reward.url = *url;
  } else {
    reward.localServer = LocalRewardUrl;
  }
  // The reset goes before the option, so that --offline has the last word.
  eng::Reachability::Get().Reset();
  if (cl.Has("offline")) eng::Reachability::Get().SetReachable(false);
  LobbyLinks::Get().reachable = [] { return eng::Reachability::IsReachable(); };
  auto* go = eng::GameObject::Create("PingCheckerStarter");
  eng::DontDestroyOnLoad(go);
  go->AddComponent<PingCheckerStarter>();
  return true;
}
