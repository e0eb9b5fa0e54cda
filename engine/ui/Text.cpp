/*
 * Measures text, picks a font size and draws the result as one textured quad. Draw asks
 * CurrentLayout for the layout on show, which settles the size and wrap width and then goes
 * through LayoutFor. Two caches are kept: one for the latest measurement, which size queries
 * overwrite freely, and one for what is shown, whose change discards the texture. Measuring at
 * another size or width therefore does not force the text to be rendered again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"

namespace eng {

// Nothing is invalidated here; the caches compare the text when next used.
void Text::set_text(std::string t) { text_ = std::move(t); }

const FontPtr& Text::font() {
  if (!font_) font_ = Font::Builtin();
  return font_;
}

void Text::set_font(FontPtr f) { font_ = std::move(f); }

// Keeps a single entry, so the returned reference holds the asked-for layout only until a call
// with other inputs overwrites it. A wrap of 0 is passed for text that should not wrap.
const TextLayout& Text::LayoutFor(int size, float wrap) {
  const Font* f = font().get();
  Cached& c = measure_;
  if (c.font != f || c.size != size || c.wrap != wrap || c.spacing != lineSpacing || c.text != text_) {
    c.layout = f ? TextEngine::Layout(*f, text_, size, wrap, lineSpacing) : TextLayout{};
    c.font = f;
    c.size = size;
    c.wrap = wrap;
    c.spacing = lineSpacing;
    c.text = text_;
  }
  return c.layout;
}

float Text::preferredWidth() { return LayoutFor(fontSize, 0).width; }

// The height depends on the rectangle's current width when wrapping, so the width has to be
// settled first. It is measured at fontSize, not at the best-fit size.
float Text::preferredHeight() {
  RectTransform* rt = rectTransform();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0;
  return LayoutFor(fontSize, wrap).height;
}

int Text::appliedFontSize() {
  RectTransform* rt = rectTransform();
  if (!resizeTextForBestFit || !rt) return fontSize;
  Rect r = rt->rect();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0;
  // The bounds are forced to at least 1 and into order. From 10 to 40 the first try is 25, then 33
  // if it fits or 17 if not. When no size fits, the smallest is used.
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
  // The largest size whose text fits; sizes are tried by halving, as fitting grows with size.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    const TextLayout& l = LayoutFor(mid, wrap);
    // Half a unit of slack keeps rounding from rejecting a size that just fits.
    if (l.height <= r.height + 0.5f && l.width <= r.width + 0.5f) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

const TextLayout& Text::CurrentLayout() {
  RectTransform* rt = rectTransform();
  int size = appliedFontSize();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0;
  // The search above may have ended on a size that did not fit, so the chosen one is measured
  // again before measure_ is copied below.
  const TextLayout& l = LayoutFor(size, wrap);
  Cached& s = shown_;
  float height = rt ? rt->rect().height : 0;
  int overflow = static_cast<int>(verticalOverflow);
  // Height and overflow mode are compared as well, since they decide how many lines are cut
  // although they do not affect the measurement.
  if (s.font != measure_.font || s.size != size || s.wrap != wrap || s.spacing != lineSpacing || s.text != text_ ||
      s.height != height || s.overflow != overflow) {
    s = measure_;
    s.height = height;
    s.overflow = overflow;
    // Lines that do not fit the rectangle are cut off when truncating.
    if (verticalOverflow == VerticalWrapMode::Truncate && rt && s.layout.lineHeight > 0) {
      float h = rt->rect().height;
      // At least one line stays, however low the rectangle: a height of 50 with lines of 20 keeps
      // 2.
      size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((h + 0.5f) / s.layout.lineHeight)));
      if (s.layout.lines.size() > fit) {
        s.layout.lines.resize(fit);
        s.layout.height = s.layout.lineHeight * static_cast<float>(fit);
        // The widest line may have been cut, so the width is taken again from those that remain;
        // Draw aligns by it.
        s.layout.width = 0;
        for (auto& line : s.layout.lines) s.layout.width = std::max(s.layout.width, line.width);
      }
    }
    texture_.reset();
  }
  (void)l;
  return s.layout;
}

void Text::Draw(UiDraw& d) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty() || !font()) return;
  const TextLayout& l = CurrentLayout();
  if (l.lines.empty()) return;
  Rect r = rt->rect();
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - l.width) * 0.5f : r.xMax() - l.width;
  // The y axis points up, so this is the upper edge of the text block: centring 40 high text in a
  // rectangle from -50 to 50 gives 20.
  float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + l.height) * 0.5f : r.y + l.height;
  // Headless runs measure and place text the same way but make no pixels.
  Backend* b = Engine::Get().backend();
  if (!b || b->headless()) {
    d.Quad(0, {x, top - l.height}, {x + l.width, top}, 0, 0, 1, 1, Color::clear());
    return;
  }
  // The column alignment is passed to the renderer, so changing it needs a new texture. The row
  // only moves the quad, and the colour goes in with the quad, so neither does.
  if (!texture_ || textureAlign_ != col) {
    texture_ = TextEngine::Render(*font(), l, alignment);
    textureAlign_ = col;
  }
  if (!texture_) return;
  TextureId id = texture_->IdFor(d.renderer());
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  // The texture has a one-pixel margin around the layout.
  d.Quad(id, {x - 1, top - th + 1}, {x - 1 + tw, top + 1}, 0, 0, 1, 1, color);
}

}  // namespace eng
