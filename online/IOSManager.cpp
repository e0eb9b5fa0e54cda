/*
 * Opens the achievements screen for code 25 and the leaderboard for code 26, and hands the text of
 * code 15 to the Adapter when there is one.
 */
#include "online/IOSManager.h"

#include "engine/platform/GameServices.h"
#include "online/Adapter.h"

void IOSManager::send(int type) {
  if (type == 25) eng::GameServices::Get().ShowAchievementsUI();
  if (type == 26) eng::GameServices::Get().ShowLeaderboardUI();
}

void IOSManager::send(int type, const std::string& data) {
  // The data sent with code 26 is ignored.
  if (type == 26) eng::GameServices::Get().ShowLeaderboardUI();
  if (type == 15 && Adapter::Instance()) Adapter::Instance()->receive(15, data);
}
