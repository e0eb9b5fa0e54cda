/*
 * Converts between text fields and numbers without regard to the locale. Both parsers trim blanks,
 * drop one leading plus and then demand that the rest of the text is used up, so a caller gets a
 * complete value or nullopt, never a partly read number.
 */
#include "battle/board/BattleText.h"

#include <charconv>
#include <cmath>

#include "engine/core/Split.h"

namespace battletext {

std::vector<std::string> Split(std::string_view text, char sep) { return eng::Split(text, sep); }

namespace {
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return t;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus but not a plus, so the plus is taken off first: "+7" reads as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // from_chars would also read words such as "inf" and "nan". This filter refuses them by their
  // letters, while isfinite below checks the value itself.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatFloat(float v) {
  // Fixed notation: the shortest digits that read back as the same float, never an exponent
  // (the smallest subnormal needs about 50 characters, the largest float 39).
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

}  // namespace battletext
