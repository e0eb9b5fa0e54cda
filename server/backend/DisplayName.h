#pragma once
#include <optional>
#include <string>

namespace backend {

// Display names: 3 to 10 code points, each a digit, a Latin letter, a Hangul syllable, a hiragana or a katakana
// (the client's own pattern), so "|", "@", "#", "," and control characters, which break the match data and the
// rejoin snapshot, never get in. Returns the uniqueness key (the name with Latin letters folded to lower case),
// or nothing when the name is refused. Invalid UTF-8 is refused.
std::optional<std::string> DisplayNameKey(const std::string& name);

}  // namespace backend
