#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The keyed-message asset: {"Message": [{"Key": ..., "Korean": ..., ..., "Hindi": ...}]}.
struct Text_Json {
  struct TextModel {
    std::string Key, Korean, English, Japanese, ChineseSimplified, ChineseTraditional, German, Italian, Spanish, French,
        Indonesian, Portuguese, Vietnamese, Turkish, Thai, Russian, Hindi;
    // The sixteen texts in the order of the language enumeration (ko 0 ... hi 15).
    std::vector<const std::string*> ByLanguage() const;
  };
  std::vector<TextModel> Message;

  // Members are read by name; missing ones keep their defaults and unknown ones are ignored.
  // False with `error` set when the text is not such a record.
  static bool Parse(const std::string& text, Text_Json& out, std::string& error);
};
