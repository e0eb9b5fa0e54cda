/*
 * Validates a display name and builds its uniqueness key in one pass: DisplayNameKey walks the
 * bytes, NextCodePoint turns a UTF-8 sequence into a code point, and Allowed accepts or refuses
 * it. The first refusal ends the walk without a key. The length is judged after the walk, in code
 * points and not in bytes.
 */
#include "server/backend/DisplayName.h"

#include <cstdint>

namespace backend {
namespace {

// Decodes one UTF-8 sequence at s[i]; returns false on a malformed or overlong one.
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t len;
  if (c < 0x80) {
    cp = c;
    len = 1;
  } else if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    len = 2;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    len = 3;
  } else if ((c & 0xF8) == 0xF0) {
    cp = c & 0x07;
    len = 4;
  } else {
    return false;
  }
  if (i + len > s.size()) return false;
  for (size_t k = 1; k < len; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Smallest code point for a sequence of len bytes; anything lower is an overlong form. C1 81
  // decodes to 0x41 with len 2, which is below 0x80, so it is refused.
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += len;
  return true;
}

bool Allowed(uint32_t cp) {
  return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
         (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
         (cp >= 0x3042 && cp <= 0x3093) ||  // hiragana
         (cp >= 0x30A2 && cp <= 0x30F3);    // katakana
}

}  // namespace

std::optional<std::string> DisplayNameKey(const std::string& name) {
  size_t i = 0;
  int count = 0;
  std::string key;
  while (i < name.size()) {
    size_t start = i;
    uint32_t cp;
    if (!NextCodePoint(name, i, cp) || !Allowed(cp)) return std::nullopt;
    ++count;
    if (cp >= 'A' && cp <= 'Z') {
      // "Abc" and "aBC" both give the key "abc".
      key.push_back(static_cast<char>(cp - 'A' + 'a'));
    } else {
      key.append(name, start, i - start);
    }
  }
  if (count < 3 || count > 10) return std::nullopt;
  return key;
}

}  // namespace backend
