#include "core/QK/XML/ReaderXmlJson.h"

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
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

// The tables as the content tool writes them: {"datas":[{"RowKey":"..","ColumnKey":"..",
// "Value":".."}, ...]}, every member a text. This reader takes exactly that shape, strictly,
// in one pass over the text with no document in between; on anything else (another member, a
// number, a key written with escapes, a broken text) it stops and says so, and the general walk
// below reads the text from the start and gives the answer a whole parse gives. What it takes is
// JSON, so both read the same cells from it.
class PlainTableReader {
 public:
  explicit PlainTableReader(std::string_view json) : p_(json.data()), end_(json.data() + json.size()) {}

  template <class CellFn>
  bool Read(std::vector<size_t>& skipped, CellFn& cell) {
    std::string_view key;
    if (!Expect('{') || !Key(key) || key != "datas" || !Expect(':') || !Expect('[')) return false;
    Blanks();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      for (size_t i = 0;; ++i) {
        std::string_view texts[3];
        if (ToolCell(texts)) {
          cell(texts[0], texts[1], texts[2]);
        } else {
          bool isText[3] = {false, false, false};
          if (!Cell(texts, isText)) return false;
          if (isText[0] && isText[1] && isText[2])
            cell(texts[0], texts[1], texts[2]);
          else
            skipped.push_back(i);
        }
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          continue;
        }
        if (!Next(']')) return false;
        if (p_[-1] == ']') break;
      }
    }
    if (!Expect('}')) return false;
    Blanks();
    return p_ == end_;
  }

 private:
  void Blanks() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Expect(char c) {
    Blanks();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  // After a member or an element: a comma, or the closing `close`.
  bool Next(char close) {
    Blanks();
    if (p_ == end_ || (*p_ != ',' && *p_ != close)) return false;
    ++p_;
    return true;
  }
  // A key: a text without escapes, then its colon.
  bool Key(std::string_view& out) {
    Blanks();
    if (p_ == end_ || *p_ != '"') return false;
    const char* start = ++p_;
    SkipPlain();
    if (p_ == end_ || *p_ != '"') return false;
    out = std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;
    return true;
  }
  // A cell exactly as the content tool writes it: {"RowKey":"..","ColumnKey":"..","Value":".."},
  // no blanks, no escapes. Anything else leaves the position where it was, for Cell() to read.
  // The position is a local here, so it stays in a register through the whole cell.
  bool ToolCell(std::string_view (&texts)[3]) {
    const char* p = p_;
    if (!(Literal(p, "{\"RowKey\":\"") && PlainText(p, texts[0]) && Literal(p, ",\"ColumnKey\":\"") &&
          PlainText(p, texts[1]) && Literal(p, ",\"Value\":\"") && PlainText(p, texts[2]) && Literal(p, "}")))
      return false;
    p_ = p;
    return true;
  }
  // Past `text` when the JSON has it at `p`.
  template <size_t N>
  bool Literal(const char*& p, const char (&text)[N]) const {
    constexpr size_t n = N - 1;
    if (static_cast<size_t>(end_ - p) < n || std::memcmp(p, text, n) != 0) return false;
    p += n;
    return true;
  }
  // The rest of a text without escapes, after its opening quote at `p`, and past its closing one.
  bool PlainText(const char*& p, std::string_view& out) const {
    const char* run = p;
    p = PlainEnd(p);
    if (p == end_ || *p != '"') return false;
    out = std::string_view(run, static_cast<size_t>(p - run));
    ++p;
    return true;
  }
  // One cell object, every member a text; the last of a repeated member counts.
  bool Cell(std::string_view (&texts)[3], bool (&isText)[3]) {
    if (!Expect('{')) return false;
    Blanks();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      std::string_view key, value;
      if (!Key(key) || !Expect(':')) return false;
      int slot = key == "RowKey" ? 0 : key == "ColumnKey" ? 1 : key == "Value" ? 2 : -1;
      if (!Text(value, scratch_[slot >= 0 ? slot : 3])) return false;
      if (slot >= 0) {
        texts[slot] = value;
        isText[slot] = true;
      }
      if (!Next('}')) return false;
      if (p_[-1] == '}') return true;
    }
  }
  // A text value: a view of the JSON when it has no escapes, else its decoded form in
  // `scratch` (which the caller keeps until it is done with the view).
  bool Text(std::string_view& out, std::string& scratch) {
    Blanks();
    if (p_ == end_ || *p_ != '"') return false;
    const char* run = ++p_;
    SkipPlain();
    if (p_ == end_) return false;
    if (*p_ == '"') {
      out = std::string_view(run, static_cast<size_t>(p_ - run));
      ++p_;
      return true;
    }
    scratch.clear();
    for (;;) {
      scratch.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_ || *p_ != '\\') break;  // the closing quote, a raw control character or the end
      ++p_;
      if (!Escape(scratch)) return false;
      run = p_;
      SkipPlain();
    }
    if (p_ == end_ || *p_ != '"') return false;
    ++p_;
    out = scratch;
    return true;
  }
  // Past the bytes that stand for themselves in a text: all but the quote, the backslash and
  // control characters.
  void SkipPlain() { p_ = PlainEnd(p_); }
  // Where the bytes that stand for themselves from `p` on end: sixteen bytes at a time where the
  // machine can.
  const char* PlainEnd(const char* p) const {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end_ - p >= 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                  _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
      int mask = _mm_movemask_epi8(stop);
      if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
      p += 16;
    }
#endif
    while (p < end_ && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
    return p;
  }
  // One escape, after its backslash, decoded onto `out`.
  bool Escape(std::string& out) {
    if (p_ == end_) return false;
    switch (*p_++) {
      case '"':
        out.push_back('"');
        return true;
      case '\\':
        out.push_back('\\');
        return true;
      case '/':
        out.push_back('/');
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a second half alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }
  bool Hex4(uint32_t& code) {
    if (end_ - p_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                       : c >= 'a' && c <= 'f' ? static_cast<uint32_t>(c - 'a' + 10)
                       : c >= 'A' && c <= 'F' ? static_cast<uint32_t>(c - 'A' + 10)
                                              : 16;
      if (digit == 16) return false;
      code = code * 16 + digit;
    }
    return true;
  }
  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  const char* p_;
  const char* end_;
  // Decoded texts of the cell being read: one per member it keeps, and one for the others.
  std::string scratch_[4];
};

// Reads a table's JSON and hands every cell that is three texts to `cell(row, column, value)`
// (`capacity`: the bytes readable from the text's start); the texts stay valid while the walk
// runs. Cells that are not are counted in `skipped` by their place in "datas".
// As with a whole parse, a repeated member counts in its last occurrence; `reset()` is called
// when "datas" starts again. A table in the content tool's shape is read in one pass; any other
// text goes to the general parser, which checks the whole text first (at several bytes a cycle),
// then its flat index of the values is walked once, straight into the caller's records.
template <class CellFn, class ResetFn>
WalkResult Walk(std::string_view json, size_t capacity, std::vector<size_t>& skipped, CellFn&& cell, ResetFn&& reset) {
  // Texts are checked for well-formed UTF-8 as a whole, as the general parser does.
  if (simdjson::validate_utf8(json)) {
    reset();
    skipped.clear();
    PlainTableReader plain(json);
    if (plain.Read(skipped, cell)) return WalkResult::Ok;
  }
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
  size_t bytes = 0;
  for (const auto& cell : datas) bytes += cell.RowKey.size() + cell.ColumnKey.size() + cell.Value.size();
  Table table(bytes);
  for (const auto& cell : datas) table.Add(cell.ColumnKey, cell.RowKey, cell.Value);
  return table;
}

std::optional<ReaderXmlJson::Table> ReaderXmlJson::paserJsonToDictionary(std::string_view assetText) {
  auto json = Etc::DecompressString(assetText, simdjson::SIMDJSON_PADDING);
  if (!json) return std::nullopt;
  // Straight from the text into the index: no list of cells, no document. The table keeps the
  // JSON, and its cells view their texts there; only texts written with escapes are copied.
  auto source = std::make_unique<std::string>(std::move(*json));
  const std::string_view text = *source;
  const size_t capacity = source->capacity();
  Table table(std::move(source));
  // Every cell takes at least the bytes of its three keys and punctuation, so this many at most.
  constexpr size_t kSmallestCell = sizeof(R"({"RowKey":"","ColumnKey":"","Value":""},)") - 1;
  table.Reserve(text.size() / kSmallestCell);
  std::vector<size_t> skipped;
  WalkResult r = Walk(
      text, capacity, skipped,
      [&](std::string_view row, std::string_view column, std::string_view value) { table.Add(column, row, value); },
      [&] {
        if (!table.empty()) table = Table(table.TakeSource());
      });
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
  auto table = paserJsonToDictionary(assetText);
  if (!table) {
    eng::Log::Warning("ReaderXmlJson : the table {0} cannot be read; it is left out", name);
    return false;
  }
  _keyDictionary.emplace(std::string(name), std::move(*table));
  return true;
}

void ReaderXmlJson::Clear() { _keyDictionary.clear(); }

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
  return t->second.Set(columnKey, rowKey, value);
}

void ReaderXmlJson::EraseCell(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) {
  auto t = _keyDictionary.find(fileName);
  if (t != _keyDictionary.end()) t->second.Erase(columnKey, rowKey);
}

std::optional<std::string_view> ReaderXmlJson::Find(std::string_view fileName, std::string_view columnKey,
                                                    std::string_view rowKey) const {
  auto t = _keyDictionary.find(fileName);
  if (t == _keyDictionary.end()) return std::nullopt;
  return t->second.Find(columnKey, rowKey);
}

std::string_view ReaderXmlJson::Str(std::string_view fileName, std::string_view columnKey,
                                    std::string_view rowKey) const {
  if (auto v = Find(fileName, columnKey, rowKey)) return *v;
  eng::Log::Warning(kStrWarning, fileName, columnKey, rowKey);
  return {};
}

int ReaderXmlJson::Int(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const {
  auto v = Find(fileName, columnKey, rowKey);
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
  auto v = Find(fileName, columnKey, rowKey);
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

std::string_view ReaderXmlJson::GetStrValue(std::string_view fileName, std::string_view columnKey,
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
