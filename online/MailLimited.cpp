/*
 * Resizes the mailbox list when the number of mails differs from the last one seen; starting at -1
 * makes even an empty mailbox count as a change.
 */
#include "online/MailLimited.h"

#include "online/ItemControllerLimited.h"
#include "online/PlayFabManager.h"

void MailLimited::Update() {
  int count = PlayFabManager::Instance ? static_cast<int>(PlayFabManager::Instance->Progress.listMailData.size()) : 0;
  if (count == _prevCnt) return;
  _prevCnt = count;
  if (auto* c = _itemLimited.get()) {
    c->max = count;
    c->Reflash();
  }
}
