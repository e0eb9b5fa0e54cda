#pragma once
#include <string>

namespace eng {

// The text an input method is composing (Hangul syllables, kana before conversion), shown in the
// focused input field until the method commits it as typed text. Fed by the window.
class TextComposition {
 public:
  static const std::string& text() { return Text(); }
  static void Set(std::string t) { Text() = std::move(t); }

 private:
  static std::string& Text() {
    static std::string s;
    return s;
  }
};

}  // namespace eng
