#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class ItemControllerLimited;

// Keeps the mailbox list as long as the mailbox: every change of the number of mails (a new list from the
// server, one mail taken, all taken) resizes the list on the next frame.
class MailLimited : public eng::Component {
  ENG_COMPONENT(MailLimited)

 public:
  eng::Handle<ItemControllerLimited> _itemLimited;
  int _prevCnt = -1;

  void Update() override;
};
