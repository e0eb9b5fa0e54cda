/*
 * Checks the keyed messages, the layouts that use them and the buttons the lobby answers.
 * AddLayoutLint points the shared resource loader at the root before anything is loaded, then
 * CheckMessages fills the set of known keys, against which the "_ID" values gathered by TextKeys
 * from each layout are compared. Finally HasObject looks for each lobby button name in its layout.
 * Problems become faults, while the unknown items reported by the layout check are only written as
 * notes.
 */
#include "tools/td-data/LayoutLint.h"

#include <functional>
#include <set>

#include "core/CoreLayouts.h"
#include "core/Text_Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"
#include "lobby/LobbyButtonNames.h"

namespace tddata {

namespace {
const char* kMessages = "Text/LocalizingMessages";

// On failure `keys` stays empty, so each message key used in a layout is then reported as missing
// too.
void CheckMessages(std::set<std::string>& keys, std::vector<LintFault>& faults) {
  auto text = eng::Resources::LoadText(kMessages);
  if (!text) {
    faults.push_back({kMessages, "", "", "the keyed-message asset is missing"});
    return;
  }
  Text_Json data;
  std::string error;
  if (!Text_Json::Parse(*text, data, error)) {
    faults.push_back({kMessages, "", "", "the keyed-message asset cannot be read: " + error});
    return;
  }
  // Must follow the order of ByLanguage(), because the same index picks the text and the name
  // shown in the fault.
  static const char* names[16] = {
      "Korean",  "English", "Japanese",   "ChineseSimplified", "ChineseTraditional", "German",  "Italian",
      "Spanish", "French",  "Indonesian", "Portuguese",        "Vietnamese",         "Turkish", "Thai",
      "Russian", "Hindi"};
  for (auto& m : data.Message) {
    if (m.Key.empty()) faults.push_back({kMessages, "", "Key", "a message has no key"});
    // An empty key is inserted like the others, so a second one also counts as a repeat.
    if (!keys.insert(m.Key).second) faults.push_back({kMessages, m.Key, "Key", "the key repeats"});
    auto texts = m.ByLanguage();
    for (int i = 0; i < 16; ++i)
      if (texts[static_cast<size_t>(i)]->empty()) faults.push_back({kMessages, m.Key, names[i], "the text is empty"});
  }
}

// Whether an object of this name is anywhere in the layout.
bool HasObject(const nlohmann::json& node, const std::string& name) {
  // Searches depth first through "children" and "roots" and stops at the first exact match;
  // anything but an object counts as no match.
  if (!node.is_object()) return false;
  if (node.value("name", "") == name) return true;
  for (const char* list : {"children", "roots"})
    if (auto it = node.find(list); it != node.end() && it->is_array())
      for (auto& ch : *it)
        if (HasObject(ch, name)) return true;
  return false;
}

// Every "_ID" of a "TextLocalize" in a layout, with the path of its object.
void TextKeys(const nlohmann::json& node, const std::string& where,
              std::vector<std::pair<std::string, std::string>>& out) {
  if (!node.is_object()) return;
  std::string name = node.value("name", "");
  // Builds the path on the way down, so a "Title" in "Panel" in "Canvas" is reported as
  // Canvas/Panel/Title.
  std::string here = where.empty() ? name : where + "/" + name;
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (auto& c : *it)
      if (c.is_object() && c.value("type", "") == "TextLocalize" && c.contains("_ID") && c["_ID"].is_string())
        out.push_back({here, c["_ID"].get<std::string>()});
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (auto& ch : *it) TextKeys(ch, here, out);
  // Roots start again with an empty path, so the name of the node that lists them is not part of
  // it.
  if (auto it = node.find("roots"); it != node.end() && it->is_array())
    for (auto& r : *it) TextKeys(r, "", out);
}
}  // namespace

void AddLayoutLint(const std::filesystem::path& resourceRoot, std::vector<LintFault>& faults, std::ostream& notes) {
  eng::Resources::SetRoot(resourceRoot.string());
  RegisterCoreLayouts();
  std::set<std::string> keys;
  CheckMessages(keys, faults);
  for (const std::string& file : eng::Layout::AllLayoutFiles()) {
    std::vector<std::string> errors, unknown;
    eng::Layout::Check(file, errors, unknown);
    std::string prefix = file + ": ";
    // The fault names the file already, so a leading "file: " is cut from the message; errors
    // without it are kept whole.
    for (auto& e : errors) faults.push_back({file, "", "", e.rfind(prefix, 0) == 0 ? e.substr(prefix.size()) : e});
    for (auto& n : unknown) notes << "note: " << n << "\n";
    // A layout that does not load has no keys to compare and is passed over here.
    if (auto j = eng::Resources::LoadJson(file)) {
      std::vector<std::pair<std::string, std::string>> used;
      TextKeys(*j, "", used);
      for (auto& [where, key] : used)
        if (!keys.count(key))
          faults.push_back({file, where, "_ID", "the keyed message '" + key + "' is not in " + kMessages});
    }
  }
  // The buttons the lobby's handlers answer are in their layouts.
  for (const auto& h : kLobbyButtonNames) {
    auto j = eng::Resources::LoadJson(h.layout);
    // Without the layout there is one fault for the handler instead of one for each of its
    // buttons.
    if (!j) {
      faults.push_back({h.layout, "", "", std::string("the layout of ") + h.handler + " is missing"});
      continue;
    }
    for (const char* name : h.names)
      if (!HasObject(*j, name))
        faults.push_back(
            {h.layout, name, "", std::string(h.handler) + " answers '" + name + "', which is not in the layout"});
  }
}

}  // namespace tddata
