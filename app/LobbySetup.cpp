#include "app/LobbySetup.h"

#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "lobby/DeckLayouts.h"
#include "lobby/KeptManagers.h"
#include "lobby/LobbyLayouts.h"
#include "lobby/LobbyLinks.h"
#include "online/Adapter.h"
#include "online/MESSAGE.h"
#include "online/SocialManager.h"
#include "shop/BoxLayouts.h"

void LobbySetup::RegisterLayouts() {
  RegisterLobbyLayouts();
  // The deck page's reader replaces the lobby's placeholder page; the box panel and pack popups follow.
  RegisterDeckLayouts();
  RegisterBoxLayouts();
}

bool LobbySetup::Start(const eng::CommandLine&, std::string&) {
  KeptManagers::Place();
  for (const auto& name : KeptManagers::Present()) eng::Log::Info("Kept across scenes: {0}", name);

  auto& links = LobbyLinks::Get();
  // The lobby's numbered requests go to the message switch of the first scene; the platform screens of
  // the game services (its send side) open here.
  links.receive = [](int code) {
    switch (static_cast<MESSAGE>(code)) {
      case MESSAGE::SHOW_ACHIEVEMENTS:
        SocialManager::Instance()->showAchievementsUI();
        return;
      case MESSAGE::SHOW_LEADERBOARDS:
        SocialManager::Instance()->showLeaderboards();
        return;
      default:
        break;
    }
    if (Adapter* a = Adapter::Instance())
      a->receive(code);
    else
      eng::Log::Warning("No message switch: request {0} is dropped", code);
  };
  if (!links.openStorePage)
    links.openStorePage = [](const std::string& package) {
      eng::Application::OpenURL(VZ::ConstantData::StorePageOf(package));
    };
  return true;
}
