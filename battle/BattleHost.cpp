/*
 * Unregisters a dying host, unless another has already taken its place.
 */
#include "battle/BattleHost.h"

BattleHost::~BattleHost() {
  if (current_ == this) current_ = nullptr;
}
