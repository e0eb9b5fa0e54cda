/*
 * Keeps one shared link; a reset empties it in place.
 */
#include "core/CoreOnlineLink.h"

CoreOnlineLink& CoreOnlineLink::Get() {
  static CoreOnlineLink link;
  return link;
}

void CoreOnlineLink::Reset() { Get() = CoreOnlineLink{}; }
