#pragma once
#include <string>
#include <unordered_map>

#include "engine/object/Handle.h"
#include "engine/ui/Graphic.h"

class Board;
class BoardTurret;
class TextDamage;
namespace eng {
class Text;
}

// Draws the battle sides in the window from the same objects the headless runs step: tiles and
// the path, turrets with their merge pips, monsters with their life bars, and the pooled
// effects. It sits in the battle scene's canvas under the HUD, so the HUD draws over the boards.
class BoardView : public eng::Graphic {
  ENG_COMPONENT(BoardView)

 public:
  BoardView() { raycastTarget = false; }
  void Draw(eng::UiDraw& d) override;
  // The body picture of turret kind `kind` (1..63): the pictures count from 0, as the deck
  // slots' do.
  static std::string TurretPicture(int kind);
  // Pictures drawn in the last frame (tests, the frame-time log).
  int drawnLastFrame() const { return drawn_; }
  // Damage numbers among them.
  int numbersDrawnLastFrame() const { return numbersDrawn_; }

 private:
  void DrawBoard(eng::UiDraw& d, Board& b);
  void DrawTurret(eng::UiDraw& d, BoardTurret& t);
  void DrawNumber(eng::UiDraw& d, const TextDamage& td);
  void Sprite(eng::UiDraw& d, const eng::Transform& t, const char* path, eng::Vector2 size, eng::Vector2 offset = {},
              eng::Color c = eng::Color::white());
  void Picture(eng::UiDraw& d, const eng::Transform& t, const eng::Sprite* s, eng::Vector2 size,
               eng::Vector2 offset = {}, eng::Color c = eng::Color::white());
  int drawn_ = 0, numbersDrawn_ = 0;
  eng::Handle<eng::GameObject> numberHolder_;
  std::unordered_map<std::string, eng::Handle<eng::Text>> numbers_;
};
