/*
 * Builds object trees from JSON layout files, and checks such files without building them. A build
 * walks the nodes depth first, makes the objects and lets each registered component type read its
 * own fields, while references between objects are queued and set once the whole tree exists. The
 * check walks the same JSON into a light tree of names and resolves references there. Most
 * problems are reported and counted without stopping the work, and the count of the latest build
 * is kept in one shared variable.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// The registry fills itself on first use. The flag is set before RegisterUiComponents runs,
// because any Add made from there comes back through here and would otherwise start the
// registration again.
std::map<std::string, LayoutRegistration, std::less<>>& Reg() {
  static std::map<std::string, LayoutRegistration, std::less<>> r;
  static bool builtins = false;
  if (!builtins) {
    builtins = true;
    RegisterUiComponents();
  }
  return r;
}
// A finished build or scene load replaces this count, while Layout::Template adds to it.
int lastErrorCount = 0;

// "Prefab/Shop/Row" gives "Row", and a path with no slash is returned whole.
std::string Leaf(std::string_view path) {
  auto s = path.rfind('/');
  return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

// An empty path or "." means the root itself, and a leading "./" is dropped, so "./Panel/Title" is
// looked up as "Panel/Title". A root that no longer exists gives null.
GameObject* FindPath(GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  std::string p = path.rfind("./", 0) == 0 ? path.substr(2) : path;
  return root->Find(p);
}

GameObject* FindGlobal(const std::string& path) {
  // "/Root/Child": a root object of the active scene (or of the kept objects) and a path below it.
  std::string p = path.substr(1);
  // "/Canvas/Shop/Buy" splits into the root "Canvas" and the rest "Shop/Buy". Without a second
  // slash, npos makes substr take the whole name and the rest is empty.
  auto slash = p.find('/');
  std::string rootName = p.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
  // When the active scene has a root of this name but not the path below it, the search goes on to
  // the kept objects and does not give up.
  for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyScene()}) {
    if (!s) continue;
    if (GameObject* r = s->FindRoot(rootName)) {
      GameObject* g = rest.empty() ? r : r->Find(rest);
      if (g) return g;
    }
  }
  return nullptr;
}

void ReadRect(const nlohmann::json& r, GameObject* go, LayoutBuild& b) {
  RectTransform* rt = RectTransform::Ensure(go);
  if (r.is_string() && r.get<std::string>() == "fill") {
    rt->FillParent();
    return;
  }
  if (!r.is_object()) {
    b.Report(b.PathOf(go), "'rect' must be an object or \"fill\"");
    return;
  }
  static const char* known[] = {"anchorMin", "anchorMax", "pivot",     "pos",      "size",
                                "scale",     "rotation",  "offsetMin", "offsetMax"};
  // A misspelt field is reported, but the known ones are still applied.
  for (auto& item : r.items()) {
    const std::string& k = item.key();
    if (std::find_if(std::begin(known), std::end(known), [&](const char* n) { return k == n; }) == std::end(known))
      b.Report(b.PathOf(go), "unknown rectangle field '" + k + "'");
  }
  Vector2 v2;
  Vector3 v3;
  // Calls the setter only for a field that is present and well formed, so the others keep the
  // rectangle's current values. A node can thus change part of a nested layout's rectangle and
  // leave the rest.
  auto get2 = [&](const char* k, auto set) {
    if (r.contains(k)) {
      if (detail::ReadValue(r[k], v2))
        set(v2);
      else
        b.Report(b.PathOf(go), std::string("rectangle field '") + k + "' must be [x, y]");
    }
  };
  // The setters run in this fixed order whatever the order in the file: anchors and pivot, then
  // size and position, then offsets. Where two of them touch the same value, the later one has the
  // last word.
  get2("anchorMin", [&](Vector2 v) { rt->set_anchorMin(v); });
  get2("anchorMax", [&](Vector2 v) { rt->set_anchorMax(v); });
  get2("pivot", [&](Vector2 v) { rt->set_pivot(v); });
  get2("size", [&](Vector2 v) { rt->set_sizeDelta(v); });
  get2("pos", [&](Vector2 v) { rt->set_anchoredPosition(v); });
  get2("offsetMin", [&](Vector2 v) { rt->set_offsetMin(v); });
  get2("offsetMax", [&](Vector2 v) { rt->set_offsetMax(v); });
  if (r.contains("scale") && detail::ReadValue(r["scale"], v3)) {
    // A scale of two numbers says nothing about z, so z is set to 1 and stays unscaled.
    if (r["scale"].size() == 2) v3.z = 1;
    go->transform().localScale = v3;
  }
  if (r.contains("rotation") && r["rotation"].is_number()) go->transform().localRotation = r["rotation"].get<float>();
}

GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, LayoutBuild& b, bool isRoot, int depth);

// Applies a node's own fields to an object that already exists. For a nested layout it runs again
// on the same object after the nested file's own node, so the outer node's tag, layer, rectangle
// and transform values win, and its children join those already there.
void ApplyNode(const nlohmann::json& node, GameObject* go, LayoutBuild& b, int depth) {
  if (node.contains("tag") && node["tag"].is_string()) go->set_tag(node["tag"].get<std::string>());
  if (node.contains("layer") && node["layer"].is_number_integer()) go->layer = node["layer"].get<int>();
  if (node.contains("rect")) ReadRect(node["rect"], go, b);
  Vector3 v;
  if (node.contains("position") && detail::ReadValue(node["position"], v)) go->transform().localPosition = v;
  if (node.contains("scale") && detail::ReadValue(node["scale"], v)) {
    if (node["scale"].size() == 2) v.z = 1;
    go->transform().localScale = v;
  }
  if (node.contains("rotation") && node["rotation"].is_number())
    go->transform().localRotation = node["rotation"].get<float>();
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      b.Report(b.PathOf(go), "'components' must be a list");
    } else {
      for (auto& cj : *it) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          b.Report(b.PathOf(go), "a component needs a \"type\"");
          continue;
        }
        std::string type = cj["type"].get<std::string>();
        const LayoutRegistration* reg = LayoutRegistry::Find(type);
        // An unknown type costs only that one component; the rest of the list is still built.
        if (!reg) {
          b.Report(b.PathOf(go), "unknown component type '" + type + "'");
          continue;
        }
        Component* c = nullptr;
        // Rectangles are made by "rect"; a listed RectTransform reuses that one.
        if (type == "RectTransform")
          c = RectTransform::Ensure(go);
        else
          c = reg->create(go);
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->set_enabled(cj["enabled"].get<bool>());
        LayoutReader reader(cj, go, b);
        if (reg->read) reg->read(*c, reader);
        // The reader remembers each key that the type's read function asks for, so what remains is
        // a misspelt or unsupported field. For a type with no read function, every key but "type"
        // and "enabled" is reported.
        for (auto& k : reader.UnusedKeys()) b.Report(b.PathOf(go), type + ": unknown field '" + k + "'");
      }
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      b.Report(b.PathOf(go), "'children' must be a list");
    } else {
      for (auto& ch : *it) BuildNode(ch, go, b, false, depth + 1);
    }
  }
  // Comes last, once the components and the whole subtree are in place. In a nested layout the
  // outer node's value is applied after the inner one and so decides.
  if (node.contains("active") && node["active"].is_boolean()) go->SetActive(node["active"].get<bool>());
}

// Makes one node with its subtree. It returns null, with an error, when the node is not an object,
// lies too deep or names a nested layout that cannot be loaded. A failed child is simply left out,
// and its siblings are still built.
GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, LayoutBuild& b, bool isRoot, int depth) {
  if (!node.is_object()) {
    b.Report(parent ? b.PathOf(parent) : b.file, "a node must be an object");
    return nullptr;
  }
  // The depth grows through nested files as well as through children, so a layout that includes
  // itself ends here and does not exhaust the stack.
  if (depth > 64) {
    b.Report(parent ? b.PathOf(parent) : b.file, "the tree is too deep (a layout that nests itself?)");
    return nullptr;
  }
  // Without a name, a file's root is called after the last part of the file's path, and other
  // nodes get "GameObject". The root of "Prefab/Row" becomes "Row".
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                     : isRoot                                          ? Leaf(b.file)
                                                                       : "GameObject";
  if (auto it = node.find("prefab"); it != node.end()) {
    std::string path = it->is_string() ? it->get<std::string>() : "";
    auto j = Resources::IsSafePath(path) && Resources::Exists(path) ? Resources::LoadJson(path) : std::nullopt;
    if (!j) {
      b.Report(parent ? b.PathOf(parent) + "/" + name : name, "the nested layout '" + path + "' is missing");
      return nullptr;
    }
    // The nested file has a build of its own, so that its relative references start from its own
    // root and its error messages name its own file.
    LayoutBuild nb;
    nb.file = path;
    GameObject* go = BuildNode(*j, parent, nb, true, depth + 1);
    b.errors += nb.errors;
    for (auto& p : nb.pending) b.pending.push_back(std::move(p));
    if (!go) return nullptr;
    // Without a "name" field the object keeps the name that its own file gave it.
    if (node.contains("name")) go->set_name(name);
    if (isRoot) b.root = go;
    ApplyNode(node, go, b, depth);
    return go;
  }
  GameObject* go = GameObject::Create(name, parent);
  // The root must be known before ApplyNode runs, because each reference queued there takes its
  // handle to b.root at that moment.
  if (isRoot) b.root = go;
  ApplyNode(node, go, b, depth);
  return go;
}

// Layouts built once per path to be copied later. Handles are kept and not plain pointers, so a
// holder or template that has been destroyed is noticed and made again.
struct Templates {
  Handle<GameObject> holder;
  std::map<std::string, Handle<GameObject>, std::less<>> made;
};
Templates& Tpl() {
  static Templates t;
  return t;
}
}  // namespace

// --- registry ---

void LayoutRegistry::Add(const std::string& name, LayoutRegistration reg) { Reg()[name] = std::move(reg); }

// The map's std::less<> lets it search by string_view without making a string. The returned
// pointer survives later additions, since std::map does not move its elements, but adding the same
// name again overwrites what it points to.
const LayoutRegistration* LayoutRegistry::Find(std::string_view name) {
  auto& r = Reg();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> LayoutRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Reg()) out.push_back(k);
  return out;
}

// --- build ---

std::string LayoutBuild::PathOf(GameObject* go) const { return go ? go->Path() : "?"; }

// Counts as well as logs, so code that raises an error through here needs no counting of its own.
void LayoutBuild::Report(const std::string& where, const std::string& what) {
  ++errors;
  Log::Error("layout {0}: {1}: {2}", file, where, what);
}

LayoutReader::LayoutReader(const nlohmann::json& j, GameObject* go, LayoutBuild& build)
    : j_(j), go_(go), build_(build) {
  // The node code deals with these two itself, so they count as used from the start and are not
  // reported as unknown.
  used_ = {"type", "enabled"};
}

// Marks the key as used even when it is absent, which does no harm because UnusedKeys looks only
// at keys the JSON has. An absent key gives a null pointer, but a JSON null gives a pointer to a
// null value, so readers test for both.
const nlohmann::json* LayoutReader::Take(const char* key) {
  used_.push_back(key);
  auto it = j_.find(key);
  return it == j_.end() ? nullptr : &*it;
}

std::vector<std::string> LayoutReader::UnusedKeys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : j_.items())
    if (std::find(used_.begin(), used_.end(), k) == used_.end()) out.push_back(k);
  return out;
}

void LayoutReader::Error(const std::string& what) {
  // Falls back to "?" so that a message can be written even without a type.
  std::string type = j_.value("type", "?");
  build_.Report(build_.PathOf(go_), type + ": " + what);
}

namespace {
// The resource path of a typed value {"kind": path}; empty with an error when it is not one.
std::string Typed(const nlohmann::json& v, const char* kind, LayoutReader& r, const char* key) {
  // Wants exactly one key with a string: {"sprite": "Icons/Gold"} passes, while a bare string or
  // an object with a second key is reported.
  if (v.is_object() && v.size() == 1 && v.contains(kind) && v[kind].is_string()) return v[kind].get<std::string>();
  r.Error(std::string("field '") + key + "' must be {\"" + kind + "\": path}, not " + v.dump());
  return {};
}
}  // namespace

// An absent field, a null or a value of the wrong shape leaves `out` as it was, so a component's
// default survives. A well-formed path that cannot be loaded sets it to null and reports. The
// readers for one font and for a sound keep the same rule.
void LayoutReader::Sprite(const char* key, SpritePtr& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  std::string path = Typed(*v, "sprite", *this, key);
  if (path.empty()) return;
  out = Resources::IsSafePath(path) ? SpriteCache::Load(path) : nullptr;
  if (!out) Error(std::string("field '") + key + "': sprite '" + path + "' not found");
}

void LayoutReader::Sprites(const char* key, std::vector<SpritePtr>& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_array()) {
    Error(std::string("field '") + key + "' must be a list of sprites");
    return;
  }
  // Cleared only once the value is known to be a list, so a bad value leaves the old sprites
  // alone. From here each entry adds exactly one element, null for a gap or a failure, so
  // positions match those in the file.
  out.clear();
  for (auto& e : *v) {
    if (e.is_null()) {
      out.push_back(nullptr);
      continue;
    }
    std::string path = Typed(e, "sprite", *this, key);
    SpritePtr s = !path.empty() && Resources::IsSafePath(path) ? SpriteCache::Load(path) : nullptr;
    if (!s && !path.empty()) Error(std::string("field '") + key + "': sprite '" + path + "' not found");
    out.push_back(s);
  }
}

void LayoutReader::Font(const char* key, FontPtr& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  std::string path = Typed(*v, "font", *this, key);
  if (path.empty()) return;
  // The built-in font is asked for by name and not read from the resources, so it must be caught
  // before the checks on the path.
  if (path == "Arial.ttf") {
    out = Font::Builtin(path);
    return;
  }
  out = Resources::IsSafePath(path) && Resources::Exists(path) ? Font::Load(path) : nullptr;
  if (!out) Error(std::string("field '") + key + "': font '" + path + "' not found");
}

void LayoutReader::Fonts(const char* key, std::vector<FontPtr>& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_array()) {
    Error(std::string("field '") + key + "' must be a list of fonts");
    return;
  }
  // A failed entry keeps its place as null, as in a sprite list. Here, though, a null entry in the
  // file is itself an error, since it is not a {"font": path} value.
  out.clear();
  for (auto& e : *v) {
    std::string path = Typed(e, "font", *this, key);
    FontPtr f = path == "Arial.ttf"                                                       ? Font::Builtin(path)
                : !path.empty() && Resources::IsSafePath(path) && Resources::Exists(path) ? Font::Load(path)
                                                                                          : nullptr;
    if (!f && !path.empty()) Error(std::string("field '") + key + "': font '" + path + "' not found");
    out.push_back(f);
  }
}

void LayoutReader::Clip(const char* key, AudioClipPtr& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  std::string path = Typed(*v, "clip", *this, key);
  if (path.empty()) return;
  out = Resources::IsSafePath(path) ? AudioClip::Load(path) : nullptr;
  if (!out) Error(std::string("field '") + key + "': sound '" + path + "' not found");
}

void LayoutReader::Asset(const char* key, std::string& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  std::string path = Typed(*v, "asset", *this, key);
  if (path.empty()) return;
  // Reads the text at once and hands over the contents, not the path. On failure `out` keeps its
  // old text, whereas a missing sprite, font or sound sets its field to null.
  auto text = Resources::IsSafePath(path) ? Resources::LoadText(path) : std::nullopt;
  if (!text) {
    Error(std::string("field '") + key + "': text asset '" + path + "' not found");
    return;
  }
  out = std::move(*text);
}

void LayoutReader::Template(const char* key, Handle<GameObject>& out) {
  const nlohmann::json* v = Take(key);
  if (!v || v->is_null()) return;
  std::string path = Typed(*v, "layout", *this, key);
  if (path.empty()) return;
  // Templates are cached by path, so fields that name the same layout share one object. It is
  // meant for copying: changing it would change what the other fields see.
  GameObject* t = Layout::Template(path);
  if (!t) Error(std::string("field '") + key + "': layout '" + path + "' not found");
  out = t;
}

// Queues the reference, because the object it names may come later in the file and not exist yet.
// A value of the wrong shape is reported at once and nothing is queued.
void LayoutReader::ResolveLater(const nlohmann::json& v, const char* key,
                                std::function<std::string(GameObject*)> bind) {
  if (!v.is_object() || v.size() != 1 || !v.contains("ref") || !v["ref"].is_string()) {
    Error(std::string("field '") + key + "' must be {\"ref\": path}, not " + v.dump());
    return;
  }
  std::string path = v["ref"].get<std::string>();
  Handle<GameObject> root(build_.root);
  Handle<GameObject> self(go_);
  std::string file = build_.file;
  std::string field = key;
  std::string type = j_.value("type", "?");
  LayoutBuild* b = &build_;
  b->pending.push_back([=] {
    // A leading slash searches the scene's root objects. Any other path starts at the root of the
    // file that holds the reference, not at the component's own object, so moving the component
    // within its file does not change what "Panel/Title" means.
    GameObject* g = !path.empty() && path[0] == '/' ? FindGlobal(path) : FindPath(root.get(), path);
    std::string where = self ? self->Path() : "?";
    if (!g) {
      ++b->errors;
      Log::Error("layout {0}: {1}: {2}: field '{3}': no object at '{4}'", file, where, type, field, path);
      return;
    }
    // An empty string from bind means that it accepted the object; any other text is logged as the
    // reason it did not.
    std::string err = bind(g);
    if (!err.empty()) {
      ++b->errors;
      Log::Error("layout {0}: {1}: {2}: field '{3}': {4}", file, where, type, field, err);
    }
  });
}

GameObject* Layout::Build(const nlohmann::json& node, const std::string& file, GameObject* parent) {
  LayoutBuild b;
  b.file = file;
  GameObject* root = nullptr;
  {
    // References are set before anything in the tree wakes, as editor-set fields are.
    World::ConstructionScope scope;
    root = BuildNode(node, parent, b, true, 0);
    for (size_t i = 0; i < b.pending.size(); ++i) b.pending[i]();
  }
  lastErrorCount = b.errors;
  return root;
}

// Returns null and sets the count to 1 when the file is missing or cannot be loaded. Otherwise the
// tree is returned even if parts of it failed, so a non-null result alone does not mean that there
// were no errors.
GameObject* Layout::Instantiate(std::string_view path, GameObject* parent) {
  if (!Resources::IsSafePath(path) || !Resources::Exists(path)) {
    Log::Error("layout {0}: the file is missing", path);
    lastErrorCount = 1;
    return nullptr;
  }
  auto j = Resources::LoadJson(path);
  if (!j) {
    lastErrorCount = 1;
    return nullptr;
  }
  return Build(*j, std::string(path), parent);
}

bool Layout::Exists(std::string_view path) { return Resources::IsSafePath(path) && Resources::Exists(path); }

GameObject* Layout::Template(std::string_view path) {
  auto& t = Tpl();
  // A cached entry counts only while its object is alive; otherwise the layout is built again and
  // the entry replaced.
  if (auto it = t.made.find(path); it != t.made.end() && it->second) return it->second.get();
  if (!t.holder) {
    // Templates live under one inactive object kept across scenes, so they never wake.
    GameObject* h = GameObject::Create("LayoutTemplates");
    h->SetActive(false);
    DontDestroyOnLoad(h);
    t.holder = h;
  }
  // Instantiate overwrites the shared count, so the earlier value is added back: 2 errors before
  // and 1 in the template make 3.
  int before = lastErrorCount;
  GameObject* go = Instantiate(path, t.holder.get());
  lastErrorCount += before;
  if (go) t.made[std::string(path)] = go;
  return go;
}

// A scene named "Battle" is read from "Scenes/Battle". False means that the file is missing or has
// no usable "roots" list. Once the roots have been tried the result is true even if some of them
// failed, and lastErrors tells how many errors there were.
bool Layout::LoadScene(const std::string& name, Scene& scene) {
  (void)scene;
  std::string path = "Scenes/" + name;
  if (!Exists(path)) {
    Log::Error("Scene \"{0}\" has no layout file ({1})", name, path);
    return false;
  }
  auto j = Resources::LoadJson(path);
  if (!j || !j->is_object() || !j->contains("roots") || !(*j)["roots"].is_array()) {
    Log::Error("layout {0}: a scene file needs a \"roots\" list", path);
    return false;
  }
  // Each root is built on its own, but its references resolve only once every root exists (a root may
  // point into another), and a failed reference counts against its own root's build: so every build
  // lives until the last reference has been tried.
  std::vector<std::unique_ptr<LayoutBuild>> roots;
  {
    World::ConstructionScope scope;
    for (auto& r : (*j)["roots"]) {
      auto rb = std::make_unique<LayoutBuild>();
      rb->file = path;
      // Each root has its own build, so its relative references stay within its own tree; a link
      // to another root needs the "/Root/Child" form.
      BuildNode(r, nullptr, *rb, true, 0);
      roots.push_back(std::move(rb));
    }
    for (auto& rb : roots)
      for (size_t i = 0; i < rb->pending.size(); ++i) rb->pending[i]();
  }
  int errors = 0;
  for (auto& rb : roots) errors += rb->errors;
  lastErrorCount = errors;
  return true;
}

void Layout::InstallSceneLoader() {
  SceneManager::SetFallbackLoader([](const std::string& name, Scene& s) { return LoadScene(name, s); });
}

int Layout::lastErrors() { return lastErrorCount; }

// Takes a list of three or four numbers as they stand, or "#" with six or eight hex digits scaled
// to 0..1, with alpha 1 when it is left out. "#FF8000" gives about 1, 0.5, 0. Anything else gives
// white and sets ok to false, and ok may be null.
Color Layout::ParseColor(const nlohmann::json& j, bool* ok) {
  if (ok) *ok = true;
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool nums = std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); });
    if (nums)
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The digits are all tested before stoi sees them, as stoi throws on text that does not start
    // with a number and would quietly read "1G" as 1.
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  }
  if (ok) *ok = false;
  return Color::white();
}

// --- check ---

namespace {
// An object's name and children, which is enough to follow a reference path without building
// anything. The children are held by unique_ptr, so pointers to nodes stay valid while the lists
// grow.
struct CheckNode {
  std::string name;
  std::vector<std::unique_ptr<CheckNode>> children;
  const CheckNode* Find(const std::string& path) const {
    if (path.empty() || path == ".") return this;
    std::string p = path.rfind("./", 0) == 0 ? path.substr(2) : path;
    const CheckNode* n = this;
    size_t start = 0;
    // Takes one part of the path per turn: in "Panel/Title" start goes from 0 to 6, and the
    // missing slash after "Title" ends the loop. The first child with a matching name is followed,
    // and a part with no match leaves n null.
    while (n && start <= p.size()) {
      size_t slash = p.find('/', start);
      std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      const CheckNode* next = nullptr;
      for (auto& c : n->children)
        if (c->name == part) {
          next = c.get();
          break;
        }
      n = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return n;
  }
};

// Gathers errors and notes during one walk, and puts references aside in `refs`, since they may
// name nodes that the walk has not reached. `keep` owns the trees that `refs` and `sceneRoots`
// point into, so it has to live until the last reference is checked.
struct Checker {
  std::vector<std::string>& errors;
  std::vector<std::string>& notes;
  struct Ref {
    std::string file, where, path;
    const CheckNode* root;
  };
  std::vector<Ref> refs;
  std::vector<const CheckNode*> sceneRoots;
  std::vector<std::unique_ptr<CheckNode>> keep;

  void Err(const std::string& file, const std::string& where, const std::string& what) {
    errors.push_back(file + ": " + where + ": " + what);
  }

  // Searches a component's value for typed resources, going by shape alone: an object with one key
  // and a string. The component's type is not consulted, so files named by a type unknown to this
  // checker are still looked for.
  void Value(const nlohmann::json& v, const std::string& file, const std::string& where, const CheckNode* root) {
    if (v.is_array()) {
      for (auto& e : v) Value(e, file, where, root);
      return;
    }
    if (!v.is_object()) return;
    if (v.size() == 1) {
      const std::string k = v.begin().key();
      const nlohmann::json& p = v.begin().value();
      if (p.is_string()) {
        std::string path = p.get<std::string>();
        // A reference names an object and not a file, so the rule for resource paths does not
        // apply to it.
        bool safe = Resources::IsSafePath(path) || (k == "ref");
        if (!safe) {
          Err(file, where, k + " '" + path + "' is not a safe resource path");
          return;
        }
        if (k == "ref")
          refs.push_back({file, where, path, root});
        else if (k == "sprite" && !SpriteCache::Exists(path))
          Err(file, where, "sprite '" + path + "' not found");
        else if (k == "font" && path != "Arial.ttf" && !Resources::Exists(path))
          Err(file, where, "font '" + path + "' not found");
        else if (k == "clip" && !AudioClip::Exists(path))
          Err(file, where, "sound '" + path + "' not found");
        else if ((k == "asset" || k == "layout") && !Resources::Exists(path))
          Err(file, where, k + " '" + path + "' not found");
        return;
      }
    }
    // Other objects are searched field by field, so a resource deep inside a structure is found
    // too.
    for (auto& [k, e] : v.items()) Value(e, file, where, root);
  }

  // Walks a node (and the files it nests); returns its tree for reference checks.
  std::unique_ptr<CheckNode> Node(const nlohmann::json& node, const std::string& file, const std::string& where,
                                  bool isRoot, int depth, const CheckNode* fileRoot) {
    auto n = std::make_unique<CheckNode>();
    if (!node.is_object()) {
      Err(file, where, "a node must be an object");
      return n;
    }
    if (depth > 32) {
      Err(file, where, "the tree is too deep (a layout that nests itself?)");
      return n;
    }
    n->name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
              : isRoot                                          ? Leaf(file)
                                                                : "GameObject";
    std::string here = where.empty() ? n->name : where + "/" + n->name;
    // References are resolved from the root of their own file, so a root passes itself down and
    // the nodes below hand on what they were given.
    const CheckNode* root = isRoot ? n.get() : fileRoot;
    if (node.contains("prefab")) {
      std::string path = node["prefab"].is_string() ? node["prefab"].get<std::string>() : "";
      auto j = Resources::IsSafePath(path) && Resources::Exists(path) ? Resources::LoadJson(path) : std::nullopt;
      if (!j) {
        Err(file, here, "the nested layout '" + path + "' is missing");
      } else {
        // The node is the nested file's root: that file's references resolve in its own tree,
        // which this node's children then join.
        auto inner = Node(*j, path, "", true, depth + 1, nullptr);
        inner->name = n->name;
        // The move below destroys the node made first. When that node was this file's root,
        // references must point to the one that takes its place.
        if (isRoot) root = inner.get();
        n = std::move(inner);
      }
    }
    // Unknown node fields are reported here alone: the build passes over them, so a misspelt
    // "children" would simply give an object without its children.
    static const char* known[] = {"name",  "active",   "tag",    "layer",      "rect",     "position",
                                  "scale", "rotation", "prefab", "components", "children", "_comment"};
    for (auto& item : node.items()) {
      const std::string& k = item.key();
      if (std::find_if(std::begin(known), std::end(known), [&](const char* s) { return k == s; }) == std::end(known))
        Err(file, here, "unknown node field '" + k + "'");
    }
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array())
        Err(file, here, "'components' must be a list");
      else
        for (auto& c : *it) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Err(file, here, "a component needs a \"type\"");
            continue;
          }
          std::string type = c["type"].get<std::string>();
          // Only a note, though the build treats it as an error, because the type may be
          // registered by a program other than the one running the check. Its fields are still
          // checked.
          if (!LayoutRegistry::Find(type))
            notes.push_back(file + ": " + here + ": component type '" + type + "' is not known to this checker");
          for (auto& [k, v] : c.items()) Value(v, file, here + " (" + type + "." + k + ")", root);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array())
        Err(file, here, "'children' must be a list");
      else
        for (auto& c : *it) n->children.push_back(Node(c, file, here, false, depth + 1, root));
    }
    return n;
  }
};
}  // namespace

// Takes scene files, which have a "roots" list, as well as single layouts. References are tested
// only after all the trees are complete, so a root may point into another one or to a node further
// down the file.
void Layout::Check(std::string_view path, std::vector<std::string>& errors, std::vector<std::string>& notes) {
  std::string file(path);
  auto j = Exists(path) ? Resources::LoadJson(path) : std::nullopt;
  if (!j) {
    errors.push_back(file + ": the file is missing or is not JSON");
    return;
  }
  Checker c{errors, notes, {}, {}, {}};
  if (j->contains("roots")) {
    if (!(*j)["roots"].is_array()) {
      errors.push_back(file + ": \"roots\" must be a list");
      return;
    }
    for (auto& r : (*j)["roots"]) {
      c.keep.push_back(c.Node(r, file, "", true, 0, nullptr));
      c.sceneRoots.push_back(c.keep.back().get());
    }
  } else {
    c.keep.push_back(c.Node(*j, file, "", true, 0, nullptr));
  }
  for (auto& r : c.refs) {
    if (!r.path.empty() && r.path[0] == '/') {
      // A single layout does not say which scene it will be placed in, so a reference from the
      // scene's top can only be noted. When a scene is checked, such references in the layouts it
      // nests are tested against its roots.
      if (c.sceneRoots.empty()) {
        notes.push_back(r.file + ": " + r.where + ": scene reference '" + r.path + "' is checked where it is used");
        continue;
      }
      std::string p = r.path.substr(1);
      auto slash = p.find('/');
      std::string rootName = p.substr(0, slash);
      const CheckNode* found = nullptr;
      for (auto* root : c.sceneRoots)
        if (root->name == rootName) found = slash == std::string::npos ? root : root->Find(p.substr(slash + 1));
      if (!found) errors.push_back(r.file + ": " + r.where + ": no object at '" + r.path + "'");
      continue;
    }
    if (!r.root || !r.root->Find(r.path)) errors.push_back(r.file + ": " + r.where + ": no object at '" + r.path + "'");
  }
}

// Lists paths relative to the resource root, with forward slashes and no extension:
// "Prefab/Shop.json" is given as "Prefab/Shop", the form that Check and Instantiate take. The list
// is sorted because a directory walk has no fixed order.
std::vector<std::string> Layout::AllLayoutFiles() {
  std::vector<std::string> out;
  namespace fs = std::filesystem;
  for (const char* top : {"Scenes", "Prefab"}) {
    fs::path dir = fs::path(Resources::root()) / top;
    std::error_code ec;
    // A folder that does not exist is skipped, and passing ec makes this test report failure
    // through it and not by throwing.
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      fs::path rel = fs::relative(e.path(), Resources::root(), ec);
      rel.replace_extension();
      // Other data kept under Prefab/ (the battle's template numbers) is not a layout.
      auto j = Resources::LoadJson(rel.generic_string());
      if (!j || !j->is_object()) continue;
      bool layout = false;
      // One of these keys at the top level is enough for a file to count as a layout.
      for (const char* k : {"roots", "name", "components", "children", "rect", "prefab"}) layout |= j->contains(k);
      if (layout) out.push_back(rel.generic_string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
