#include "app/FlowSetup.h"

#include "battle/BattleLayouts.h"
#include "battle/GameLinks.h"
#include "battle/hud/InputManager.h"
#include "core/LoadingUi.h"
#include "engine/app/CommandLine.h"
#include "engine/platform/Adverts.h"
#include "online/PlayFabManager.h"
#include "online/VZ/PhotonManager.h"

void FlowSetup::Declare(eng::CommandLine& cl) {
  cl.Value("ads", "on|off|fail", "the advert stand-in: adverts load (on), never load (off) or never pay (fail)");
}

bool FlowSetup::Start(const eng::CommandLine& cl, std::string& error) {
  RegisterBattleLayouts();
  // The touch and back-key input lives for the whole run, so Escape (the back key) answers from the
  // first screen on, not only once a battle has made it.
  InputManager::Instance();
  // The battle's PvP side talks to the match through the facade; game messages are event 2.
  auto& pvp = GameLinks::Pvp();
  pvp.send = [](const std::string& text, bool reliable) {
    VZ::PhotonManager::Instance()->sendData(VZ::PhotonManager::DATA, text, reliable);
  };
  pvp.networkTime = [] { return VZ::PhotonManager::Instance()->GetPhotonNetworkTime(); };
  pvp.leaveRoom = [] { VZ::PhotonManager::Instance()->leaveRoom(); };
  pvp.disconnect = [] { VZ::PhotonManager::Instance()->disconnect(); };
  pvp.isConnect = [] { return VZ::PhotonManager::Instance()->isConnected(); };
  GameLinks::Backend().myScore = [](const std::string& board) {
    PlayFabManager* m = PlayFabManager::Instance;
    return m ? m->Progress.GetMyScore(board) : 0;
  };
  LoadingUi::links().isLogin = [] {
    PlayFabManager* m = PlayFabManager::Instance;
    return m && m->isLogin();
  };
  if (auto ads = cl.Get("ads")) {
    eng::Adverts::Mode mode;
    if (!eng::Adverts::ParseMode(*ads, mode)) {
      error = "--ads needs on, off or fail, not '" + *ads + "'";
      return false;
    }
    eng::Adverts::Get().SetMode(mode);
  }
  return true;
}
