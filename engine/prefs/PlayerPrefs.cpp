/*
 * Keeps small typed values in one JSON object in memory, read from the data folder at the first
 * access. Accessors and Save go through Loaded, which fixes the file's path, parses the text and
 * drops malformed entries, or starts empty when the file is unusable. Setters change memory and
 * mark the store dirty; Save writes the whole object back. Reload discards unsaved changes, so
 * they must be written before it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/StoredEntries.h"

namespace eng {

namespace {
struct Store {
  bool loaded = false;
  // A save clears this only when the write succeeded, so a failed one is tried again by the next
  // SaveIfDirty.
  bool dirty = false;
  nlohmann::json data = nlohmann::json::object();  // key -> {"i": n} | {"f": x} | {"s": text}
  std::string file;
  bool locked = false;  // the file could not be kept aside: never written over
};
Store& St() {
  static Store s;
  return s;
}

// An entry is {"i": whole number} | {"f": number} | {"s": text}.
bool ValidEntry(const nlohmann::json& v) {
  // Exactly one member is allowed: {"i": 1, "s": "a"} is refused.
  if (!v.is_object() || v.size() != 1) return false;
  auto it = v.begin();
  if (it.key() == "i") return it->is_number_integer();
  // Whole numbers pass here too, so {"f": 2} is valid while {"i": 2.5} is not.
  if (it.key() == "f") return it->is_number();
  if (it.key() == "s") return it->is_string();
  return false;
}

// The file goes aside before the store starts empty, so nothing the player had is written over. When it cannot
// even be moved, the store is not saved at all this run.
void RefuseFile(Store& s, const std::string& why) {
  std::string aside = AtomicFile::KeepAside(s.file);
  if (aside.empty()) {
    s.locked = true;
    Log::Error("Preferences file {0} cannot be used ({1}) nor kept aside; nothing is saved over it", s.file, why);
  } else {
    Log::Error("Preferences file {0} cannot be used ({1}); kept as {2}, starting empty", s.file, why, aside);
  }
  s.data = nlohmann::json::object();
}

Store& Loaded() {
  Store& s = St();
  if (s.loaded) return s;
  // Set before reading, so a file that fails is reported and moved once, not at each access.
  s.loaded = true;
  s.file = DataDir::File("prefs.json");
  std::string text, why;
  switch (AtomicFile::Load(s.file, text, &why)) {
    case AtomicFile::Found::kMissing:
      return s;
    case AtomicFile::Found::kUnreadable:
      RefuseFile(s, "unreadable: " + why);
      return s;
    case AtomicFile::Found::kRead:
      break;
  }
  auto j = ParseJsonText(text, &why);
  if (!j || !j->is_object()) {
    RefuseFile(s, j ? std::string("not a JSON object") : why);
    return s;
  }
  DropRefusedEntries(*j, ValidEntry, s.file, "Preferences file", "entries of the wrong type");
  s.data = std::move(*j);
  return s;
}

// Null when the key is absent or holds another type: asking for "i" where {"f": 2.0} is stored
// leads to the caller's default, without conversion.
const nlohmann::json* Find(std::string_view key, const char* type) {
  Store& s = Loaded();
  auto it = s.data.find(std::string(key));
  if (it == s.data.end() || !it->is_object()) return nullptr;
  auto v = it->find(type);
  return v == it->end() ? nullptr : &*v;
}

void Put(std::string_view key, const char* type, nlohmann::json v) {
  Store& s = Loaded();
  // Replaces the whole entry, so a key that changes from number to text does not keep its old
  // member.
  s.data[std::string(key)] = nlohmann::json{{type, std::move(v)}};
  s.dirty = true;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
  auto* v = Find(key, "i");
  return v && v->is_number_integer() ? v->get<int>() : def;
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
  auto* v = Find(key, "f");
  return v && v->is_number() ? v->get<float>() : def;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  auto* v = Find(key, "s");
  return v && v->is_string() ? v->get<std::string>() : std::string(def);
}
void PlayerPrefs::SetInt(std::string_view key, int v) { Put(key, "i", v); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { Put(key, "f", v); }
void PlayerPrefs::SetString(std::string_view key, std::string_view v) { Put(key, "s", std::string(v)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().data.contains(std::string(key)); }
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  if (s.data.erase(std::string(key))) s.dirty = true;
}
void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  s.data = nlohmann::json::object();
  s.dirty = true;
}
bool PlayerPrefs::Save() {
  // Loading first means that a Save before any other access writes back what the file held, not an
  // empty object.
  Store& s = Loaded();
  if (s.locked) return false;
  bool ok = AtomicFile::Write(s.file, s.data.dump(1));
  if (ok) s.dirty = false;
  return ok;
}
void PlayerPrefs::SaveIfDirty() {
  // Asks St() rather than Loaded(), so an unused store is not read just to find nothing to save.
  if (St().loaded && St().dirty) Save();
}
void PlayerPrefs::Reload() { St() = Store{}; }

}  // namespace eng
