/*
 * Passes typed saves and loads straight to the shared preferences store, so the component itself
 * holds no values. The setters change entries and Save_Data asks the store to save them. A 64-bit
 * number is kept as text, so it has to be read back with Load_LONG_Data, not with the int loader.
 * Instance finds or makes the object, and Awake relies on it to remove extra copies.
 */
#include "core/SAVE_Script.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"

namespace {
// No separator is added, so key "A" with index 12 and key "A1" with index 2 both name the entry
// "A12".
std::string Indexed(std::string_view key, int index) { return std::string(key) + std::to_string(index); }

SAVE_Script* FindIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (auto* s = root->GetComponentInChildren<SAVE_Script>(true); s && !s->IsDestroyRequested()) return s;
  return nullptr;
}
}  // namespace

SAVE_Script* SAVE_Script::Instance() {
  // The surviving scene is searched first, so a copy already kept wins over one that a newly
  // loaded scene brings in.
  if (auto* s = FindIn(eng::SceneManager::DontDestroyScene())) return s;
  if (auto* s = FindIn(eng::SceneManager::GetActiveScene())) return s;
  auto* go = eng::GameObject::Create("SAVE_Script");
  eng::DontDestroyOnLoad(go);
  return go->AddComponent<SAVE_Script>();
}

void SAVE_Script::Awake() {
  // A second copy (say, in a scene's layout) gives way to the first.
  if (Instance() != this) {
    eng::Destroy(this);
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
}

void SAVE_Script::DeleteAll_Data() { eng::PlayerPrefs::DeleteAll(); }
void SAVE_Script::DeleteKey_Data(std::string_view Key) { eng::PlayerPrefs::DeleteKey(Key); }
void SAVE_Script::Save_Set_Data(std::string_view Key, int Value) { eng::PlayerPrefs::SetInt(Key, Value); }
void SAVE_Script::Save_Set_Data(std::string_view Key, float Value) { eng::PlayerPrefs::SetFloat(Key, Value); }
void SAVE_Script::Save_Set_Data(std::string_view Key, int64_t Value) {
  eng::PlayerPrefs::SetString(Key, std::to_string(Value));
}
void SAVE_Script::Save_Set_Data(std::string_view Key, std::string_view Value) {
  eng::PlayerPrefs::SetString(Key, Value);
}
void SAVE_Script::Save_Set_Data(std::string_view Key, int Index, int Value) {
  eng::PlayerPrefs::SetInt(Indexed(Key, Index), Value);
}
void SAVE_Script::Save_Data() { eng::PlayerPrefs::Save(); }

// A stored -1 reads the same as an absent key.
int SAVE_Script::Load_INT_Data(std::string_view Key) { return eng::PlayerPrefs::GetInt(Key, -1); }
int SAVE_Script::Load_INT_Arr_Data(std::string_view Key, int Index) {
  return eng::PlayerPrefs::GetInt(Indexed(Key, Index), -1);
}
float SAVE_Script::Load_FLOAT_Data(std::string_view Key) { return eng::PlayerPrefs::GetFloat(Key, -1); }
int64_t SAVE_Script::Load_LONG_Data(std::string_view Key) {
  std::string text = eng::PlayerPrefs::GetString(Key, "");
  if (text.empty()) return 0;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character that does not fit, so "12ab" yields 12 with the end short
  // of the text; that is refused, as is a number beyond 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) {
    eng::Log::Warning("Stored value \"{0}\" is not a whole number; read as 0", Key);
    return 0;
  }
  return v;
}
std::string SAVE_Script::Load_STRING_Data(std::string_view Key) { return eng::PlayerPrefs::GetString(Key, ""); }
