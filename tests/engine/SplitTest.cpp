/*
 * Checks eng::Split against a table of texts, separators and expected pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Split.h"

namespace {

// There is one more piece than there are separators, so empty text gives one empty piece and "||"
// gives three.
TEST(Split, KeepsEveryPieceIncludingEmptyOnes) {
  struct Case {
    const char* text;
    char sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", '|', {""}},
      {"abc", '|', {"abc"}},
      {"a|b|c", '|', {"a", "b", "c"}},
      {"a||b", '|', {"a", "", "b"}},
      {"a|b|", '|', {"a", "b", ""}},
      {"|a", '|', {"", "a"}},
      {"|", '|', {"", ""}},
      {"||", '|', {"", "", ""}},
      {"3,4@1|2", '@', {"3,4", "1|2"}},
      {"3,4@1|2", ',', {"3", "4@1|2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Split(c.text, c.sep), c.pieces) << '"' << c.text << "\" by " << c.sep;
}

}  // namespace
