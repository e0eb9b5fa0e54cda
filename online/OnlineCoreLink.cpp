/*
 * Holds the one shared link; its entries start out unbound.
 */
#include "online/OnlineCoreLink.h"

OnlineCoreLink& OnlineCoreLink::Get() {
  static OnlineCoreLink link;
  return link;
}

void OnlineCoreLink::Reset() { Get() = OnlineCoreLink{}; }
