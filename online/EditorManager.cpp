/*
 * Opens the engine's achievements screen for code 25 and its leaderboard for code 26; a call that
 * carries data does nothing.
 */
#include "online/EditorManager.h"

#include "engine/platform/GameServices.h"

void EditorManager::send(int type) {
  if (type == 25) eng::GameServices::Get().ShowAchievementsUI();
  if (type == 26) eng::GameServices::Get().ShowLeaderboardUI();
}

void EditorManager::send(int, const std::string&) {}
