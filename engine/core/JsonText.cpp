/*
 * Parses JSON in two passes: a flat scan first measures bracket depth, and only text within the
 * limit reaches the parser. Failures come back as an empty optional or a discarded value, not as
 * parse exceptions.
 */
#include "engine/core/JsonText.h"

namespace eng {

int JsonNesting(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (ch == '"') {
        inString = false;
      }
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > deepest) {
        deepest = depth;
        // Depth rises by one at a time, so an early return is exactly stopAbove + 1, such as 65
        // for 64.
        if (deepest > stopAbove) return deepest;
      }
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error, int maxDepth) {
  if (JsonNesting(text, maxDepth) > maxDepth) {
    if (error) *error = "it is nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    if (error) *error = "it is not valid JSON";
    return std::nullopt;
  }
  return value;
}

nlohmann::json ParseJsonOrDiscarded(std::string_view text, int maxDepth) {
  auto value = ParseJsonText(text, nullptr, maxDepth);
  return value ? std::move(*value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte dropped. Cutting "aé" (61 C3 A9) to 2 bytes finds A9 there, steps
  // back to 1 and returns "a".
  size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that would be split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace eng
