#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number texts of maps, schedules and snapshots: decimal, a point as the decimal separator,
// whatever the machine's locale.
namespace battletext {
std::vector<std::string> Split(std::string_view text, char sep);
// Strict: an optional sign and digits, in range; nothing else.
std::optional<int> ParseInt(std::string_view text);
// Strict: sign, digits, one point, digits (an exponent is allowed); finite only.
std::optional<float> ParseFloat(std::string_view text);
// The shortest plain decimal (a point, never an exponent) that reads back as the same float.
std::string FormatFloat(float v);
}  // namespace battletext
