/*
 * Runs the lobby screen: Start registers it as "Main", then launches the tutorial or fills the
 * info line, and button messages pass through OnMessage to BUTTON_UP_EVENT. A run begins by
 * writing its mode and next scene into GameManager and only then changing scene, because the
 * loading scene reads that state.
 */
#include "core/LobbyStandIn.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/ui/Text.h"

void LobbyStandIn::Start() {
  UIManager::Instance()->registScreen("Main", this);
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->GetTutorialState() == 0) {
    pi->ClearDaily();
    StartStage(1);
    return;
  }
  if (eng::Text* t = mTextInfo.get())
    t->set_text("Stage " + std::to_string(std::clamp(pi->ClearLevel(), 1, 999)) + "   Coins " +
                std::to_string(pi->Coin()));
}

void LobbyStandIn::StartStage(int stage) {
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = stage;
  gm->NextSceneName = "Game";
  UIManager::Instance()->changeScene("Loading");
}

// Changes straight to its own scene, while StartStage goes through "Loading".
void LobbyStandIn::StartInfinity() {
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Infinity;
  gm->NextSceneName = "Infinity";
  UIManager::Instance()->changeScene("Infinity");
}

bool LobbyStandIn::backkey() {
  eng::Application::Quit(0);
  return true;
}

bool LobbyStandIn::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  // A button message counts as handled even if its argument is no string or its name matches no
  // button.
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void LobbyStandIn::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonStage")
    StartStage(std::clamp(PlayerInfo::Instance()->ClearLevel(), 1, 999));
  else if (name == "ButtonInfinity")
    StartInfinity();
  else if (name == "ButtonPvp")
    UIManager::Instance()->showPopup("PvpSearchPopup");
}
