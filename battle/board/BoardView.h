#pragma once
#include "engine/ui/Graphic.h"

class Board;

// Draws the battle sides in the window from the same objects the headless runs step: tiles and
// the path, turrets with their merge pips, monsters with their life bars, and the pooled
// effects. It sits in the battle scene's canvas under the HUD, so the HUD draws over the boards.
class BoardView : public eng::Graphic {
  ENG_COMPONENT(BoardView)

 public:
  BoardView() { raycastTarget = false; }
  void Draw(eng::UiDraw& d) override;
  // Pictures drawn in the last frame (tests, the frame-time log).
  int drawnLastFrame() const { return drawn_; }

 private:
  void DrawBoard(eng::UiDraw& d, Board& b);
  void Sprite(eng::UiDraw& d, const eng::Transform& t, const char* path, eng::Vector2 size, eng::Vector2 offset = {},
              eng::Color c = eng::Color::white());
  int drawn_ = 0;
};
