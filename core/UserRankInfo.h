#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of a leaderboard list: position, five turret pictures on grade backs, tier icon,
// name and score.
class UserRankInfo : public eng::Component {
  ENG_COMPONENT(UserRankInfo)
 public:
  std::array<eng::Handle<UiTurret>, 5> m_UiTurrets;
  eng::Handle<eng::Text> m_TextRank;
  eng::Handle<eng::Image> m_ImgRatingRank;
  std::vector<eng::SpritePtr> m_SprRatingRanks = std::vector<eng::SpritePtr>(20);
  eng::Handle<eng::Text> m_TextGameId;
  eng::Handle<eng::Text> m_TextScore;
  std::array<eng::Handle<eng::Image>, 5> m_ImgBacks;
  std::vector<eng::SpritePtr> m_SprBacks = std::vector<eng::SpritePtr>(4);

  void Init(int leaderRank, const std::vector<int>& turretIds, int rank, const std::string& gameId, int score);
};
