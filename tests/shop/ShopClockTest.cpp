// The shop's stored rollover: an ISO 8601 UTC text that reads back whatever the phone's language, anything else
// counting as no date; the next server midnight; the countdown's digits.
#include <gtest/gtest.h>

#include <chrono>

#include "shop/ShopClock.h"

using namespace std::chrono;

namespace {

sys_seconds At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(ShopClock, AStoredInstantReadsBackExactly) {
  for (auto t : {At(2026, 12, 28), At(2024, 2, 29, 23, 59, 59), At(1999, 1, 1, 7, 5, 9)}) {
    const std::string text = ShopClock::Format(t);
    EXPECT_EQ(ShopClock::Parse(text), t) << text;
  }
  EXPECT_EQ(ShopClock::Format(At(2026, 12, 28)), "2026-12-28T00:00:00Z");
}

TEST(ShopClock, TextsThatAreNotAnIsoUtcDateCountAsNone) {
  // What a phone's own culture would have written (German, Korean, US), broken and impossible dates.
  for (const char* text :
       {"", "28.12.2026 00:00:00", "2026. 12. 28. 오전 12:00:00", "12/28/2026 12:00:00 AM", "2026-12-28 00:00:00",
        "2026-12-28T00:00:00", "2026-12-28T00:00:00+01:00", "2026-02-30T00:00:00Z", "2026-12-28T24:00:00Z",
        "2026-13-01T00:00:00Z", "2026-12-28T00:00:00Zjunk", "+026-12-28T00:00:00Z"}) {
    EXPECT_FALSE(ShopClock::Parse(text)) << text;
  }
}

TEST(ShopClock, TheNextMidnightIsTheStartOfTheNextUtcDay) {
  struct Case {
    sys_seconds now, next;
  } cases[] = {{At(2026, 12, 27, 23, 59, 59), At(2026, 12, 28)},
               {At(2026, 12, 28), At(2026, 12, 29)},
               {At(2026, 12, 31, 12), At(2027, 1, 1)},
               {At(2028, 2, 28, 1), At(2028, 2, 29)}};
  for (const auto& k : cases) EXPECT_EQ(ShopClock::NextMidnight(k.now), k.next) << ShopClock::Format(k.now);
}

TEST(ShopClock, TheCountdownShowsHoursMinutesAndSecondsWithTwoDigits) {
  EXPECT_EQ(ShopClock::Countdown(hours{7} + minutes{5} + seconds{9}), "07:05:09");
  EXPECT_EQ(ShopClock::Countdown(hours{23} + minutes{59} + seconds{59}), "23:59:59");
  EXPECT_EQ(ShopClock::Countdown(seconds{0}), "00:00:00");
  // A span over a day shows its hours within the day, as a clock does.
  EXPECT_EQ(ShopClock::Countdown(hours{25}), "01:00:00");
}

}  // namespace
