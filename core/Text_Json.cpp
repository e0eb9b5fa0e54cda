/*
 * Reads the message asset into plain structs and lists each message's texts by language. A wrong
 * overall shape fails the parse, while a fault within one entry costs only that entry or field.
 */
#include "core/Text_Json.h"

// The pointers lead into this model, so they are valid only while it stays alive and in place.
std::vector<const std::string*> Text_Json::TextModel::ByLanguage() const {
  return {&Korean,  &English, &Japanese,   &ChineseSimplified, &ChineseTraditional, &German,  &Italian,
          &Spanish, &French,  &Indonesian, &Portuguese,        &Vietnamese,         &Turkish, &Thai,
          &Russian, &Hindi};
}

bool Text_Json::Parse(const std::string& text, Text_Json& out, std::string& error) {
  out.Message.clear();
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto it = j.find("Message");
  // An object without "Message" counts as a success with an empty list.
  if (it == j.end()) return true;
  if (!it->is_array()) {
    error = "\"Message\" is not a list";
    return false;
  }
  for (auto& m : *it) {
    if (!m.is_object()) continue;
    TextModel t;
    // A missing or non-string member leaves the field empty.
    auto get = [&](const char* k, std::string& f) {
      if (auto v = m.find(k); v != m.end() && v->is_string()) f = v->get<std::string>();
    };
    get("Key", t.Key);
    get("Korean", t.Korean);
    get("English", t.English);
    get("Japanese", t.Japanese);
    get("ChineseSimplified", t.ChineseSimplified);
    get("ChineseTraditional", t.ChineseTraditional);
    get("German", t.German);
    get("Italian", t.Italian);
    get("Spanish", t.Spanish);
    get("French", t.French);
    get("Indonesian", t.Indonesian);
    get("Portuguese", t.Portuguese);
    get("Vietnamese", t.Vietnamese);
    get("Turkish", t.Turkish);
    get("Thai", t.Thai);
    get("Russian", t.Russian);
    get("Hindi", t.Hindi);
    out.Message.push_back(std::move(t));
  }
  return true;
}
