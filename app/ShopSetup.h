#pragma once
#include <string>

namespace eng {
class CommandLine;
}

// The shop's start-up: its layouts, the store stand-in (its prices, the key file its receipts are signed with,
// the window's confirm panel), the purchase manager started after every sign-in, the adverts' reward path, and
// what the shop's widgets need from the lobby and the backend.
namespace ShopSetup {
void Declare(eng::CommandLine& cl);
// The shop page's and the store panel's layout readers; Start registers them too.
void RegisterLayouts();
bool Start(const eng::CommandLine& cl, std::string& error);
}  // namespace ShopSetup
