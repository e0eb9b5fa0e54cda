#pragma once
#include <chrono>
#include <optional>
#include <string>

// The shop's rollover instants. They are stored as ISO 8601 UTC texts ("2026-12-28T00:00:00Z"), so a change
// of the phone's language or region never makes a stored date unreadable; a text that does not parse counts
// as no date at all.
class ShopClock {
 public:
  static std::string Format(std::chrono::sys_seconds t);
  static std::optional<std::chrono::sys_seconds> Parse(const std::string& text);
  // The next midnight (UTC, as the server's days are) after the day of `now`.
  static std::chrono::sys_seconds NextMidnight(std::chrono::sys_seconds now);
  // "hh:mm:ss" of a span: its hours within the day, minutes and seconds, each at least two digits.
  static std::string Countdown(std::chrono::seconds remaining);
  // The preference both daily panels share.
  static constexpr const char* kPref = "Shop_Every_Time";
};
