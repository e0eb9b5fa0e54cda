#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The pieces between each `sep`, empty ones kept: "a||b" has three pieces, a trailing separator ends with an
// empty piece and an empty text is one empty piece. Counting pieces is how the map, mail and message texts
// check their fields, so nothing is dropped.
std::vector<std::string> Split(std::string_view text, char sep);

}  // namespace eng
