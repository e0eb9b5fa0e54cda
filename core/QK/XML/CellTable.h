#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QK::XML {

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
// The records of one data table: record id -> attribute -> cell text.
//
// Built for a table that is read once and looked up for the whole run: every text is copied
// into blocks the table owns (one block for them all when their size is given up front), the
// cells sit in one array, and two open-addressing indexes find a record by its id and a cell by
// its record and attribute. Adding a cell allocates nothing beyond that growth.
//
// A table may also be given the text its cells were read from (a table asset's JSON): texts
// that lie inside it are then kept as views of it, not copied.
//
// Texts handed out are views into the blocks or that text: they stay valid until the table is
// cleared or destroyed (moving the table keeps them valid), whatever is added or set in between.
class CellTable {
 public:
  // One record of the table: a view that is valid while the table is not changed.
  class Record {
   public:
    std::string_view id() const;
    // The attribute's text; nullopt when the record has no such attribute.
    std::optional<std::string_view> Find(std::string_view attribute) const;
    // How many attributes the record holds.
    size_t size() const;
    // Attribute and text of every cell, in the order the cells were first added.
    std::vector<std::pair<std::string_view, std::string_view>> Cells() const;

   private:
    friend class CellTable;
    Record(const CellTable* table, uint32_t index) : table_(table), index_(index) {}
    const CellTable* table_;
    uint32_t index_;
  };

  CellTable() = default;
  // `textBytes`: room for the texts of the cells to come, taken in one block.
  explicit CellTable(size_t textBytes);
  // `source`: the text the cells are read from, kept by the table for as long as it lives.
  explicit CellTable(std::unique_ptr<std::string> source);
  CellTable(CellTable&&) noexcept = default;
  CellTable& operator=(CellTable&&) noexcept = default;
  CellTable(const CellTable&) = delete;
  CellTable& operator=(const CellTable&) = delete;

  // Adds one cell; a repeated attribute of a record keeps its first text.
  void Add(std::string_view id, std::string_view attribute, std::string_view value);
  // Writes one cell, making its record when absent. Returns the text it held before, nullopt
  // when it had none.
  std::optional<std::string> Set(std::string_view id, std::string_view attribute, std::string_view value);
  // Removes one cell (a miss is nothing).
  void Erase(std::string_view id, std::string_view attribute);
  void Clear();
  // Room for `cells` cells, so that adding as many does not move the cells already added.
  void Reserve(size_t cells) { cells_.reserve(cells); }
  // The text given at construction; empty when none was.
  std::string_view source() const { return source_ ? std::string_view(*source_) : std::string_view(); }
  // Hands the text given at construction back (the table no longer has one), so that a table
  // read again from the start can be given it; the table's texts must not be used after.
  std::unique_ptr<std::string> TakeSource() { return std::move(source_); }

  std::optional<std::string_view> Find(std::string_view id, std::string_view attribute) const;
  std::optional<Record> FindRecord(std::string_view id) const;
  bool Contains(std::string_view id) const { return FindRecordIndex(id) != kNone; }
  // Every record, in the order they were first added.
  std::vector<Record> Records() const;
  // Number of records.
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Cell {
    std::string_view value;
    uint32_t attribute;  // position in attributes_
    uint32_t record;
    uint32_t next;  // the record's next cell, kNone at its last
    bool erased;
  };
  struct RecordEntry {
    std::string_view id;
    uint32_t first;
    uint32_t last;
    uint32_t live;       // cells not erased
    uint32_t attribute;  // the attribute of its first cell
  };
  // A slot of an open-addressing index: the entry's hash and its position plus one (0: empty).
  struct Slot {
    uint32_t hash;
    uint32_t entry;
  };

  static uint32_t CellHash(uint32_t record, uint32_t attribute);
  // The place where the record's cell of `attribute` stands when the record lists its attributes
  // in the order they were numbered (as every record does in a table whose records share their
  // attributes): its first cell's place plus the distance of their numbers. Such a cell has no
  // slot in the cell index. kNone when the record has no cells yet, or the attribute's number is
  // below that of its first cell.
  uint32_t HomeOf(uint32_t record, uint32_t attribute) const;
  // The record's cell of `attribute` when it stands at its home, else kNone.
  uint32_t FindAtHome(uint32_t record, uint32_t attribute) const;
  uint32_t FindRecordIndex(std::string_view id) const;
  // The attribute's number, kNone when no cell ever had it.
  uint32_t FindAttribute(std::string_view attribute) const;
  // The attribute's number, given one when new.
  uint32_t AttributeFor(std::string_view attribute);
  // AttributeFor through the index of the names: the rare case, kept out of the common one.
  uint32_t LookUpAttribute(std::string_view attribute);
  uint32_t FindCellIndex(uint32_t record, std::string_view attribute) const;
  // The record of `id`, made when absent.
  uint32_t RecordFor(std::string_view id);
  // RecordFor through the index of the ids: the rare case, kept out of the common one.
  uint32_t LookUpRecord(std::string_view id);
  // The new cell's position, or the existing one's when the record already has the attribute.
  std::pair<uint32_t, bool> CellFor(uint32_t record, uint32_t attribute);
  // `text` as the table keeps it: a view of its source when it lies there, else a copy.
  // Inline: every cell's text comes through here.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (source_) {
      const auto begin = reinterpret_cast<uintptr_t>(source_->data());
      const auto at = reinterpret_cast<uintptr_t>(text.data());
      if (at >= begin && at - begin <= source_->size() && text.size() <= source_->size() - (at - begin)) return text;
    }
    return Copy(text);
  }
  // A copy of `text` in the table's blocks, which grow by another block when they are full.
  std::string_view Copy(std::string_view text);
  static void Grow(std::vector<Slot>& slots, size_t entries);

  std::unique_ptr<std::string> source_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  size_t room_ = 0;
  std::vector<Cell> cells_;
  // Every attribute name once: records of a table mostly share their names, so a cell holds
  // the name's number rather than a copy of it.
  std::vector<std::string_view> attributes_;
  std::vector<Slot> attributeSlots_;
  uint32_t lastAttribute_ = kNone;  // records mostly list their attributes in the same order
  std::vector<RecordEntry> records_;
  std::vector<Slot> cellSlots_;  // only the cells away from their home
  size_t awayCells_ = 0;
  std::vector<Slot> recordSlots_;
  uint32_t lastRecord_ = kNone;  // cells of one record mostly come in a row
};

}  // namespace QK::XML
