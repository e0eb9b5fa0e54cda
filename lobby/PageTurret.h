#pragma once
#include "lobby/MainPage.h"

// The deck page: the collection and the upgrade tab come with the deck editor.
class PageTurret : public MainPage {
  ENG_COMPONENT(PageTurret)
};
