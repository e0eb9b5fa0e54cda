/*
 * Stores table cells in one array and finds them by record id and attribute name. Add and Set turn
 * both texts into numbers, let CellFor find or append the cell, then store the value through Keep.
 * Find repeats those steps without creating anything. A cell's place is computed from its record's
 * first cell where possible, and the cell index covers the rest. Records and cells are not removed
 * singly, so their positions stay fixed and the indexes, the next links and the last-used
 * shortcuts can rely on them until Clear.
 */
#include "core/QK/XML/CellTable.h"

#include <algorithm>

namespace QK::XML {

namespace {

// Texts go into blocks of at least this size: small enough to come from the heap's free space,
// large enough that a table needs only a few.
constexpr size_t kSmallBlock = 32768;

// Equality of two texts, written out for the short names and ids a table is keyed by, where
// calling the library's comparison costs more than comparing.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

CellTable::CellTable(size_t textBytes) {
  // Without a size no block is taken; the first non-empty text then opens one through Copy.
  if (textBytes == 0) return;
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(textBytes));
  free_ = blocks_.back().get();
  room_ = textBytes;
}

CellTable::CellTable(std::unique_ptr<std::string> source) : source_(std::move(source)) {}

std::string_view CellTable::Copy(std::string_view text) {
  // The tail of the old block is left unused, and the block itself stays where it is, so earlier
  // views hold. A 10-byte text opens a block of 32768 and leaves 32758; a 40000-byte text gets a
  // block of exactly its size.
  if (text.size() > room_) {
    size_t size = std::max(text.size(), kSmallBlock);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = blocks_.back().get();
    room_ = size;
  }
  std::memcpy(free_, text.data(), text.size());
  std::string_view kept(free_, text.size());
  free_ += text.size();
  room_ -= text.size();
  return kept;
}

uint32_t CellTable::CellHash(uint32_t record, uint32_t attribute) {
  // The two numbers fill separate halves, so (1, 2) and (2, 1) start out different. The shifts
  // fold high bits down, since the mask takes the slot from the low bits.
  uint64_t h = ((static_cast<uint64_t>(attribute) << 32) | record) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

uint32_t CellTable::HomeOf(uint32_t record, uint32_t attribute) const {
  const RecordEntry& r = records_[record];
  if (r.first == kNone || attribute < r.attribute) return kNone;
  // Summed in 64 bits so that it cannot wrap round to a wrong place. With the first cell at 40
  // holding attribute 2, attribute 5 has its home at 43.
  const uint64_t home = static_cast<uint64_t>(r.first) + (attribute - r.attribute);
  return home < kNone ? static_cast<uint32_t>(home) : kNone;
}

uint32_t CellTable::FindAtHome(uint32_t record, uint32_t attribute) const {
  const uint32_t home = HomeOf(record, attribute);
  // Also catches kNone. A home inside the array may hold a cell of another record or attribute,
  // which is why both numbers are compared below.
  if (home >= cells_.size()) return kNone;
  const Cell& c = cells_[home];
  return c.record == record && c.attribute == attribute ? home : kNone;
}

void CellTable::Grow(std::vector<Slot>& slots, size_t entries) {
  // At most half full, so a probe ends after a step or two.
  if ((entries + 1) * 2 <= slots.size()) return;
  // Sizes stay powers of two, as the masks require. Sixteen slots take eight entries; the ninth
  // doubles them to 32.
  size_t size = std::max<size_t>(16, slots.size() * 2);
  while ((entries + 1) * 2 > size) size *= 2;
  std::vector<Slot> grown(size);
  const size_t mask = grown.size() - 1;
  // The stored hash is enough to place an entry again, and entries are already distinct, so no
  // text is compared here.
  for (const Slot& s : slots) {
    if (s.entry == 0) continue;
    size_t i = s.hash & mask;
    while (grown[i].entry != 0) i = (i + 1) & mask;
    grown[i] = s;
  }
  slots.swap(grown);
}

uint32_t CellTable::FindRecordIndex(std::string_view id) const {
  if (recordSlots_.empty()) return kNone;
  const uint32_t hash = static_cast<uint32_t>(TextHash{}(id));
  const size_t mask = recordSlots_.size() - 1;
  // The loop has no bound of its own: Grow leaves at least half the slots empty, so a miss reaches
  // an empty one. The other probes rely on this too.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = recordSlots_[i];
    if (s.entry == 0) return kNone;
    if (s.hash == hash && records_[s.entry - 1].id == id) return s.entry - 1;
  }
}

uint32_t CellTable::FindAttribute(std::string_view attribute) const {
  if (attributeSlots_.empty()) return kNone;
  const uint32_t hash = static_cast<uint32_t>(TextHash{}(attribute));
  const size_t mask = attributeSlots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = attributeSlots_[i];
    if (s.entry == 0) return kNone;
    if (s.hash == hash && attributes_[s.entry - 1] == attribute) return s.entry - 1;
  }
}

uint32_t CellTable::AttributeFor(std::string_view attribute) {
  // The attribute after the last one, or the first one for a new record, saves the lookup.
  const uint32_t next = lastAttribute_ + 1;
  // At the start lastAttribute_ is kNone, and adding one wraps to 0. With names numbered 0 to 2, a
  // record listing them in order matches here twice after its first, and the next record's first
  // name matches on the line below.
  if (next < attributes_.size() && SameShortText(attributes_[next], attribute)) return lastAttribute_ = next;
  if (!attributes_.empty() && SameShortText(attributes_[0], attribute)) return lastAttribute_ = 0;
  return LookUpAttribute(attribute);
}

uint32_t CellTable::LookUpAttribute(std::string_view attribute) {
  // Grows before the probe, because the free slot found below is written to and must belong to the
  // final array.
  Grow(attributeSlots_, attributes_.size());
  const uint32_t hash = static_cast<uint32_t>(TextHash{}(attribute));
  const size_t mask = attributeSlots_.size() - 1;
  size_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& s = attributeSlots_[i];
    if (s.entry == 0) break;
    if (s.hash == hash && attributes_[s.entry - 1] == attribute) return lastAttribute_ = s.entry - 1;
  }
  const auto index = static_cast<uint32_t>(attributes_.size());
  attributes_.push_back(Keep(attribute));
  attributeSlots_[i] = {hash, index + 1};
  return lastAttribute_ = index;
}

uint32_t CellTable::FindCellIndex(uint32_t record, std::string_view name) const {
  const uint32_t attribute = FindAttribute(name);
  if (attribute == kNone) return kNone;
  // Cells at home have no slot in the index, so this check must come before a miss there can count
  // as absent.
  if (const uint32_t home = FindAtHome(record, attribute); home != kNone) return home;
  if (cellSlots_.empty()) return kNone;
  const uint32_t hash = CellHash(record, attribute);
  const size_t mask = cellSlots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = cellSlots_[i];
    if (s.entry == 0) return kNone;
    const Cell& c = cells_[s.entry - 1];
    if (s.hash == hash && c.record == record && c.attribute == attribute) return s.entry - 1;
  }
}

uint32_t CellTable::RecordFor(std::string_view id) {
  if (lastRecord_ != kNone && SameShortText(records_[lastRecord_].id, id)) return lastRecord_;
  return LookUpRecord(id);
}

uint32_t CellTable::LookUpRecord(std::string_view id) {
  Grow(recordSlots_, records_.size());
  const uint32_t hash = static_cast<uint32_t>(TextHash{}(id));
  const size_t mask = recordSlots_.size() - 1;
  size_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& s = recordSlots_[i];
    if (s.entry == 0) break;
    if (s.hash == hash && records_[s.entry - 1].id == id) return lastRecord_ = s.entry - 1;
  }
  const auto index = static_cast<uint32_t>(records_.size());
  records_.push_back({Keep(id), kNone, kNone, 0, 0});
  recordSlots_[i] = {hash, index + 1};
  return lastRecord_ = index;
}

std::pair<uint32_t, bool> CellTable::CellFor(uint32_t record, uint32_t attribute) {
  if (const uint32_t home = FindAtHome(record, attribute); home != kNone) return {home, false};
  const auto index = static_cast<uint32_t>(cells_.size());
  RecordEntry& r = records_[record];
  const bool first = r.first == kNone;
  // A new cell goes to the end of the array, so it needs no slot only if that is its home. If a
  // record starts at 10 with attribute 0 and then gets 1 and 3, attribute 3 lands at 12 instead of
  // 13 and is indexed.
  const bool atHome = first || HomeOf(record, attribute) == index;
  if (!atHome) Grow(cellSlots_, awayCells_);
  if (!cellSlots_.empty()) {
    // The cell may stand away from its home even when a new one would stand there: added
    // earlier, before the table reached its home.
    const uint32_t hash = CellHash(record, attribute);
    const size_t mask = cellSlots_.size() - 1;
    size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
      const Slot& s = cellSlots_[i];
      if (s.entry == 0) break;
      const Cell& c = cells_[s.entry - 1];
      if (s.hash == hash && c.record == record && c.attribute == attribute) return {s.entry - 1, false};
    }
    if (!atHome) {
      cellSlots_[i] = {hash, index + 1};
      ++awayCells_;
    }
  }
  // Marked erased until its text is written, by Add or Set.
  cells_.push_back({{}, attribute, record, kNone, true});
  if (first) {
    r.first = index;
    r.attribute = attribute;
  } else {
    // Cells of one record need not be neighbours, since another record's may come between; the
    // links keep them in the order they were added.
    cells_[r.last].next = index;
  }
  r.last = index;
  return {index, true};
}

void CellTable::Add(std::string_view id, std::string_view attribute, std::string_view value) {
  const uint32_t record = RecordFor(id);
  auto [cell, added] = CellFor(record, AttributeFor(attribute));
  if (!added) return;  // the first text of a repeated attribute stays
  cells_[cell].value = Keep(value);
  cells_[cell].erased = false;
  ++records_[record].live;
}

std::optional<std::string> CellTable::Set(std::string_view id, std::string_view attribute, std::string_view value) {
  const uint32_t record = RecordFor(id);
  auto [cell, added] = CellFor(record, AttributeFor(attribute));
  Cell& c = cells_[cell];
  std::optional<std::string> old;
  // A cell CellFor has just made is marked erased, so new and removed cells alike return nullopt
  // and raise the live count. The old text is returned as a string of its own.
  if (!c.erased) old = std::string(c.value);
  if (c.erased) ++records_[record].live;
  // The bytes of the replaced text stay in their block, which keeps views handed out earlier
  // valid.
  c.value = Keep(value);
  c.erased = false;
  return old;
}

void CellTable::Erase(std::string_view id, std::string_view attribute) {
  const uint32_t record = FindRecordIndex(id);
  if (record == kNone) return;
  const uint32_t cell = FindCellIndex(record, attribute);
  if (cell == kNone || cells_[cell].erased) return;
  // The cell stays in the index, marked, so the indexes never need to close a gap.
  cells_[cell].erased = true;
  --records_[record].live;
}

// Assigning a fresh table also frees the blocks and the source text and resets the last-used
// numbers, which would otherwise point at entries that are gone.
void CellTable::Clear() { *this = CellTable(); }

std::optional<std::string_view> CellTable::Find(std::string_view id, std::string_view attribute) const {
  const uint32_t record = FindRecordIndex(id);
  if (record == kNone) return std::nullopt;
  const uint32_t cell = FindCellIndex(record, attribute);
  if (cell == kNone || cells_[cell].erased) return std::nullopt;
  return cells_[cell].value;
}

std::optional<CellTable::Record> CellTable::FindRecord(std::string_view id) const {
  const uint32_t record = FindRecordIndex(id);
  if (record == kNone) return std::nullopt;
  return Record(this, record);
}

std::vector<CellTable::Record> CellTable::Records() const {
  std::vector<Record> out;
  out.reserve(records_.size());
  // A record whose cells were all erased is still listed, with size 0, and Contains still finds
  // it.
  for (uint32_t i = 0; i < records_.size(); ++i) out.push_back(Record(this, i));
  return out;
}

std::string_view CellTable::Record::id() const { return table_->records_[index_].id; }

std::optional<std::string_view> CellTable::Record::Find(std::string_view attribute) const {
  const uint32_t cell = table_->FindCellIndex(index_, attribute);
  if (cell == kNone || table_->cells_[cell].erased) return std::nullopt;
  return table_->cells_[cell].value;
}

size_t CellTable::Record::size() const { return table_->records_[index_].live; }

std::vector<std::pair<std::string_view, std::string_view>> CellTable::Record::Cells() const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  out.reserve(size());
  // Follows the links from the first cell and skips erased ones. A cell erased and then set again
  // appears at its old place.
  for (uint32_t i = table_->records_[index_].first; i != kNone; i = table_->cells_[i].next) {
    const Cell& c = table_->cells_[i];
    if (!c.erased) out.emplace_back(table_->attributes_[c.attribute], c.value);
  }
  return out;
}

}  // namespace QK::XML
