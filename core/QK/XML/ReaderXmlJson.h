#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace QK {

// One cell of a table asset: attribute name, record id and the cell text.
struct XmlJsonData {
  XmlJsonData() = default;
  XmlJsonData(std::string rowKey, std::string columnKey, std::string value)
      : RowKey(std::move(rowKey)), ColumnKey(std::move(columnKey)), Value(std::move(value)) {}
  std::string RowKey;
  std::string ColumnKey;
  std::string Value;
};

// The JSON object of a table asset: its one member "datas".
struct ArryXmlJsonData {
  std::vector<XmlJsonData> datas;
};

namespace XML {

// Hash and equality that accept views, so a lookup builds no string. Table keys are short
// (attribute names, record ids), so the hash reads them eight bytes at a time, inline.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = s.data();
    size_t n = s.size();
    uint64_t h = kMul ^ (static_cast<uint64_t>(n) * 0xFF51AFD7ED558CCDull);
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    }
    if (n > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, n);
      h = (h ^ w) * kMul;
    }
    h ^= h >> 32;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return static_cast<size_t>(h);
  }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
// The same, drawing its memory from a resource the owner chooses (the reader keeps one per table).
template <class V>
using PooledTextMap = std::pmr::unordered_map<std::string, V, TextHash, std::equal_to<>>;

// The game's data tables: every asset of "XmlJsonDatas/" decoded once, on first use, and kept
// for the whole run. A lookup is table -> record id -> attribute, three hash lookups.
class ReaderXmlJson : public eng::Component {
  ENG_COMPONENT(ReaderXmlJson)

 public:
  using Record = PooledTextMap<std::string>;  // attribute -> cell text
  using Table = PooledTextMap<Record>;        // record id -> record
  using Index = TextMap<Table>;               // table name -> table

  static constexpr std::string_view kFolder = "XmlJsonDatas";

  ReaderXmlJson() = default;
  ReaderXmlJson(const ReaderXmlJson& o) : eng::Component(o), _textJsonFiles(o._textJsonFiles) {}
  ~ReaderXmlJson() override;

  // The registered reader; the first use anywhere creates it and loads every table.
  static ReaderXmlJson* Instance();

  // The cell as text; the empty text (and a warning naming the three keys) on a miss.
  static const std::string& GetStrValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey);
  // The cell as a decimal integer; -1 (and a warning) on a miss or a cell that is not one.
  static int GetIntValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey);
  // The cell as a number with a decimal point; -1 (and a warning) on a miss or a cell that is not one.
  static float GetFloatValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey);

  // The JSON of an asset; nullopt (with a warning) when it is not a {"datas": [...]} object.
  // A cell whose members are not the three texts is skipped with a warning.
  static std::optional<ArryXmlJsonData> FromJson(std::string_view json);
  // Decodes one asset's text into its records; nullopt (with a warning) when it cannot be read.
  static std::optional<Table> paserJsonToDictionary(std::string_view assetText);
  // The records of already decoded cells. Cells of one record normally stand together; a record
  // that comes back later is merged into the first run, and a repeated attribute keeps its first
  // value either way.
  static Table BuildTable(const std::vector<XmlJsonData>& datas);

  // Number parsing of the getters, in the invariant form whatever the machine's locale: an
  // optional sign, digits, and for floats a decimal point and an exponent; surrounding blanks are
  // allowed. Nullopt for anything else, and for values outside the type's range.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  // Instance-side lookups, for tools and tests that hold a reader of their own.
  // Null on a miss, without a warning.
  const std::string* Find(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const;
  const std::string& Str(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const;
  int Int(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const;
  float Float(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const;

  // Adds one table from an asset's text under `name`; false (with a warning) when the text
  // cannot be read, and the table is then absent.
  bool LoadFromText(std::string_view name, std::string_view assetText);
  // Empties the index and indexes every asset of `_textJsonFiles` (filled from "XmlJsonDatas/"
  // when empty), in list order. Returns how many tables were read.
  int LoadAll();
  void Clear();
  // Writes one cell, making its table and record when they are absent; for tests that need
  // rows with obvious numbers. Returns the text the cell held before, nullopt when it had none.
  std::optional<std::string> SetCell(std::string_view fileName, std::string_view columnKey, std::string_view rowKey,
                                     std::string value);
  // Removes one cell (a miss is nothing).
  void EraseCell(std::string_view fileName, std::string_view columnKey, std::string_view rowKey);

  const Index& index() const { return _keyDictionary; }
  bool empty() const { return _keyDictionary.empty(); }

  void Awake() override;
  void Start() override;

  // Resource paths of the table assets ("XmlJsonDatas/TurretInfo"); may be given before loading.
  std::vector<std::string> _textJsonFiles;

 private:
  static void init();
  // Decodes into a table whose records draw their memory from `memory`.
  static std::optional<Table> Decode(std::string_view assetText, std::pmr::memory_resource* memory);

  // One block of memory per table: its thousands of small records come from it in a row and
  // go back with it at once. Declared before the index, so the index goes first.
  std::vector<std::unique_ptr<std::pmr::monotonic_buffer_resource>> _tableMemory;
  Index _keyDictionary;
  static eng::Handle<ReaderXmlJson> _instance;
};

}  // namespace XML
}  // namespace QK
