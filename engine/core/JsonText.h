#pragma once
// JSON text from outside the program (request bodies, replies, stored files) is parsed through here: nesting is
// bounded before anything recurses into the value, so a hostile or damaged text gets a clear error instead of
// exhausting the stack when the value is later copied, written or destroyed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Far deeper than any record, reply or table this game writes or reads.
inline constexpr int kJsonMaxDepth = 64;

// The deepest nesting of arrays and objects in the text, counted without parsing it (strings skipped), stopping
// early once past `stopAbove`.
int JsonNesting(std::string_view text, int stopAbove = kJsonMaxDepth);

// The parsed value, or none with the reason in `error` (malformed, or nested deeper than maxDepth).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error = nullptr,
                                            int maxDepth = kJsonMaxDepth);

// As ParseJsonText, for code written against nlohmann's non-throwing parse: a refused text gives a discarded value.
nlohmann::json ParseJsonOrDiscarded(std::string_view text, int maxDepth = kJsonMaxDepth);

// `text` cut to at most maxBytes without splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, size_t maxBytes);

}  // namespace eng
