/*
 * Prepares PvP: the relay's address goes into the match client's settings, the client becomes the
 * transport of the match facade, and the battle's numbered requests are linked to the first
 * scene's switch. Ticket and channel are handed over as functions, so they are looked up when
 * asked for and not fixed at start-up. Without --relay, host and port keep the values they have.
 */
#include "app/MatchSetup.h"

#include <cstdlib>
#include <memory>

#include "battle/GameLinks.h"
#include "core/GameManager.h"
#include "engine/app/CommandLine.h"
#include "online/Adapter.h"
#include "online/BackendClient.h"
#include "online/OnlineLayouts.h"
#include "online/PhotonContinue.h"
#include "online/VZ/PhotonClient.h"
#include "online/VZ/PhotonManager.h"

void MatchSetup::Declare(eng::CommandLine& cl) {
  cl.Value("relay", "HOST:PORT",
           "play PvP through the relay at HOST:PORT (default 127.0.0.1:5055; when no relay answers, the "
           "computer opponent plays)");
}

bool MatchSetup::Start(const eng::CommandLine& cl, std::string& error) {
  auto& s = VZ::PhotonClient::settings();
  if (auto relay = cl.Get("relay")) {
    auto colon = relay->rfind(':');
    char* end = nullptr;
    long port = colon == std::string::npos ? -1 : std::strtol(relay->c_str() + colon + 1, &end, 10);
    if (colon == std::string::npos || colon == 0 || !end || *end || port < 1 || port > 65535) {
      error = "--relay needs HOST:PORT, not '" + *relay + "'";
      return false;
    }
    s.host = relay->substr(0, colon);
    s.port = static_cast<uint16_t>(port);
  }
  // The relay seats only players the backend knows: it checks this session's ticket.
  s.ticket = [] { return BackendClient::Get().ticket(); };
  s.channel = [] {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetPvpChanel() : 1;
  };
  RegisterOnlineLayouts();
  VZ::PhotonManager::Instance()->SetTransport(std::make_shared<VZ::PhotonClient>());
  PhotonContinue::Instance();
  // The first scene carries the switch; the battle's advert requests reach it through this link.
  GameLinks::Switch().receive = [](int code) {
    if (Adapter* a = Adapter::Instance()) a->receive(code);
  };
  return true;
}
