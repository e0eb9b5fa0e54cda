#pragma once
#include <string>

// One leaderboard row as the dormant leaderboard module would keep it.
struct LeaderBoardModel {
  std::string name;
  int score = 0;
  int position = 0;
  std::string metadata;
};
