#include "battle/BattleHost.h"

namespace {
BattleHost* g_current = nullptr;
}

BattleHost::~BattleHost() {
  if (g_current == this) g_current = nullptr;
}

BattleHost* BattleHost::Current() { return g_current; }
void BattleHost::SetCurrent(BattleHost* host) { g_current = host; }
