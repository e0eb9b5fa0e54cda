/*
 * Scans left to right, copying out the piece before each separator; whatever follows the last one
 * ends the loop.
 */
#include "engine/core/Split.h"

namespace eng {

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

}  // namespace eng
