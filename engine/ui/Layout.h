#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/object/Component.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace eng {

class Scene;

// Layout files: scenes ("Scenes/<name>"), screens ("Prefab/Scene/<name>") and popups
// ("Prefab/Popup/<name>") as JSON object trees. A node:
//   {"name": "Panel", "active": true, "tag": "T", "layer": 0,
//    "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0],
//             "size": [0,0], "scale": [1,1,1], "rotation": 0}   (or "rect": "fill"),
//    "position": [x,y,z], "scale": [x,y,z], "rotation": deg     (objects without a rectangle),
//    "prefab": "Prefab/Popup/Other"                              (this node is a copy of that file),
//    "components": [{"type": "Image", "enabled": true, ...fields}],
//    "children": [ ...nodes ]}
// A scene file is {"roots": [ ...nodes ]}. Field values that are not plain numbers, texts,
// booleans or arrays of them are typed objects:
//   {"ref": "Panel/ButtonOk"} an object (or its component of the field's type) by path from the
//     file's root ("." is the root itself; "/Name/Child" starts at a root object of the scene),
//   {"sprite": "Sprite/UI/Button"}, {"font": "Font/NotoSans"}, {"clip": "Sound/Tap"},
//   {"asset": "Text/Messages"} (a text asset's contents), {"layout": "Prefab/Item"} (a template
//     object made from another layout file, inactive, for code to copy).
// Colours are "#RRGGBB" or "#RRGGBBAA" or [r,g,b,a] in 0..1; 2D points are [x,y].
class LayoutReader;

struct LayoutRegistration {
  std::function<Component*(GameObject*)> create;
  std::function<void(Component&, LayoutReader&)> read;
};

class LayoutRegistry {
 public:
  // Registers a component type under its layout name with its field reader.
  template <class T>
  static void Register(const std::string& name, std::function<void(T&, LayoutReader&)> read = {}) {
    Add(name, {[](GameObject* go) -> Component* { return go->AddComponent<T>(); },
               [read](Component& c, LayoutReader& r) {
                 if (read) read(static_cast<T&>(c), r);
               }});
  }
  static void Add(const std::string& name, LayoutRegistration reg);
  static const LayoutRegistration* Find(std::string_view name);
  static std::vector<std::string> Names();
};

// Reads the fields of one component from its JSON object. Every key a reader asks for counts
// as known; keys nobody asked for are reported, so a misspelt field is never silently lost.
class LayoutReader {
 public:
  LayoutReader(const nlohmann::json& j, GameObject* go, class LayoutBuild& build);
  const nlohmann::json& json() const { return j_; }
  GameObject* gameObject() const { return go_; }
  bool Has(const char* key) const { return j_.contains(key); }

  template <class T>
  void Field(const char* key, T& out);
  template <class E>
  void Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names);
  void Sprite(const char* key, SpritePtr& out);
  void Sprites(const char* key, std::vector<SpritePtr>& out);
  // A fixed-size array of sprites (the array keeps its size; missing entries stay empty).
  template <size_t N>
  void Sprites(const char* key, std::array<SpritePtr, N>& out) {
    std::vector<SpritePtr> v;
    Sprites(key, v);
    for (size_t i = 0; i < N && i < v.size(); ++i) out[i] = v[i];
  }
  void Font(const char* key, FontPtr& out);
  void Fonts(const char* key, std::vector<FontPtr>& out);
  void Clip(const char* key, AudioClipPtr& out);
  void Asset(const char* key, std::string& out);
  void Template(const char* key, Handle<GameObject>& out);
  template <class T>
  void Ref(const char* key, Handle<T>& out);
  template <class T>
  void Refs(const char* key, std::vector<Handle<T>>& out);
  template <class T, size_t N>
  void Refs(const char* key, std::array<Handle<T>, N>& out);

  // A field's raw JSON (null when absent), for readers of nested data.
  const nlohmann::json* Raw(const char* key) { return Take(key); }
  void Error(const std::string& what);
  std::vector<std::string> UnusedKeys() const;

 private:
  const nlohmann::json* Take(const char* key);
  // Resolves a {"ref": path} once the tree exists; `bind` answers an error text or "".
  void ResolveLater(const nlohmann::json& v, const char* key, std::function<std::string(GameObject*)> bind);
  const nlohmann::json& j_;
  GameObject* go_;
  class LayoutBuild& build_;
  std::vector<std::string> used_;
};

// One instantiation of a layout file (and the files it nests), with its deferred references.
class LayoutBuild {
 public:
  std::string file;
  GameObject* root = nullptr;
  int errors = 0;
  std::vector<std::function<void()>> pending;  // reference resolutions, run once the tree exists
  std::string PathOf(GameObject* go) const;
  // Logs an error naming the file and the object's path.
  void Report(const std::string& where, const std::string& what);
  GameObject* Resolve(const std::string& path, std::string* error) const;
};

class Layout {
 public:
  // Builds the layout file at `path` (a resource path) under `parent` (null: a root of the active
  // scene). Awake runs once the whole tree exists. Null when the file is missing or malformed.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  static GameObject* Build(const nlohmann::json& node, const std::string& file, GameObject* parent);
  static bool Exists(std::string_view path);
  // A template made once from a layout file, kept inactive across scenes, for Instantiate.
  static GameObject* Template(std::string_view path);
  // Builds "Scenes/<name>" into the scene; installed as the scene manager's fallback loader.
  static bool LoadScene(const std::string& name, Scene& scene);
  static void InstallSceneLoader();
  // The errors of the last top-level build (missing sprites, fonts, references, types).
  static int lastErrors();

  // Checks a layout file without building it: structure, typed values that name missing
  // resources, references that do not resolve in the file, and component types unknown to the
  // registry (reported in `notes`, since a program may register more types than the checker).
  static void Check(std::string_view path, std::vector<std::string>& errors, std::vector<std::string>& notes);
  // Every layout file under the resource root: "Scenes/", "Prefab/" (recursively).
  static std::vector<std::string> AllLayoutFiles();

  static Color ParseColor(const nlohmann::json& j, bool* ok = nullptr);
};

// Registers the engine's own components (Image, Text, Button, ...). Runs on the registry's first use.
void RegisterUiComponents();

// --- templates ---

namespace detail {
template <class T>
bool ReadValue(const nlohmann::json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer() && !(j.is_number_float() && j.get<double>() == static_cast<double>(j.get<long long>())))
      return false;
    out = static_cast<T>(j.get<long long>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& e : j)
      if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  } else if constexpr (std::is_same_v<T, Color>) {
    bool ok = false;
    out = Layout::ParseColor(j, &ok);
    return ok;
  } else if constexpr (requires {
                         typename T::value_type;
                         out.push_back(std::declval<typename T::value_type>());
                       }) {
    if (!j.is_array()) return false;
    T v;
    for (auto& e : j) {
      typename T::value_type x{};
      if (!ReadValue(e, x)) return false;
      v.push_back(x);
    }
    out = std::move(v);
  } else if constexpr (requires {
                         std::tuple_size<T>::value;
                         out[0];
                       }) {
    if (!j.is_array() || j.size() > std::tuple_size<T>::value) return false;
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadValue(j[i], out[i])) return false;
  } else {
    static_assert(sizeof(T) == 0, "no layout reader for this field type");
  }
  return true;
}
}  // namespace detail

template <class T>
void LayoutReader::Field(const char* key, T& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!detail::ReadValue(*v, out)) Error(std::string("field '") + key + "' has the wrong type: " + v->dump());
}

template <class E>
void LayoutReader::Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (v->is_number_integer()) {
    int n = v->get<int>();
    for (auto& [name, e] : names)
      if (static_cast<int>(e) == n) {
        out = e;
        return;
      }
  } else if (v->is_string()) {
    for (auto& [name, e] : names)
      if (v->get<std::string>() == name) {
        out = e;
        return;
      }
  }
  Error(std::string("field '") + key + "' is not one of its names: " + v->dump());
}

namespace detail {
// Points a handle at an object, or at the object's component of the handle's type; the error
// text when it has none.
template <class T>
std::string Bind(Handle<T>& target, GameObject* g) {
  if constexpr (std::is_same_v<T, GameObject>) {
    target = g;
  } else {
    T* c = g->GetComponent<T>();
    if (!c) return g->Path() + " has no component of the field's type";
    target = c;
  }
  return {};
}
}  // namespace detail

template <class T>
void LayoutReader::Ref(const char* key, Handle<T>& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  Handle<T>* target = &out;
  ResolveLater(*v, key, [target](GameObject* g) { return detail::Bind(*target, g); });
}

template <class T>
void LayoutReader::Refs(const char* key, std::vector<Handle<T>>& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_array()) {
    Error(std::string("field '") + key + "' must be a list of references");
    return;
  }
  out.assign(v->size(), Handle<T>{});
  for (size_t i = 0; i < v->size(); ++i) {
    if ((*v)[i].is_null()) continue;
    Handle<T>* target = &out[i];
    ResolveLater((*v)[i], key, [target](GameObject* g) { return detail::Bind(*target, g); });
  }
}

template <class T, size_t N>
void LayoutReader::Refs(const char* key, std::array<Handle<T>, N>& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_array() || v->size() > N) {
    Error(std::string("field '") + key + "' must be a list of at most " + std::to_string(N) + " references");
    return;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    if ((*v)[i].is_null()) continue;
    Handle<T>* target = &out[i];
    ResolveLater((*v)[i], key, [target](GameObject* g) { return detail::Bind(*target, g); });
  }
}

}  // namespace eng
