/*
 * Turns text into laid-out lines and then into a texture, using installed fonts. A Font is a chain
 * of faces that fontconfig finds; each character goes to a face of the chain that has it. Layout
 * splits text into paragraphs, break units, lines and finally runs of one face and script, whose
 * positions Render uses to draw white glyphs with coverage in the alpha channel. Open faces and
 * loaded fonts share one cache. Its mutex is taken by the public functions and not by the helpers,
 * so Open, FaceFor, Runs and Measure must be called with it held.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

// The fallback chain after a font's own face: Latin, Cyrillic and Vietnamese first, then the
// scripts that need their own fonts. CJK faces are ordered by the font's language so that
// shared ideographs take the right regional forms.
std::vector<std::pair<std::string, std::string>> FallbackFamilies(const std::string& lang) {
  std::vector<std::string> cjk = {"Noto Sans CJK KR", "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC"};
  // Moves one family to the head and keeps the order of the rest: for "zh-tw" the order becomes
  // TC, KR, JP, SC.
  auto front = [&](const std::string& f) {
    std::erase(cjk, f);
    cjk.insert(cjk.begin(), f);
  };
  if (lang == "ja") front("Noto Sans CJK JP");
  if (lang == "zh-cn" || lang == "zhs" || lang == "zh") front("Noto Sans CJK SC");
  if (lang == "zh-tw" || lang == "zht") front("Noto Sans CJK TC");
  std::vector<std::pair<std::string, std::string>> out = {{"Noto Sans", "en"}, {"DejaVu Sans", "en"}};
  for (auto& f : cjk) out.push_back({f, ""});
  out.push_back({"Noto Sans Thai", "th"});
  out.push_back({"Noto Sans Devanagari", "hi"});
  out.push_back({"sans-serif", ""});
  return out;
}

std::mutex& FcMutex() {
  static std::mutex m;
  return m;
}

// Asks fontconfig for the regular upright face nearest to the request. With exactFamily, an answer
// from another family counts as none.
std::optional<FontFace> Match(const std::string& family, const std::string& lang, bool exactFamily) {
  std::lock_guard lock(FcMutex());
  static bool init = FcInit();
  if (!init) return std::nullopt;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!lang.empty()) {
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddLangSet(pat, FC_LANG, ls);
    FcLangSetDestroy(ls);
  }
  FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions are needed before matching: the first applies the configured rules and
  // aliases, the second fills in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!m) return std::nullopt;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  int index = 0;
  std::optional<FontFace> out;
  if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(m, FC_INDEX, 0, &index);
    FcPatternGetString(m, FC_FAMILY, 0, &fam);
    FontFace f{reinterpret_cast<const char*>(file), index, fam ? reinterpret_cast<const char*>(fam) : ""};
    // fontconfig always answers with something; a named family that is not installed must not
    // pretend to be found.
    bool ok = !exactFamily;
    // A face may carry several family names, for instance in different languages, so the names are
    // tried in turn until one equals the request or the list ends.
    for (int k = 0; exactFamily && !ok; ++k) {
      FcChar8* name = nullptr;
      if (FcPatternGetString(m, FC_FAMILY, k, &name) != FcResultMatch) break;
      ok = std::string(reinterpret_cast<const char*>(name)) == family;
    }
    if (ok) out = f;
  }
  // file, fam and name point into this pattern, so it is released only after their last use.
  FcPatternDestroy(m);
  return out;
}

std::vector<FontFace> BuildChain(const std::string& family, const std::string& lang, const std::string& file) {
  std::vector<FontFace> chain;
  auto add = [&](std::optional<FontFace> f) {
    // A face already in the chain keeps its earlier, stronger place. A font whose own family is
    // "Noto Sans" would otherwise meet it again among the fallbacks.
    if (f && std::find(chain.begin(), chain.end(), *f) == chain.end()) chain.push_back(*f);
  };
  if (!file.empty()) add(FontFace{file, 0, family});
  if (!family.empty()) add(Match(family, lang, true));
  // "sans-serif" is a generic alias and the real face behind it has another name, so the exact
  // test is off for it alone.
  for (auto& [fam, l] : FallbackFamilies(lang)) add(Match(fam, l, fam != "sans-serif"));
  return chain;
}

// Open faces, by file, face index and size.
struct FaceCache {
  std::mutex m;
  // The start of the text engine is attempted once; a failure is logged once and remembered in ok.
  bool tried = false, ok = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> byPath;
};
FaceCache& FC() {
  static FaceCache c;
  return c;
}

bool EnsureTtf() {
  auto& c = FC();
  if (!c.tried) {
    c.tried = true;
    c.ok = TTF_WasInit() || TTF_Init() == 0;
    if (!c.ok) Log::Error("The text engine cannot start: {0}", TTF_GetError());
  }
  return c.ok;
}

TTF_Font* Open(const FontFace& f, int size) {
  auto& c = FC();
  auto key = std::make_tuple(f.file, f.index, size);
  if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), size, f.index);
  if (!font) Log::Warning("The font '{0}' cannot be opened: {1}", f.file, TTF_GetError());
  // A null result is stored as well, so a face that cannot be opened is warned about once and not
  // for each character.
  c.fonts.emplace(key, font);
  return font;
}

// The face of the chain that shows `cp`, preferring `current` for characters it has. Which
// characters a face has does not depend on the size, so one size is opened for the question.
int FaceFor(const Font& font, char32_t cp, int current, int /*size*/) {
  constexpr int kProbeSize = 24;
  const auto& chain = font.chain();
  // Staying with the current face keeps marks and neutral characters in the run they follow, even
  // if an earlier face has them too.
  if (current >= 0) {
    TTF_Font* f = Open(chain[static_cast<size_t>(current)], kProbeSize);
    if (f && TTF_GlyphIsProvided32(f, cp)) return current;
  }
  for (size_t i = 0; i < chain.size(); ++i) {
    TTF_Font* f = Open(chain[i], kProbeSize);
    if (f && TTF_GlyphIsProvided32(f, cp)) return static_cast<int>(i);
  }
  return -1;
}

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c < 0x20; }

float RunWidth(const Font& font, TextRun& run, int size) {
  TTF_Font* f = Open(font.chain()[run.face], size);
  if (!f) return 0;
  // The opened face is shared through the cache and keeps the settings of its last user, so
  // direction and script are set before each measurement. Render sets the same values, so drawn
  // and measured widths agree.
  TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, run.script ? run.script : "Zyyy");
  int w = 0, h = 0;
  TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h);
  return static_cast<float>(w);
}

// Splits a line's text into runs of one face and one script.
std::vector<TextRun> Runs(const Font& font, std::u32string_view text, int size, int& missing) {
  std::vector<TextRun> runs;
  int face = -1;
  const char* script = nullptr;
  for (char32_t cp : text) {
    const char* s = utf8::ScriptOf(cp);
    bool joins = utf8::IsCombining(cp) || !s;
    // Passing -1 starts the search at the head of the chain, so a character with a script of its
    // own returns to the preferred face after a fallback. Combining marks and characters without a
    // script try the current face first.
    int f = FaceFor(font, cp, joins ? face : -1, size);
    if (f < 0) {
      if (!IsBlank(cp)) ++missing;
      // A character no face has stays in the text, under the current face or the first one. Blanks
      // are not counted as missing.
      f = face >= 0 ? face : 0;
    }
    // A character without a script takes over the current one, so punctuation does not split a
    // run.
    if (!s) s = script;
    if (runs.empty() || f != face || (s && script && std::string_view(s) != script)) {
      runs.push_back(TextRun{f, s, {}, 0, 0});
      face = f;
      script = s;
    } else if (!runs.back().script && s) {
      // A run that began with scriptless characters takes the script of the first character that
      // has one.
      runs.back().script = s;
      script = s;
    }
    utf8::Append(runs.back().utf8, cp);
  }
  return runs;
}

float Measure(const Font& font, std::u32string_view text, int size, int& missing) {
  float w = 0;
  for (auto& r : Runs(font, text, size, missing)) w += RunWidth(font, r, size);
  return w;
}

}  // namespace

std::shared_ptr<Font> Font::Load(std::string_view path) {
  auto& c = FC();
  {
    std::lock_guard lock(c.m);
    // The lock ends with this block, so it is not held while the resource is read and the faces
    // are matched.
    if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  }
  auto j = Resources::Exists(path) ? Resources::LoadJson(path) : std::nullopt;
  // A failure is not cached; the next call looks for the resource again.
  if (!j || !j->is_object()) {
    Log::Error("The font '{0}' is not a font resource", path);
    return nullptr;
  }
  std::string name(path);
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  auto f = FromFamily(name, j->value("family", ""), j->value("lang", ""));
  std::lock_guard lock(c.m);
  c.byPath.emplace(std::string(path), f);
  return f;
}

std::shared_ptr<Font> Font::Builtin(std::string_view name) {
  auto& c = FC();
  // The prefix keeps built-in names apart from resource paths in the shared map.
  std::string key = "builtin:" + std::string(name);
  {
    std::lock_guard lock(c.m);
    if (auto it = c.byPath.find(key); it != c.byPath.end()) return it->second;
  }
  auto f = FromFamily(std::string(name), "Noto Sans", "en");
  std::lock_guard lock(c.m);
  c.byPath.emplace(key, f);
  return f;
}

std::shared_ptr<Font> Font::FromFamily(std::string name, const std::string& family, const std::string& lang) {
  auto f = std::make_shared<Font>();
  f->name_ = std::move(name);
  f->chain_ = BuildChain(family, lang, "");
  if (f->chain_.empty()) Log::Error("No installed font can show the font '{0}' ({1})", f->name_, family);
  return f;
}

bool TextEngine::Available() {
  std::lock_guard lock(FC().m);
  return EnsureTtf();
}

TextLayout TextEngine::Layout(const Font& font, std::string_view text, int size, float wrapWidth, float lineSpacing) {
  TextLayout out;
  out.size = size;
  std::lock_guard lock(FC().m);
  // An unusable font or size gives a layout without lines, with zero width and height.
  if (!EnsureTtf() || font.chain().empty() || size <= 0) return out;
  TTF_Font* primary = Open(font.chain()[0], size);
  if (!primary) return out;
  // The first face sets the line height and ascent for all lines, including those that use
  // fallback faces.
  out.lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) * lineSpacing;
  out.ascent = static_cast<float>(TTF_FontAscent(primary));
  std::u32string all = utf8::Decode(text);
  size_t start = 0;
  // Takes the missing counts of trial measurements, which may see a character several times; the
  // finished lines are counted once, into out.missingGlyphs.
  int dummy = 0;
  // The bound includes the end of the text, so "" gives one empty line and "a\n" gives two.
  while (start <= all.size()) {
    size_t nl = all.find(U'\n', start);
    std::u32string_view para(all.data() + start, (nl == std::u32string::npos ? all.size() : nl) - start);
    // Break units: clusters of scripts without spaces, else words with their trailing blanks.
    std::vector<std::u32string_view> units;
    // "ab  cd" gives the units "ab  " and "cd". Combining marks are pulled into the unit before
    // them, so a break does not part them from their base.
    size_t i = 0;
    while (i < para.size()) {
      size_t j = i + 1;
      if (!utf8::BreaksAnywhere(para[i])) {
        while (j < para.size() && !IsBlank(para[j - 1]) && !utf8::BreaksAnywhere(para[j])) ++j;
        while (j < para.size() && IsBlank(para[j])) ++j;
      }
      while (j < para.size() && utf8::IsCombining(para[j])) ++j;
      units.push_back(para.substr(i, j - i));
      i = j;
    }
    std::vector<std::u32string> lines(1);
    float lineW = 0;
    for (auto u : units) {
      float w = Measure(font, u, size, dummy);
      size_t trail = u.size();
      while (trail > 0 && IsBlank(u[trail - 1])) --trail;
      float inkW = trail == u.size() ? w : Measure(font, u.substr(0, trail), size, dummy);
      // Trailing blanks do not count towards the fit. With a width of 100 and 80 used, a word of
      // ink 20 and full width 24 stays; the line then stands at 104, so the next word wraps.
      if (wrapWidth > 0 && !lines.back().empty() && lineW + inkW > wrapWidth + 0.5f) {
        lines.emplace_back();
        lineW = 0;
      }
      if (wrapWidth > 0 && lines.back().empty() && inkW > wrapWidth + 0.5f && u.size() > 1) {
        // A word wider than the line is cut between its characters.
        for (char32_t cp : u) {
          float cw = Measure(font, std::u32string_view(&cp, 1), size, dummy);
          // A line takes at least one character before it may break, so a very narrow width still
          // makes progress. Combining marks do not start a line.
          if (!lines.back().empty() && lineW + cw > wrapWidth + 0.5f && !utf8::IsCombining(cp)) {
            lines.emplace_back();
            lineW = 0;
          }
          lines.back() += cp;
          lineW += cw;
        }
        // The loop above has already advanced lineW, so the next unit goes on behind the last
        // piece of the cut word.
        continue;
      }
      lines.back() += u;
      lineW += w;
    }
    for (auto& l : lines) {
      while (!l.empty() && IsBlank(l.back())) l.pop_back();
      TextLine line;
      // Runs are built anew from the trimmed line, so shaping covers the whole line and the widths
      // replace the sums used for wrapping.
      line.runs = Runs(font, l, size, out.missingGlyphs);
      for (auto& r : line.runs) {
        r.x = line.width;
        r.width = RunWidth(font, r, size);
        line.width += r.width;
      }
      out.width = std::max(out.width, line.width);
      out.lines.push_back(std::move(line));
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
  return out;
}

std::vector<char32_t> TextEngine::MissingGlyphs(const Font& font, std::string_view text) {
  std::vector<char32_t> out;
  std::lock_guard lock(FC().m);
  if (!EnsureTtf()) return out;
  for (char32_t cp : utf8::Decode(text)) {
    if (IsBlank(cp) || cp == '\n') continue;
    // The search covers the whole chain. A character that occurs twice in the text is listed
    // twice.
    if (FaceFor(font, cp, -1, 24) < 0) out.push_back(cp);
  }
  return out;
}

std::shared_ptr<Texture> TextEngine::Render(const Font& font, const TextLayout& layout, TextAnchor align) {
  // The 2 extra pixels leave a border of one on each side, matched by the + 1 in ox and oy: a
  // width of 10.3 gives 11 + 2 = 13.
  int w = std::max(1, static_cast<int>(std::ceil(layout.width)) + 2);
  int h = std::max(1, static_cast<int>(std::ceil(layout.height)) + 2);
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 0);
  std::lock_guard lock(FC().m);
  if (!EnsureTtf()) return nullptr;
  int col = static_cast<int>(align) % 3;
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    // For a layout 100 wide and a line of 60, the line starts at 0, 20 or 40 for columns 0, 1 and
    // 2.
    float lx = col == 0 ? 0 : col == 1 ? (layout.width - line.width) * 0.5f : layout.width - line.width;
    float baseline = layout.lineHeight * static_cast<float>(li) + layout.ascent;
    for (const TextRun& r : line.runs) {
      TTF_Font* f = Open(font.chain()[r.face], layout.size);
      if (!f || r.utf8.empty()) continue;
      TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(f, r.script ? r.script : "Zyyy");
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      // In this format the bytes lie in the order R, G, B, A on any platform, so alpha is at
      // offset 3.
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      if (!c) continue;
      int ox = static_cast<int>(std::lround(lx + r.x)) + 1;
      // A run's picture begins its face's ascent above the baseline, so faces of different ascent
      // still share one baseline: baseline 20 and ascent 16 give row 4, or 5 with the border.
      int oy = static_cast<int>(std::lround(baseline - static_cast<float>(TTF_FontAscent(f)))) + 1;
      SDL_LockSurface(c);
      for (int y = 0; y < c->h; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= h) continue;
        // Rows may be padded, so the step is the pitch and not the width times 4.
        const unsigned char* src = static_cast<const unsigned char*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
        for (int x = 0; x < c->w; ++x) {
          int tx = ox + x;
          if (tx < 0 || tx >= w) continue;
          unsigned char a = src[x * 4 + 3];
          unsigned char* d = &rgba[(static_cast<size_t>(ty) * w + tx) * 4];
          d[0] = d[1] = d[2] = 255;
          // Neighbouring runs can overlap. The larger coverage wins, so a faint edge of 40 does
          // not weaken a pixel already at 200.
          d[3] = std::max(d[3], a);
        }
      }
      SDL_UnlockSurface(c);
      SDL_FreeSurface(c);
    }
  }
  return Texture::FromPixels(w, h, std::move(rgba), "text");
}

// Closes the cached faces, including null entries' slots, but leaves loaded fonts and the started
// text engine in place; a later layout opens its faces again.
void TextEngine::Shutdown() {
  auto& c = FC();
  std::lock_guard lock(c.m);
  for (auto& [k, f] : c.fonts)
    if (f) TTF_CloseFont(f);
  c.fonts.clear();
}

}  // namespace eng
