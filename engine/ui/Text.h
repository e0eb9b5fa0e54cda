#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A UTF-8 text in a rectangle, in one font with its fallback chain, shaped with HarfBuzz. Lines
// break at '\n' and, when wrapping, to the rectangle's width; best fit picks the largest size
// from resizeTextMinSize to resizeTextMaxSize at which the text fits the rectangle.
class Text : public Graphic {
  ENG_COMPONENT(Text)
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  const FontPtr& font();
  void set_font(FontPtr f);
  int fontSize = 30;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // The size of the whole text at fontSize, wrapped to the rectangle's width when wrapping.
  float preferredWidth();
  float preferredHeight();
  Vector2 PreferredSize() override { return {preferredWidth(), preferredHeight()}; }
  // The layout drawn now (best fit applied), for tests and the input field's caret.
  const TextLayout& CurrentLayout();
  int appliedFontSize();

  void Draw(UiDraw& d) override;

 private:
  const TextLayout& LayoutFor(int size, float wrap);
  std::string text_;
  FontPtr font_;
  // The last layout and the texture drawn from it.
  struct Cached {
    std::string text;
    const Font* font = nullptr;
    int size = 0;
    float wrap = -1, spacing = 0;
    float height = -1;  // the rectangle's height and the overflow mode, for truncation
    int overflow = -1;
    TextLayout layout;
  };
  Cached measure_, shown_;
  std::shared_ptr<Texture> texture_;
  int textureAlign_ = -1;
};

}  // namespace eng
