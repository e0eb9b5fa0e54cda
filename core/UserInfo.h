#pragma once
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The rank header: tier icon, name and a rating that counts to the player's in a second.
class UserInfo : public eng::Component {
  ENG_COMPONENT(UserInfo)
 public:
  eng::Handle<eng::Image> _imgRankIcon;
  std::vector<eng::SpritePtr> _sprRankIcons = std::vector<eng::SpritePtr>(20);
  eng::Handle<eng::Text> _textName;
  eng::Handle<eng::Text> _textRankScore;
  int _score = 0;
  float _fScore = 0;
  float time = 0;

  void SetInfoData(int rank, const std::string& name, int rankScroe);
  void Update() override;
};
