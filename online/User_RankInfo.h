#pragma once
#include <optional>
#include <string>

// A leaderboard row: position counts from 0 for first place.
struct User_RankInfo {
  std::optional<std::string> name;
  int score = 0;
  int position = 0;
  std::optional<std::string> metaData;
};
