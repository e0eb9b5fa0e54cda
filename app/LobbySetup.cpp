#include "app/LobbySetup.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Adverts.h"
#include "lobby/KeptManagers.h"
#include "lobby/LobbyLayouts.h"
#include "lobby/LobbyLinks.h"
#include "online/PlayFabManager.h"
#include "online/SocialManager.h"

void LobbySetup::RegisterLayouts() { RegisterLobbyLayouts(); }

bool LobbySetup::Start(const eng::CommandLine&, std::string&) {
  KeptManagers::Place();
  for (const auto& name : KeptManagers::Present()) eng::Log::Info("Kept across scenes: {0}", name);

  auto& links = LobbyLinks::Get();
  // Until the message switch binds itself here, the lobby's requests go straight to the services it
  // would hand them to.
  if (!links.receive) {
    links.receive = [](int code) {
      switch (code) {
        case 21:
          if (auto* s = SocialManager::Instance()) s->SignOut();
          if (PlayFabManager::Instance) PlayFabManager::Instance->Signout();
          if (auto* p = PlayerInfo::Instance()) p->SaveProgress();
          UIManager::Instance()->changeScene("Login");
          break;
        case 25:
          SocialManager::Instance()->showAchievementsUI();
          break;
        case 26:
          SocialManager::Instance()->showLeaderboards();
          break;
        case 52:
          eng::Adverts::Get().ShowRewarded([](bool earned) {
            if (earned)
              if (auto* gm = GameManager::Instance()) gm->VideoComplete = true;
          });
          break;
        default:
          eng::Log::Info("Message {0}: nothing answers it here", code);
          break;
      }
    };
  }
  if (!links.openStorePage)
    links.openStorePage = [](const std::string& package) {
      eng::Application::OpenURL("market://details?id=" + (package.empty() ? std::string("td.game") : package));
    };
  return true;
}
