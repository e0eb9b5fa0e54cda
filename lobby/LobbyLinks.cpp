/*
 * Holds the single LobbyLinks object whose bound functions the static helpers call, checking first
 * that one is bound.
 */
#include "lobby/LobbyLinks.h"

#include "engine/core/Log.h"

LobbyLinks& LobbyLinks::Get() {
  static LobbyLinks links;
  return links;
}

void LobbyLinks::Receive(int code) {
  auto& l = Get();
  if (l.receive)
    l.receive(code);
  else
    eng::Log::Warning("No message switch: request {0} is dropped", code);
}

bool LobbyLinks::Reachable() {
  auto& l = Get();
  // Unbound counts as reachable, so no offline notice appears.
  return l.reachable ? l.reachable() : true;
}

void LobbyLinks::Reset() { Get() = LobbyLinks{}; }
