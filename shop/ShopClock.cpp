/*
 * Converts the shop's UTC instants to and from fixed-width text, finds the next day boundary and
 * formats a countdown. Format and Parse use the same twenty-character shape, so a four-digit year
 * written by one is read back by the other.
 */
#include "shop/ShopClock.h"

#include <cstdio>
#include <cstdlib>

std::string ShopClock::Format(std::chrono::sys_seconds t) {
  using namespace std::chrono;
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss<seconds> hms{t - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

std::optional<std::chrono::sys_seconds> ShopClock::Parse(const std::string& text) {
  using namespace std::chrono;
  // Exactly YYYY-MM-DDThh:mm:ssZ.
  if (text.size() != 20) return std::nullopt;
  // Here 'd' stands for a digit and any other character must match itself. After this check the
  // atoi calls below see digits only.
  static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
  for (size_t i = 0; i < 20; ++i) {
    char c = text[i];
    if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return std::nullopt;
  }
  auto num = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
  year_month_day ymd{year{num(0, 4)}, month{static_cast<unsigned>(num(5, 2))}, day{static_cast<unsigned>(num(8, 2))}};
  int h = num(11, 2), m = num(14, 2), s = num(17, 2);
  // The shape lets impossible values through; ok() refuses a date such as 2026-02-30, and a leap
  // second of 60 is refused too.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

std::chrono::sys_seconds ShopClock::NextMidnight(std::chrono::sys_seconds now) {
  using namespace std::chrono;
  // An instant exactly at midnight gives the following midnight, never itself.
  return floor<days>(now) + days{1};
}

std::string ShopClock::Countdown(std::chrono::seconds remaining) {
  long long total = remaining.count();
  bool negative = total < 0;
  if (negative) total = -total;
  // Whole days are dropped: 90061 seconds, a day and 01:01:01, shows as "01:01:01".
  long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
  char buf[32];
  // The sign is repeated on each part, so -3661 seconds becomes "-01:-01:-01".
  if (negative)
    std::snprintf(buf, sizeof buf, "-%02lld:-%02lld:-%02lld", h, m, s);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
  return buf;
}
