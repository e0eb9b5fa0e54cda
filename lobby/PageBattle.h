#pragma once
#include "lobby/MainPage.h"

// The PvP page: the reward-box slots and the map preview come with PvP.
class PageBattle : public MainPage {
  ENG_COMPONENT(PageBattle)
};
