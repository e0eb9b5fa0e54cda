#include "core/QK/XML/ReaderXmlJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Etc.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace QK::XML {

eng::Handle<ReaderXmlJson> ReaderXmlJson::_instance;

namespace {

const std::string kEmpty;

constexpr std::string_view kStrWarning =
    "ReaderXmlJson : Error GetStrValue \n FileName : {0} \n ColumnKey : {1}\n RowKey : {2}";
constexpr std::string_view kIntWarning =
    "ReaderXmlJson : Error GetIntValue \n FileName : {0} \n ColumnKey : {1}\n RowKey : {2}";
constexpr std::string_view kFloatWarning =
    "ReaderXmlJson : Error GetFloatValue \n FileName : {0} \n ColumnKey : {1}\n RowKey : {2}";

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The table name of a resource path: its last component.
std::string_view TableName(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

ReaderXmlJson* FindInScene(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (auto* r = root->GetComponentInChildren<ReaderXmlJson>(true)) return r;
  return nullptr;
}

}  // namespace

ReaderXmlJson::~ReaderXmlJson() = default;

std::optional<int> ReaderXmlJson::ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> ReaderXmlJson::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // from_chars would also take "inf" and "nan"; a table never means those.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
  float v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (p != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too small for a float (or too large): read it as a double and round that to the nearest
    // float, so a tiny cell reads as the float nearest to it (zero or a subnormal), not as a miss;
    // a cell too large for a float stays a miss.
    double d = 0;
    auto [pd, ecd] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (pd != text.data() + text.size()) return std::nullopt;
    if (ecd == std::errc::result_out_of_range) {
      // Beyond a double too: an underflow when the exponent is negative.
      size_t e = text.find_first_of("eE");
      if (e == std::string_view::npos || e + 1 >= text.size() || text[e + 1] != '-') return std::nullopt;
      return text.front() == '-' ? -0.0f : 0.0f;
    }
    if (ecd != std::errc() || !(std::fabs(d) < static_cast<double>(std::numeric_limits<float>::max())))
      return std::nullopt;
    return static_cast<float>(d);
  }
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<ArryXmlJsonData> ReaderXmlJson::FromJson(std::string_view json) {
  nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Warning("ReaderXmlJson : the table text is not a JSON object");
    return std::nullopt;
  }
  auto it = doc.find("datas");
  if (it == doc.end() || !it->is_array()) {
    eng::Log::Warning("ReaderXmlJson : the table has no \"datas\" array");
    return std::nullopt;
  }
  ArryXmlJsonData out;
  out.datas.reserve(it->size());
  size_t i = 0;
  for (auto& cell : *it) {
    auto text = [&](const char* key) -> const std::string* {
      if (!cell.is_object()) return nullptr;
      auto m = cell.find(key);
      return m != cell.end() && m->is_string() ? m->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* row = text("RowKey");
    const std::string* column = text("ColumnKey");
    const std::string* value = text("Value");
    if (!row || !column || !value) {
      eng::Log::Warning("ReaderXmlJson : cell {0} of the table is not three texts RowKey, ColumnKey, Value; skipped",
                        i);
    } else {
      out.datas.emplace_back(*row, *column, *value);
    }
    ++i;
  }
  return out;
}

ReaderXmlJson::Table ReaderXmlJson::BuildTable(const std::vector<XmlJsonData>& datas) {
  Table table;
  if (datas.empty()) return table;
  // The current group is the record of the run being read; try_emplace merges a record that
  // comes back in a later run into its first one instead of replacing it.
  Record* group = nullptr;
  std::string_view groupId;
  for (const auto& cell : datas) {
    if (!group || cell.ColumnKey != groupId) {
      group = &table.try_emplace(cell.ColumnKey).first->second;
      groupId = cell.ColumnKey;
    }
    group->try_emplace(cell.RowKey, cell.Value);  // a repeated attribute keeps its first value
  }
  return table;
}

std::optional<ReaderXmlJson::Table> ReaderXmlJson::paserJsonToDictionary(std::string_view assetText) {
  auto json = Etc::DecompressString(assetText);
  if (!json) return std::nullopt;
  auto data = FromJson(*json);
  if (!data) return std::nullopt;
  return BuildTable(data->datas);
}

bool ReaderXmlJson::LoadFromText(std::string_view name, std::string_view assetText) {
  auto table = paserJsonToDictionary(assetText);
  if (!table) {
    eng::Log::Warning("ReaderXmlJson : the table {0} cannot be read; it is left out", name);
    return false;
  }
  auto it = _keyDictionary.find(name);
  if (it != _keyDictionary.end()) {
    // Two assets of one name: the first one stays, as for a repeated attribute.
    eng::Log::Warning("ReaderXmlJson : a second table named {0} is ignored", name);
    return false;
  }
  _keyDictionary.emplace(std::string(name), std::move(*table));
  return true;
}

int ReaderXmlJson::LoadAll() {
  if (_textJsonFiles.empty()) _textJsonFiles = eng::Resources::ListFolder(kFolder);
  _keyDictionary.clear();
  int loaded = 0;
  for (const auto& path : _textJsonFiles) {
    auto text = eng::Resources::LoadText(path);
    if (!text) {
      eng::Log::Warning("ReaderXmlJson : the table asset {0} cannot be loaded", path);
      continue;
    }
    if (LoadFromText(TableName(path), *text)) ++loaded;
  }
  if (loaded == 0) eng::Log::Warning("ReaderXmlJson : no table was read from {0}/", kFolder);
  return loaded;
}

std::optional<std::string> ReaderXmlJson::SetCell(std::string_view fileName, std::string_view columnKey,
                                                  std::string_view rowKey, std::string value) {
  auto t = _keyDictionary.find(fileName);
  if (t == _keyDictionary.end()) t = _keyDictionary.emplace(std::string(fileName), Table{}).first;
  auto r = t->second.find(columnKey);
  if (r == t->second.end()) r = t->second.emplace(std::string(columnKey), Record{}).first;
  auto c = r->second.find(rowKey);
  if (c == r->second.end()) {
    r->second.emplace(std::string(rowKey), std::move(value));
    return std::nullopt;
  }
  std::string old = std::move(c->second);
  c->second = std::move(value);
  return old;
}

void ReaderXmlJson::EraseCell(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) {
  auto t = _keyDictionary.find(fileName);
  if (t == _keyDictionary.end()) return;
  auto r = t->second.find(columnKey);
  if (r == t->second.end()) return;
  auto c = r->second.find(rowKey);
  if (c != r->second.end()) r->second.erase(c);
}

const std::string* ReaderXmlJson::Find(std::string_view fileName, std::string_view columnKey,
                                       std::string_view rowKey) const {
  auto t = _keyDictionary.find(fileName);
  if (t == _keyDictionary.end()) return nullptr;
  auto r = t->second.find(columnKey);
  if (r == t->second.end()) return nullptr;
  auto c = r->second.find(rowKey);
  if (c == r->second.end()) return nullptr;
  return &c->second;
}

const std::string& ReaderXmlJson::Str(std::string_view fileName, std::string_view columnKey,
                                      std::string_view rowKey) const {
  if (const std::string* v = Find(fileName, columnKey, rowKey)) return *v;
  eng::Log::Warning(kStrWarning, fileName, columnKey, rowKey);
  return kEmpty;
}

int ReaderXmlJson::Int(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const {
  const std::string* v = Find(fileName, columnKey, rowKey);
  if (!v) {
    eng::Log::Warning(kIntWarning, fileName, columnKey, rowKey);
    return -1;
  }
  if (auto n = ParseInt(*v)) return *n;
  eng::Log::Warning(
      "ReaderXmlJson : Error GetIntValue, \"{3}\" is not an integer \n FileName : {0} \n "
      "ColumnKey : {1}\n RowKey : {2}",
      fileName, columnKey, rowKey, *v);
  return -1;
}

float ReaderXmlJson::Float(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const {
  const std::string* v = Find(fileName, columnKey, rowKey);
  if (!v) {
    eng::Log::Warning(kFloatWarning, fileName, columnKey, rowKey);
    return -1.0f;
  }
  if (auto n = ParseFloat(*v)) return *n;
  eng::Log::Warning(
      "ReaderXmlJson : Error GetFloatValue, \"{3}\" is not a number \n FileName : {0} \n "
      "ColumnKey : {1}\n RowKey : {2}",
      fileName, columnKey, rowKey, *v);
  return -1.0f;
}

void ReaderXmlJson::init() {
  if (_instance.get()) return;
  // A reader placed in a scene registers itself when it wakes; look for one that has not yet.
  ReaderXmlJson* found = FindInScene(eng::SceneManager::DontDestroyScene());
  if (!found) found = FindInScene(eng::SceneManager::GetActiveScene());
  if (found) {
    _instance = eng::Handle<ReaderXmlJson>(found);
    // Loaded now rather than at its first frame, so no lookup in between misses.
    if (found->empty()) found->LoadAll();
    return;
  }
  auto* go = eng::GameObject::Create("ReaderXmlJson");
  auto* reader = go->AddComponent<ReaderXmlJson>();
  _instance = eng::Handle<ReaderXmlJson>(reader);
  if (reader->empty()) reader->LoadAll();
}

void ReaderXmlJson::Awake() {
  ReaderXmlJson* current = _instance.get();
  if (current && current != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = eng::Handle<ReaderXmlJson>(this);
  // Only a root can be kept across scene changes; a reader inside a layout keeps its place.
  if (gameObject() && !gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
  // Loading at wake-up, not at the first frame: every lookup after this one finds the tables.
  if (empty()) LoadAll();
}

void ReaderXmlJson::Start() {
  if (empty()) LoadAll();
}

ReaderXmlJson* ReaderXmlJson::Instance() {
  init();
  return _instance.get();
}

const std::string& ReaderXmlJson::GetStrValue(std::string_view fileName, std::string_view columnKey,
                                              std::string_view rowKey) {
  return Instance()->Str(fileName, columnKey, rowKey);
}

int ReaderXmlJson::GetIntValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) {
  return Instance()->Int(fileName, columnKey, rowKey);
}

float ReaderXmlJson::GetFloatValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) {
  return Instance()->Float(fileName, columnKey, rowKey);
}

}  // namespace QK::XML
