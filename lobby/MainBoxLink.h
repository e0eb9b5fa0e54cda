#pragma once
#include <string>

// Opens a box by name on the main screen (its box-opening view grants it), for the lobby's reward popups
// (quests, attendance). False, and nothing opened, when no main screen is up: the reward then waits.
bool OpenBoxOnMain(const std::string& name);
bool MainCanOpenBox();
