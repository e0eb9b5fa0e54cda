/*
 * Checks text layout against real font files: glyph coverage, shaping, line breaking and size
 * fitting. Three tests call the layout engine directly with a font, a size and a wrap width, while
 * the last goes through a text component on a canvas, so its rectangle and overflow mode decide
 * the result. Expectations are mostly relations between two measurements or loose bounds, not
 * exact widths of a font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestFixture.h"

namespace uitest {

class UiTextTest : public UiTest {};

namespace {
struct Sample {
  const char* lang;
  const char* font;  // the language's font resource
  const char* text;
};
const Sample kSamples[] = {
    {"ko", "Font/NotoSansKR", "게임을 종료하시겠습니까?"},
    {"en", "Font/NotoSans", "Do you want to quit the game?"},
    {"ja", "Font/NotoSansJP", "ゲームを終了しますか？"},
    {"zhs", "Font/NotoSansSC", "确定要退出游戏吗？"},
    {"zht", "Font/NotoSansTC", "確定要退出遊戲嗎？"},
    {"de", "Font/NotoSans", "Möchtest du das Spiel beenden?"},
    {"it", "Font/NotoSans", "Vuoi uscire dal gioco?"},
    {"es", "Font/NotoSans", "¿Quieres salir del juego?"},
    {"fr", "Font/NotoSans", "Voulez-vous quitter le jeu ?"},
    {"id", "Font/NotoSans", "Apakah kamu ingin keluar dari game?"},
    {"pt", "Font/NotoSans", "Deseja sair do jogo?"},
    {"vi", "Font/NotoSans", "Bạn có muốn thoát trò chơi không?"},
    {"tr", "Font/NotoSans", "Oyundan çıkmak istiyor musun?"},
    {"th", "Font/NotoSansThai", "คุณต้องการออกจากเกมหรือไม่?"},
    {"ru", "Font/NotoSans", "Выйти из игры?"},
    {"hi", "Font/NotoSansDevanagari", "क्या आप गेम से बाहर निकलना चाहते हैं?"},
};
}  // namespace

TEST_F(UiTextTest, EveryLanguageIsMeasuredWithNoMissingGlyphs) {
  ASSERT_TRUE(eng::TextEngine::Available());
  // The base font of most texts (Thai first) must show every other language through its chain too.
  auto base = eng::Font::Load("Font/NotoSansThaiUI-Regular");
  ASSERT_TRUE(base);
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.lang);
    auto font = eng::Font::Load(s.font);
    ASSERT_TRUE(font);
    // Each text is laid out with its own font and with the base font, so a gap in either one fails
    // under the language named in the trace.
    for (auto* f : {font.get(), base.get()}) {
      EXPECT_TRUE(eng::TextEngine::MissingGlyphs(*f, s.text).empty());
      eng::TextLayout l = eng::TextEngine::Layout(*f, s.text, 32, 0);
      EXPECT_EQ(l.missingGlyphs, 0);
      // Many samples contain spaces, so a single line also shows that a wrap width of 0 sets no
      // limit.
      ASSERT_EQ(l.lines.size(), 1u);
      // A loose floor of 96 pixels, three times the font size; even the shortest samples have nine
      // characters, so collapsed advances would fall below it.
      EXPECT_GT(l.width, 32.0f * 3);
      EXPECT_GT(l.height, 30.0f);
    }
  }
}

TEST_F(UiTextTest, ShapingJoinsThaiAndDevanagariMarksIntoNarrowerText) {
  auto font = eng::Font::Load("Font/NotoSansDevanagari");
  ASSERT_TRUE(font);
  // "क्ष" shapes to one conjunct, narrower than its three characters set apart.
  float joined = eng::TextEngine::Layout(*font, "क्ष", 40, 0).width;
  // The two letters are measured in separate calls so that they cannot join.
  float apart = eng::TextEngine::Layout(*font, "क", 40, 0).width + eng::TextEngine::Layout(*font, "ष", 40, 0).width;
  EXPECT_LT(joined, apart);
  auto thai = eng::Font::Load("Font/NotoSansThai");
  // A Thai vowel above its consonant takes no width of its own.
  float ki = eng::TextEngine::Layout(*thai, "กี", 40, 0).width;
  float k = eng::TextEngine::Layout(*thai, "ก", 40, 0).width;
  EXPECT_NEAR(ki, k, 1.0f);
}

TEST_F(UiTextTest, LinesBreakAtNewlinesAndToTheWidthWithoutSplittingClusters) {
  auto font = eng::Font::Load("Font/NotoSans");
  eng::TextLayout l = eng::TextEngine::Layout(*font, "one\ntwo\n\nfour", 30, 0);
  // The empty line between the two adjacent newlines counts: "one", "two", "", "four".
  EXPECT_EQ(l.lines.size(), 4u);
  eng::TextLayout wrapped = eng::TextEngine::Layout(*font, "the quick brown fox jumps over the lazy dog", 30, 200);
  EXPECT_GT(wrapped.lines.size(), 2u);
  for (auto& line : wrapped.lines) EXPECT_LE(line.width, 200.5f);
  // Thai has no spaces: it breaks between clusters, never before a mark.
  auto thai = eng::Font::Load("Font/NotoSansThai");
  eng::TextLayout t = eng::TextEngine::Layout(*thai, "คุณต้องการออกจากเกมหรือไม่คุณต้องการออกจากเกม", 30, 150);
  EXPECT_GT(t.lines.size(), 2u);
  for (auto& line : t.lines) {
    // Must stop the test here, because the first run is indexed below.
    ASSERT_FALSE(line.runs.empty());
    size_t i = 0;
    // The first code point of a line being a combining mark would mean that the break had cut a
    // cluster in two.
    EXPECT_FALSE(eng::utf8::IsCombining(eng::utf8::Next(line.runs[0].utf8, i)));
  }
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFitsAndTruncationDropsLines) {
  eng::GameObject* canvas = MakeCanvas();
  auto* text = eng::GameObject::Create("T", canvas)->AddComponent<eng::Text>();
  eng::RectTransform::Ensure(text->gameObject())->set_sizeDelta({300, 80});
  text->set_font(eng::Font::Load("Font/NotoSans"));
  text->set_text("A rather long line of text that needs to shrink");
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 8;
  text->resizeTextMaxSize = 60;
  // The size must lie strictly between the limits, so it comes from the fitting and not from a
  // clamp, and size + 1 is still a size the search was allowed to pick.
  int size = text->appliedFontSize();
  EXPECT_GT(size, 8);
  EXPECT_LT(size, 60);
  const auto& l = text->CurrentLayout();
  EXPECT_LE(l.height, 80.5f);
  // One size up, wrapped to the same 300 pixels, has to spill over in height or width; otherwise
  // the fit stopped too early.
  eng::TextLayout bigger = eng::TextEngine::Layout(*text->font(), text->text(), size + 1, 300);
  EXPECT_TRUE(bigger.height > 80.5f || bigger.width > 300.5f);

  text->resizeTextForBestFit = false;
  text->fontSize = 30;
  text->set_text("1\n2\n3\n4\n5\n6");
  EXPECT_LT(text->CurrentLayout().lines.size(), 6u);
  // The preferred height still covers the text that truncation dropped, so it exceeds the 80 pixel
  // rectangle.
  EXPECT_GT(text->preferredHeight(), 80);
  text->verticalOverflow = eng::Text::VerticalWrapMode::Overflow;
  EXPECT_EQ(text->CurrentLayout().lines.size(), 6u);
}

}  // namespace uitest
