/*
 * Checks how ColorLog::UnityColorLog turns one log text into the strings it passes to its
 * callback. Each test goes through Lines, which gathers one entry per callback call, so the number
 * of entries is the number of chunks. Short texts show the tag and colour markup, long ones the
 * cutting rule, the continuation mark and the limit on chunks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ColorLog.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::string> Lines(std::string_view log, std::string_view tag, std::optional<std::string_view> color) {
  std::vector<std::string> out;
  ColorLog::UnityColorLog(log, tag, color, [&](const std::string& s) { out.push_back(s); });
  return out;
}

// Each case must arrive in a single call, even with several lines in it. The colour is closed
// before each "\r\n" and opened again after it, while the tag stands on the first line only. An
// empty tag drops its brackets too, and no colour means no markup.
TEST(ColorLogUnityColorLog, TagsAndColoursOfAShortText) {
  struct Case {
    const char* log;
    const char* tag;
    std::optional<std::string_view> color;
    const char* expected;
  };
  const Case cases[] = {
      {"hello", "Net", "#ff0000", "<color=#ff0000>[Net] hello</color>"},
      {"hello", "", "#ff0000", "<color=#ff0000>hello</color>"},
      {"hello", "Net", std::nullopt, "[Net] hello"},
      {"hello", "", std::nullopt, "hello"},
      {"a\r\nb\r\nc", "T", "red", "<color=red>[T] a</color>\r\n<color=red>b</color>\r\n<color=red>c</color>"},
      // A lone line feed is not a line break of the log; without a colour nothing is closed or opened.
      {"a\nb", "", "red", "<color=red>a\nb</color>"},
      {"a\r\nb", "T", std::nullopt, "[T] a\r\nb"},
      {"", "T", "red", "<color=red>[T] </color>"},
  };
  for (const Case& c : cases) {
    auto lines = Lines(c.log, c.tag, c.color);
    ASSERT_EQ(lines.size(), 1u) << c.log;
    EXPECT_EQ(lines[0], c.expected) << c.log;
  }
}

// A chunk takes at least kChunkSize characters and then runs on through the next comma or quote.
// With n + 3 letters before the comma, the first chunk is n + 4 long and "bb" is left. If the
// character at position n is already a comma, the cut falls right there, and with no such mark
// ahead the rest stays in one piece.
TEST(ColorLogUnityColorLog, LongTextsAreCutAfterTheNextCommaOrQuote) {
  const std::string cont(ColorLog::kContinued);
  const size_t n = ColorLog::kChunkSize;
  struct Case {
    const char* name;
    std::string log;
    std::vector<std::string> chunks;
  };
  const Case cases[] = {
      {"exactly one chunk", std::string(n, 'a'), {std::string(n, 'a')}},
      {"extended to the comma", std::string(n + 3, 'a') + ",bb", {std::string(n + 3, 'a') + ",", "bb"}},
      {"a quote ends it too", std::string(n, 'a') + "x\"y,z", {std::string(n, 'a') + "x\"", "y,z"}},
      {"a chunk that already ends at a comma", std::string(n - 1, 'a') + ",bb", {std::string(n - 1, 'a') + ",", "bb"}},
      {"no comma: one long chunk", std::string(2 * n + 5, 'a'), {std::string(2 * n + 5, 'a')}},
      {"three chunks",
       std::string(n, 'a') + "," + std::string(n, 'b') + "," + "cc",
       {std::string(n, 'a') + ",", std::string(n, 'b') + ",", "cc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = Lines(c.log, "T", "red");
    ASSERT_EQ(lines.size(), c.chunks.size());
    // Every chunk gets its own tag and colour; from the second one on, kContinued stands between
    // the tag and the text.
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], "<color=red>[T] " + (i == 0 ? "" : cont) + c.chunks[i] + "</color>") << i;
  }
}

TEST(ColorLogUnityColorLog, NoMoreThanAHundredChunksAndTheRestIsReported) {
  // The comma makes a piece exactly kChunkSize long, so every cut falls on the end of a piece. Of
  // the 102 pieces, 100 are delivered and the last two are covered by the warning.
  std::string piece(ColorLog::kChunkSize - 1, 'a');
  piece += ',';
  std::string log;
  for (int i = 0; i < 102; ++i) log += piece;
  eng::LogCapture capture;
  auto lines = Lines(log, "", std::nullopt);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], piece);
  EXPECT_EQ(lines[99], std::string(ColorLog::kContinued) + piece);
  EXPECT_TRUE(capture.Contains("left out", eng::LogLevel::Warning));
}

TEST(ColorLogUnityColorLog, ANullCallbackIsHarmless) {
  EXPECT_NO_THROW(ColorLog::UnityColorLog("x", "t", "red", nullptr));
}

}  // namespace
