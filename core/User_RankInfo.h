#pragma once
#include <string>

// One leaderboard entry as the backend snapshot delivers it.
struct User_RankInfo {
  std::string name;
  int score = 0;
  int position = 0;
  std::string metaData;
};
