#include "core/QK/XML/ReaderXmlJson.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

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

namespace {

namespace od = simdjson::ondemand;

enum class WalkResult { Ok, NotJson, NoDatas };

// Walk below, through a whole document of the general JSON library: for the rare text the fast
// parser refuses but JSON allows (an integer longer than 64 bits), so both read the same texts.
template <class CellFn, class ResetFn>
WalkResult WalkSlowly(std::string_view json, std::vector<size_t>& skipped, CellFn& cell, ResetFn& reset) {
  nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return WalkResult::NotJson;
  auto it = doc.find("datas");  // a repeated member keeps its last occurrence here
  if (it == doc.end() || !it->is_array()) return WalkResult::NoDatas;
  reset();
  skipped.clear();
  size_t i = 0;
  for (auto& c : *it) {
    auto text = [&](const char* key) -> const std::string* {
      if (!c.is_object()) return nullptr;
      auto m = c.find(key);
      return m != c.end() && m->is_string() ? m->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* row = text("RowKey");
    const std::string* column = text("ColumnKey");
    const std::string* value = text("Value");
    if (row && column && value)
      cell(*row, *column, *value);
    else
      skipped.push_back(i);
    ++i;
  }
  return WalkResult::Ok;
}

// Reads a table's JSON and hands every cell that is three texts to `cell(row, column, value)`
// (`capacity`: the bytes readable from the text's start); the texts stay valid while the walk
// runs. Cells that are not are counted in `skipped` by their place in "datas".
// As with a whole parse, a repeated member counts in its last occurrence; `reset()` is called
// when "datas" starts again. The parser checks the whole text first (at several bytes a cycle),
// then its flat index of the values is walked once, straight into the caller's records.
template <class CellFn, class ResetFn>
WalkResult Walk(std::string_view json, size_t capacity, std::vector<size_t>& skipped, CellFn&& cell, ResetFn&& reset) {
  thread_local simdjson::dom::parser parser;
  // The parser reads a little past the text: a text with room behind it is read in place.
  bool roomBehind = capacity >= json.size() + simdjson::SIMDJSON_PADDING;
  simdjson::dom::element root;
  simdjson::dom::object top;
  if (parser.parse(json.data(), json.size(), !roomBehind).get(root)) return WalkSlowly(json, skipped, cell, reset);
  if (root.get_object().get(top)) return WalkResult::NotJson;
  bool datasArray = false;
  for (auto member : top) {
    if (member.key != "datas") continue;
    reset();
    skipped.clear();
    simdjson::dom::array cells;
    datasArray = !member.value.get_array().get(cells);
    if (!datasArray) continue;
    size_t i = 0;
    for (simdjson::dom::element c : cells) {
      simdjson::dom::object o;
      std::string_view texts[3];
      bool isText[3] = {false, false, false};
      if (!c.get_object().get(o)) {
        for (auto m : o) {
          int slot = m.key == "RowKey" ? 0 : m.key == "ColumnKey" ? 1 : m.key == "Value" ? 2 : -1;
          if (slot >= 0) isText[slot] = !m.value.get_string().get(texts[slot]);
        }
      }
      if (isText[0] && isText[1] && isText[2])
        cell(texts[0], texts[1], texts[2]);
      else
        skipped.push_back(i);
      ++i;
    }
  }
  return datasArray ? WalkResult::Ok : WalkResult::NoDatas;
}

// The warnings of a walk that did not give cells, or of the cells it skipped.
bool Report(WalkResult r, const std::vector<size_t>& skipped) {
  if (r == WalkResult::NotJson) {
    eng::Log::Warning("ReaderXmlJson : the table text is not a JSON object");
    return false;
  }
  if (r == WalkResult::NoDatas) {
    eng::Log::Warning("ReaderXmlJson : the table has no \"datas\" array");
    return false;
  }
  for (size_t i : skipped)
    eng::Log::Warning("ReaderXmlJson : cell {0} of the table is not three texts RowKey, ColumnKey, Value; skipped", i);
  return true;
}

// Builds the records cell by cell, as BuildTable does over a list of cells.
class TableBuilder {
 public:
  explicit TableBuilder(ReaderXmlJson::Table& table) : table_(table) {}
  void Add(std::string_view row, std::string_view column, std::string_view value) {
    if (!group_ || column != groupId_) {
      auto [it, added] = table_.try_emplace(std::string(column));
      if (added) {
        // The records of a table mostly have the same attributes: room for as many as the last
        // one saves growing the new one step by step.
        it->second.reserve(lastSize_);
      }
      if (group_) lastSize_ = std::max(lastSize_, group_->size());
      group_ = &it->second;
      groupId_ = column;
    }
    // Key and text are made in place in the new entry; a repeated attribute keeps its first value
    // (the new entry is then dropped).
    group_->emplace(std::piecewise_construct, std::forward_as_tuple(row.data(), row.size()),
                    std::forward_as_tuple(value.data(), value.size()));
  }
  void Reset() {
    table_.clear();
    group_ = nullptr;
    lastSize_ = 0;
  }

 private:
  ReaderXmlJson::Table& table_;
  ReaderXmlJson::Record* group_ = nullptr;
  std::string_view groupId_;
  size_t lastSize_ = 0;
};

}  // namespace

std::optional<ArryXmlJsonData> ReaderXmlJson::FromJson(std::string_view json) {
  ArryXmlJsonData out;
  std::vector<size_t> skipped;
  WalkResult r = Walk(
      json, json.size(), skipped,
      [&](std::string_view row, std::string_view column, std::string_view value) {
        out.datas.emplace_back(std::string(row), std::string(column), std::string(value));
      },
      [&] { out.datas.clear(); });
  if (!Report(r, skipped)) return std::nullopt;
  return out;
}

ReaderXmlJson::Table ReaderXmlJson::BuildTable(const std::vector<XmlJsonData>& datas) {
  Table table;
  TableBuilder builder(table);
  for (const auto& cell : datas) builder.Add(cell.RowKey, cell.ColumnKey, cell.Value);
  return table;
}

std::optional<ReaderXmlJson::Table> ReaderXmlJson::paserJsonToDictionary(std::string_view assetText) {
  return Decode(assetText, std::pmr::get_default_resource());
}

std::optional<ReaderXmlJson::Table> ReaderXmlJson::Decode(std::string_view assetText,
                                                          std::pmr::memory_resource* memory) {
  auto json = Etc::DecompressString(assetText, simdjson::SIMDJSON_PADDING);
  if (!json) return std::nullopt;
  // Straight from the text into the index: no list of cells, no document.
  Table table(memory);
  TableBuilder builder(table);
  std::vector<size_t> skipped;
  WalkResult r = Walk(
      *json, json->capacity(), skipped,
      [&](std::string_view row, std::string_view column, std::string_view value) { builder.Add(row, column, value); },
      [&] { builder.Reset(); });
  if (!Report(r, skipped)) return std::nullopt;
  return table;
}

bool ReaderXmlJson::LoadFromText(std::string_view name, std::string_view assetText) {
  if (_keyDictionary.find(name) != _keyDictionary.end()) {
    // Two assets of one name: the first one stays, as for a repeated attribute.
    if (!paserJsonToDictionary(assetText))
      eng::Log::Warning("ReaderXmlJson : the table {0} cannot be read; it is left out", name);
    eng::Log::Warning("ReaderXmlJson : a second table named {0} is ignored", name);
    return false;
  }
  auto memory = std::make_unique<std::pmr::monotonic_buffer_resource>();
  auto table = Decode(assetText, memory.get());
  if (!table) {
    eng::Log::Warning("ReaderXmlJson : the table {0} cannot be read; it is left out", name);
    return false;
  }
  _keyDictionary.emplace(std::string(name), std::move(*table));  // keeps its memory resource
  _tableMemory.push_back(std::move(memory));
  return true;
}

void ReaderXmlJson::Clear() {
  _keyDictionary.clear();
  _tableMemory.clear();
}

int ReaderXmlJson::LoadAll() {
  if (_textJsonFiles.empty()) _textJsonFiles = eng::Resources::ListFolder(kFolder);
  Clear();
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
