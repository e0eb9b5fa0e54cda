#include "app/GameSetup.h"

#include "app/BootSetup.h"
#include "app/FlowSetup.h"
#include "app/LobbySetup.h"
#include "app/MatchSetup.h"
#include "app/ShopSetup.h"
#include "core/GameStartup.h"
#include "engine/app/CommandLine.h"
#include "engine/object/GameObject.h"
#include "online/OnlineOptions.h"
#include "online/OnlineServices.h"
#include "shop/BoxSystem.h"
#include "shop/ShopCoreBinding.h"
#include "turrets/TurretKindFactory.h"

void GameSetup::Declare(eng::CommandLine& cl) {
  OnlineOptions::Declare(cl);
  FlowSetup::Declare(cl);
  BootSetup::Declare(cl);
  ShopSetup::Declare(cl);
  MatchSetup::Declare(cl);
}

bool GameSetup::Start(const eng::CommandLine& cl, std::string& error) {
  // The backend first (the profile's first load may talk to it), then the tables, the game state and
  // the profile in their own order, then the services that bind to them.
  if (!OnlineOptions::Apply(cl, error)) return false;
  GameStartup::Init();
  // The battle knows turret kinds only through the factory it is handed here.
  TurretKindFactory::InstallForBattles();
  OnlineServices::Bind();
  if (!BoxSystem::Instance()) eng::GameObject::Create("BoxSystem")->AddComponent<BoxSystem>();
  BindShopToCore();
  if (!BootSetup::Start(cl, error)) return false;
  if (!MatchSetup::Start(cl, error)) return false;
  if (!FlowSetup::Start(cl, error)) return false;
  LobbySetup::RegisterLayouts();
  if (!LobbySetup::Start(cl, error)) return false;
  return ShopSetup::Start(cl, error);
}
