#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"

// A debug overlay: keeps a smoothed frame time and, in a PvP match, writes the match's network
// clock in the top-left corner of the screen.
class FrameChecker : public eng::Component {
  ENG_COMPONENT(FrameChecker)

 public:
  float deltaTime = 0;

  // What the overlay draws this frame: a text in a rectangle (pixels from the top left).
  struct Label {
    float x = 0, y = 0, w = 0, h = 0;
    int fontSize = 0;
    eng::Color color{0, 0, 0.5f, 1};
    std::string text;
  };
  // The overlay of this frame; nothing outside a PvP match.
  std::optional<Label> OnGUI() const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Draw();
  void Unhook();
  int mHook = 0;
  std::string mDrawnText;
  int mDrawnSize = 0;
  std::shared_ptr<eng::Texture> mTexture;
};
