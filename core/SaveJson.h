#pragma once
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// The JSON rules shared by the saved records: members are the field names, a record is written in
// declaration order, and a reader takes what it can use without ever guessing. Each record lists its
// fields once in a visitor, `visit(record, f)` calling `f(name, field)` for every field, and both the
// writer and the reader go through it, so they cannot disagree.
namespace savejson {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Strict readers: a value of another JSON type (or a whole number outside 32 bits) is refused.
inline bool Read(const Json& j, int& out) {
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}
inline bool Read(const Json& j, double& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}
inline bool Read(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
inline bool Read(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
template <class T>
bool Read(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> v;
  v.reserve(j.size());
  for (const auto& e : j) {
    T item{};
    if (!Read(e, item)) return false;
    v.push_back(item);
  }
  out = std::move(v);
  return true;
}

template <class T>
void Write(OrderedJson& o, const char* name, const T& v) {
  o[name] = v;
}
inline void Write(OrderedJson& o, const char* name, const std::vector<bool>& v) {
  OrderedJson a = OrderedJson::array();
  for (bool b : v) a.push_back(b);
  o[name] = std::move(a);
}

// The JSON text of a record, members in the visitor's order.
template <class Data, class Visit>
std::string ToText(const Data& d, Visit&& visit) {
  OrderedJson o = OrderedJson::object();
  visit(d, [&](const char* name, const auto& v) { Write(o, name, v); });
  return o.dump();
}

// Fills a record from a parsed JSON object: missing members keep the record's values, unknown ones are
// ignored, and a member of the wrong type keeps its value with a warning naming the owner and the record.
// Returns how many members could not be read.
template <class Data, class Visit>
int ReadMembers(const Json& doc, Data& d, Visit&& visit, std::string_view owner, std::string_view record) {
  int bad = 0;
  visit(d, [&](const char* name, auto& field) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!Read(*it, field)) {
      ++bad;
      eng::Log::Warning("{0} : the member {1} of the {2} cannot be read; it keeps its fresh value", owner, name,
                        record);
    }
  });
  return bad;
}

// Brings a list to `n` entries: cut, or padded with fill(index). Returns how many entries changed.
template <class T, class Fill>
int Resize(std::vector<T>& v, size_t n, Fill fill) {
  if (v.size() == n) return 0;
  int changed = static_cast<int>(v.size() > n ? v.size() - n : n - v.size());
  if (v.size() > n) {
    v.resize(n);
  } else {
    for (size_t i = v.size(); i < n; ++i) v.push_back(fill(i));
  }
  return changed;
}

inline int Clamp(int& v, int lo, int hi) {
  if (v < lo) {
    v = lo;
    return 1;
  }
  if (v > hi) {
    v = hi;
    return 1;
  }
  return 0;
}
inline int ClampAll(std::vector<int>& v, int lo, int hi) {
  int n = 0;
  for (int& x : v) n += Clamp(x, lo, hi);
  return n;
}
// A playing time that is not a finite, non-negative number of milliseconds becomes 0.
inline int ClampMilliseconds(double& ms) {
  if (std::isfinite(ms) && ms >= 0) return 0;
  ms = 0;
  return 1;
}

// Keeps a stored text that could not be read under `prefix` plus the next free number of `Store` (one
// of the preferences stores) and writes the store; returns the key. A text already kept (the same
// damaged record met at an earlier start) is not kept twice.
template <class Store>
std::string KeepUnreadable(std::string_view prefix, std::string_view text) {
  std::string key;
  for (int n = 1;; ++n) {
    key = std::string(prefix) + std::to_string(n);
    if (!Store::HasKey(key) || n >= 1000) break;
    if (Store::GetString(key) == text) return key;
  }
  Store::SetString(key, text);
  if (!Store::Save()) eng::Log::Error("The backup {0} of an unreadable record could not be written", key);
  return key;
}

}  // namespace savejson
