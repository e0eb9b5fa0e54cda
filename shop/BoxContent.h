#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "shop/PackProb.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One random pack's content panel: how many turrets of each grade it holds, and the chance of a legend,
// by the pack type of its pack-table row. A pack type without figures keeps the ones shown before.
class BoxContent : public eng::Component {
  ENG_COMPONENT(BoxContent)

 public:
  int m_ProbKey = 0;
  PackProb m_PackProb;
  int m_Total = 0;
  int m_NomalMin = 0, m_NomalMax = 0;
  int m_UniqueMin = 0, m_UniqueMax = 0;
  int m_HeroMin = 0, m_HeroMax = 0;
  int m_LegendMin = 0, m_LegendMax = 0;
  float m_LegendPercent = 0;
  eng::Handle<eng::Text> m_Text_BoxName;
  eng::Handle<eng::Text> m_Text_Total;
  std::array<eng::Handle<eng::Text>, 5> m_Text_Lines;
  eng::Handle<eng::Image> m_ImgBox;
  std::vector<eng::SpritePtr> m_SprBoxs;

  // Fills the panel from the key's row; false (the panel hidden, with a log line) when the table has none.
  bool SetPackage(int key);
  // Sets the figures of a pack type; false for a type that has none (the figures stay).
  bool SetFigures(int packType);

  // A number written as "#.#": at most one decimal, no leading zero, nothing for 0 (0.5 is ".5").
  static std::string FormatChance(float value);
};
