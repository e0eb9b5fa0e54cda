/*
 * Checks two text helpers: the JSON parser, which refuses malformed text and nesting past 64
 * levels, and the cut that shortens UTF-8 text to a byte limit. Both tests walk a table of cases;
 * the second also dumps each cut as JSON, which throws on half a character.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"

namespace {

TEST(JsonText, NestingIsBoundedBeforeAnythingRecursesIntoTheValue) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
  } cases[] = {
      {"flat object", R"({"a": [1, 2, {"b": "x"}]})", true},
      {"exactly the limit", std::string(64, '[') + std::string(64, ']'), true},
      {"one past the limit", std::string(65, '[') + std::string(65, ']'), false},
      {"sixty-six thousand levels, as an attacker sent", std::string(66000, '[') + std::string(66000, ']'), false},
      {"brackets inside strings do not count", "{\"a\": \"" + std::string(500, '[') + "\"}", true},
      {"an escaped quote does not end the string", R"({"a": "\"[[[[", "b": 1})", true},
      {"malformed", R"({"a": )", false},
  };
  for (const auto& c : cases) {
    std::string why;
    auto v = eng::ParseJsonText(c.text, &why);
    EXPECT_EQ(v.has_value(), c.ok) << c.what << ": " << why;
    EXPECT_EQ(eng::ParseJsonOrDiscarded(c.text).is_discarded(), !c.ok) << c.what;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.what;
    }
  }
  // This text is both unclosed and too deep. The depth message has to win, so the limit must stop
  // the work before the missing brackets are noticed.
  std::string why;
  eng::ParseJsonText(std::string(100000, '['), &why);
  EXPECT_NE(why.find("nested deeper than 64"), std::string::npos) << why;
}

TEST(JsonText, ACutNeverSplitsAUtf8Character) {
  const std::string hangul = "\xea\xb0\x80";  // one character, three bytes
  struct Case {
    std::string text;
    size_t max;
    std::string cut;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"ab" + hangul, 3, "ab"},
      {"ab" + hangul, 4, "ab"},
      {"ab" + hangul, 5, "ab" + hangul},
      {std::string(63, 'x') + hangul, 64, std::string(63, 'x')},
  };
  // "ab" plus the three-byte character is 5 bytes. Limits of 3 and 4 fall inside the character, so
  // the cut backs up to 2 bytes.
  for (const auto& c : cases) {
    EXPECT_EQ(eng::CutUtf8(c.text, c.max), c.cut) << c.text << " / " << c.max;
    // Whatever is cut can be written as JSON.
    EXPECT_NO_THROW(nlohmann::json(eng::CutUtf8(c.text, c.max)).dump());
  }
}

}  // namespace
