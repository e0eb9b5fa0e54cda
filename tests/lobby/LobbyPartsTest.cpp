// The lobby's rules that need no running game: nickname checks, ranking metadata and countdown, the stage
// list's motion, and the sign-in error texts.
#include <gtest/gtest.h>

#include "lobby/ErrorMessagePopup.h"
#include "lobby/PageRank.h"
#include "lobby/SignPopup.h"

namespace {

TEST(SignPopupNickname, RulesInOrderWithEitherLineEnding) {
  // The same words with LF, with CRLF and without a final line ending must give the same results.
  // A carriage return left on a word would make it "sex\r", which "xsexy" does not contain.
  for (const char* list : {"fuck\nsex\n", "fuck\r\nsex\r\n", "fuck\nsex"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(list)));
    struct Case {
      const char* name;
      int result;
    } cases[] = {{"", 31},     {"ab", 31},      {"a b", 32},         {"a-b", 32},   {"sex", 32},   {"xsexy", 32},
                 {"se", 31},   {"abc", 0},      {"용사123", 0},      {"あいう", 0}, {"アイウ", 0}, {"a|bc", 32},
                 {"ab,c", 32}, {"12345678", 0}, {"abcdefghijk", 32}, {"Fuck1", 0} /* case-sensitive, as the list is */};
    for (const auto& c : cases) EXPECT_EQ(SignPopup::CheckNickname(c.name, list), c.result) << c.name;
  }
  EXPECT_EQ(SignPopup::CheckNickname("abe", "abe\n\n\n"), 32) << "empty lines forbid nothing";
  // An empty string is found in every name, so a blank line taken as a word would refuse "xyz"
  // too.
  EXPECT_EQ(SignPopup::CheckNickname("xyz", "\n\n"), 0);
}

// A record is a tier and exactly five turret numbers. A tier of 99 is pulled down to 20, but a
// turret number outside 0 to 62 refuses the whole record, as do an empty field, a trailing space
// or a number too large for an int.
TEST(PageRankMeta, OtherPlayersMetadataIsReadStrictly) {
  auto good = PageRank::ParseMeta("7|0|12|62|3|4");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->tier, 7);
  EXPECT_EQ(good->turrets, (std::vector<int>{0, 12, 62, 3, 4}));
  EXPECT_EQ(PageRank::ParseMeta("99|0|1|2|3|4")->tier, 20) << "the tier is clamped";
  for (const char* bad : {"", "7", "7|0|1|2|3", "7|0|1|2|3|4|5", "7|0|1|2|3|63", "7|0|1|2|3|-1", "x|0|1|2|3|4",
                          "7|0|1|2|3|4 ", "7||1|2|3|4", "7|0|1|2|3|99999999999"})
    EXPECT_FALSE(PageRank::ParseMeta(bad)) << bad;
}

TEST(PageRankCountdown, TimeLeftToTheNextUtcMidnight) {
  // 21:30:05 is second 77405 of the day, and 86400 - 77405 = 8995 seconds, or 02:29:55. Whole days
  // drop out, and midnight itself reads 00:00:00, not 24:00:00.
  EXPECT_EQ(PageRank::Countdown(21 * 3600 + 30 * 60 + 5), "02:29:55");
  EXPECT_EQ(PageRank::Countdown(86400 * 3), "00:00:00");
  EXPECT_EQ(PageRank::Countdown(86400 * 3 + 1), "23:59:59");
}

TEST(ErrorMessagePopupTexts, EachKindHasItsBackendText) {
  using T = ErrorMessagePopup::ErrorType;
  std::pair<T, int> table[] = {{T::DirtyName, 32},
                               {T::SameName, 30},
                               {T::ShortName, 31},
                               {T::SocialLoginFailed, 12},
                               {T::ServerSolcialLoginFailed, 22},
                               {T::ServerGuestLoginFailed, 22},
                               {T::OverlabConnect, 72},
                               {T::BanUser, 13},
                               {T::Internet, 79},
                               {T::StoreVersion, 39},
                               {T::ServerClose, 22}};
  for (auto [type, id] : table) EXPECT_EQ(ErrorMessagePopup::TextIdOf(type), id) << static_cast<int>(type);
  // A value that matches no kind in the table gets 0, which none of the listed kinds uses.
  EXPECT_EQ(ErrorMessagePopup::TextIdOf(static_cast<T>(11)), 0);
}

}  // namespace
