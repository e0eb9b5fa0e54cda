/*
 * Keeps the shop's pack table and answers two questions about it: the row for a key, and a
 * weighted pick among rows that share a name. PaserJson takes the table's JSON text and passes
 * each element to ReadRow, which either yields a complete row or a reason for the warning. Both
 * lookups return pointers into listRandomProb, so a pointer must not be kept across the next
 * PaserJson that replaces the table. By-name picks return null until one row has been accepted.
 */
#include "shop/OpenRandomBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/Etc.h"
#include "engine/core/Log.h"

eng::Handle<OpenRandomBox> OpenRandomBox::_instance;

OpenRandomBox* OpenRandomBox::Instance() { return _instance.get(); }

void OpenRandomBox::Awake() {
  // The first live instance stays the holder; a later one leaves it in place.
  if (!_instance.get()) _instance = this;
}

void OpenRandomBox::OnDestroy() {
  // Destroying an instance that is not the holder must not clear the pointer to the one that is.
  if (_instance.get() == this) _instance = nullptr;
}

namespace {

std::optional<int> Int(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer()) return std::nullopt;
  auto v = it->get<int64_t>();
  // The value is read as 64 bits first so that the range can be tested before narrowing;
  // 3000000000 is refused here rather than wrapped to a negative int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// "Name" and "Percent" are read as the value's text, whatever its JSON type.
std::optional<std::string> Text(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null() || it->is_object() || it->is_array()) return std::nullopt;
  // dump() turns a bare number into its JSON text, so 12.5 and "12.5" both reach the caller as
  // 12.5 without quotes.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<OpenRandomBox::RandomPackProb> ReadRow(const nlohmann::json& row, std::string& why) {
  if (!row.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  OpenRandomBox::RandomPackProb out;
  PackProb& p = out.prob;
  const std::pair<const char*, int*> ints[] = {
      {"Key", &out.Key},           {"PackType", &p.PackType}, {"Gold", &p.Gold},         {"Legend_0", &p.Legend_0},
      {"Legend_1", &p.Legend_1},   {"Epic_0", &p.Epic_0},     {"Epic_1", &p.Epic_1},     {"Epic_2", &p.Epic_2},
      {"Rare_0", &p.Rare_0},       {"Rare_1", &p.Rare_1},     {"Rare_2", &p.Rare_2},     {"Rare_3", &p.Rare_3},
      {"Normal_0", &p.Normal_0},   {"Normal_1", &p.Normal_1}, {"Normal_2", &p.Normal_2}, {"Normal_3", &p.Normal_3},
      {"countsum", &out.Countsum},
  };
  // The pointers lead into the local row, so a missing or non-integer field drops the whole row
  // and no half-filled one gets out.
  for (auto [key, field] : ints) {
    auto v = Int(row, key);
    if (!v) {
      why = std::string("\"") + key + "\" is missing or no whole number";
      return std::nullopt;
    }
    *field = *v;
  }
  auto name = Text(row, "Name");
  auto percent = Text(row, "Percent");
  auto weight = percent ? Etc::TryFloatPaser(*percent) : std::nullopt;
  // A weight that is not finite would break the pick: NaN has no place in the sort's order, and
  // infinity would swamp the running sum.
  if (!name || !weight || !std::isfinite(*weight)) {
    why = "\"Name\" or \"Percent\" is missing or bad";
    return std::nullopt;
  }
  out.Name = *name;
  out.Percent = *weight;
  return out;
}

}  // namespace

void OpenRandomBox::PaserJson(const std::string& text) {
  if (text.empty()) return;
  // With exceptions turned off, broken JSON gives a discarded value, which is no array and so ends
  // in the branch below.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) {
    eng::Log::Warning("OpenRandomBox : the pack table is no JSON array; the previous table stays");
    return;
  }
  // Cleared only after the array check, so that an unusable text leaves the old rows alone.
  listRandomProb.clear();
  const size_t rows = std::min<size_t>(json.size(), kMaxRows);
  for (size_t i = 0; i < rows; ++i) {
    std::string why;
    if (auto row = ReadRow(json[i], why)) {
      listRandomProb.push_back(std::move(*row));
      isInit = true;
    } else {
      eng::Log::Warning("OpenRandomBox : pack table row {0} skipped: {1}", static_cast<int>(i), why);
    }
  }
  // This compares the rows sent, not the rows kept; skipped rows have had their own warnings, and
  // rows past the limit are dropped without one.
  if (json.size() < static_cast<size_t>(kMaxRows))
    eng::Log::Warning("OpenRandomBox : the pack table has {0} rows, {1} expected", static_cast<int>(json.size()),
                      kMaxRows);
}

const OpenRandomBox::RandomPackProb* OpenRandomBox::GetPackProb(int key) const {
  for (const auto& row : listRandomProb)
    if (row.Key == key) return &row;
  return nullptr;
}

const OpenRandomBox::RandomPackProb* OpenRandomBox::RandomShufflePack(std::string_view name) {
  if (!isInit) return nullptr;
  const int64_t now =
      _clock ? _clock()
             : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count();
  _random.Seed(static_cast<uint32_t>(now));
  std::vector<const RandomPackProb*> rows;
  for (const auto& row : listRandomProb)
    if (row.Name == name) rows.push_back(&row);
  if (rows.empty()) return nullptr;
  // Ascending by weight, with equal weights in table order. The walk below starts at the back, so
  // the heaviest row takes the lowest part of the range.
  std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Percent < b->Percent; });
  const float x = _random.Range(0.0f, 100.0f);
  float sum = 0;
  // With weights 60, 30 and 10, x = 75 is not below 60 but is below 90, so the row of weight 30 is
  // picked.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    sum += (*it)->Percent;
    if (x < sum) return *it;
  }
  // Reached when the weights add up to x or less; the lightest row takes the rest. With weights 50
  // and 30, x = 85 ends here and gives the row of weight 30.
  return rows.front();
}
