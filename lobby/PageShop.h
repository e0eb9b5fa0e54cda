#pragma once
#include "lobby/MainPage.h"

// The shop page: its packs and buttons come with the shop.
class PageShop : public MainPage {
  ENG_COMPONENT(PageShop)
};
