#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

// One font file (a face of it) found on the system.
struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
  bool operator==(const FontFace&) const = default;
};

// A font as the game names it. Fonts are resources: "Font/<name>" is a small JSON descriptor
// {"family": "Noto Sans Thai", "lang": "th"} (optionally "file"), resolved through fontconfig to
// an installed font, followed by a fallback chain that covers every script the game writes
// (Latin, Cyrillic, Vietnamese, Korean, Japanese, Chinese, Thai, Devanagari).
class Font {
 public:
  // A font resource; null with an error naming the path when it is missing or unreadable.
  static std::shared_ptr<Font> Load(std::string_view path);
  // The engine's built-in font ("Arial.ttf"), which every text has when its layout names none.
  static std::shared_ptr<Font> Builtin(std::string_view name = "Arial.ttf");
  // A font from a family name and language, without a resource file.
  static std::shared_ptr<Font> FromFamily(std::string name, const std::string& family, const std::string& lang);

  const std::string& name() const { return name_; }
  const std::vector<FontFace>& chain() const { return chain_; }

 private:
  std::string name_;
  std::vector<FontFace> chain_;
};
using FontPtr = std::shared_ptr<Font>;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextRun {
  int face = 0;  // index into the font's chain
  const char* script = nullptr;
  std::string utf8;
  float x = 0, width = 0;
};
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};
// Text broken into lines and runs of one face each, at one size.
struct TextLayout {
  std::vector<TextLine> lines;
  int size = 0;
  float lineHeight = 0;
  float ascent = 0;
  float width = 0, height = 0;
  int missingGlyphs = 0;  // characters no font of the chain has
};

// Measuring and drawing text with SDL2_ttf (HarfBuzz shaping). Works without a window, so
// headless runs measure exactly as the window does.
class TextEngine {
 public:
  static bool Available();
  // Breaks `text` at '\n' and, when wrapWidth > 0, between words (and between the characters of
  // scripts written without spaces) so no line is wider than wrapWidth.
  static TextLayout Layout(const Font& font, std::string_view text, int size, float wrapWidth, float lineSpacing = 1);
  // The characters of `text` that no font of the chain can show (spaces and controls aside).
  static std::vector<char32_t> MissingGlyphs(const Font& font, std::string_view text);
  // White text on a transparent texture of the layout's size; tinted when drawn.
  static std::shared_ptr<Texture> Render(const Font& font, const TextLayout& layout, TextAnchor align);
  static void Shutdown();
};

}  // namespace eng
