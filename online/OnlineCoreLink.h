#pragma once
#include <functional>
#include <string>

// What the online services use of the player profile and the cross-scene state, as plain functions, so
// this library does not reach into the core's classes directly. The game's start-up binds them to
// PlayerInfo and GameManager; tests bind their own. An unbound entry logs a warning and does nothing.
struct OnlineCoreLink {
  // PlayerInfo.HighScoreTotal/Pvp/Infinity and MetaScore* by leaderboard name.
  std::function<void(const std::string& leaderId, int score, const std::string& metaData)> setMyScore;
  // PlayerInfo.AddRuby(value, path): the wallet's credit plus the player event.
  std::function<void(int value, const std::string& path)> addRuby;
  // GameManager.IsNewMail.
  std::function<void(bool)> setIsNewMail;
  // GameManager.myLanguage.
  std::function<std::string()> language;
  // PlayerInfo.TotalMilliseconds, PlayerInfo.LoadServerData(json), PlayerInfo.ClearDaily().
  std::function<double()> totalMilliseconds;
  std::function<void(const std::string& json)> loadServerData;
  std::function<void()> clearDaily;

  static OnlineCoreLink& Get();
  // Unbinds everything (tests).
  static void Reset();
};
