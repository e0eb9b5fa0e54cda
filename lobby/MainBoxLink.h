#pragma once
#include <functional>
#include <string>

// Opens a box by name on the main screen, for the lobby's reward popups (quests, attendance). The box
// opening belongs to the main screen; until one is bound, rewards that are boxes wait unclaimed.
std::function<void(const std::string&)>& MainOpenBox();
