#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/QK/XML/CellTable.h"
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

template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

// The game's data tables: every asset of "XmlJsonDatas/" decoded once, on first use, and kept
// for the whole run. A lookup is table -> record id -> attribute, three hash lookups.
class ReaderXmlJson : public eng::Component {
  ENG_COMPONENT(ReaderXmlJson)

 public:
  using Table = CellTable;       // record id -> attribute -> cell text
  using Index = TextMap<Table>;  // table name -> table

  static constexpr std::string_view kFolder = "XmlJsonDatas";

  ReaderXmlJson() = default;
  ReaderXmlJson(const ReaderXmlJson& o) : eng::Component(o), _textJsonFiles(o._textJsonFiles) {}
  ~ReaderXmlJson() override;

  // The registered reader; the first use anywhere creates it and loads every table.
  static ReaderXmlJson* Instance();

  // The cell as text; the empty text (and a warning naming the three keys) on a miss. The text
  // stays valid while the tables stay loaded.
  static std::string_view GetStrValue(std::string_view fileName, std::string_view columnKey, std::string_view rowKey);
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
  // Nullopt on a miss, without a warning.
  std::optional<std::string_view> Find(std::string_view fileName, std::string_view columnKey,
                                       std::string_view rowKey) const;
  std::string_view Str(std::string_view fileName, std::string_view columnKey, std::string_view rowKey) const;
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
  Index _keyDictionary;
  static eng::Handle<ReaderXmlJson> _instance;
};

}  // namespace XML
}  // namespace QK
