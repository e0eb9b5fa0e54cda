/*
 * Reads cloud-function replies tolerantly, giving an empty optional or an error text instead of
 * throwing when a value has an unexpected type. Succeeded builds on ErrorFlag, while Match, Text
 * and Int work independently and keep no state.
 */
#include "online/CloudReply.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace CloudReply {

namespace {
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}
}  // namespace

std::optional<bool> ErrorFlag(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  auto it = reply.find("error");
  if (it == reply.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    if (EqualsNoCase(s, "true")) return true;
    if (EqualsNoCase(s, "false")) return false;
  }
  return std::nullopt;
}

// An empty optional does not equal false, so a missing flag fails here. Writing !ErrorFlag(reply)
// would test for presence instead and accept it.
bool Succeeded(const nlohmann::json& reply) { return ErrorFlag(reply) == false; }

std::string Match(const nlohmann::json* functionResult, const std::vector<std::string>& keys,
                  std::map<std::string, nlohmann::json>& out) {
  out.clear();
  if (!functionResult || !functionResult->is_object()) return "FunctionResult - null";
  for (const auto& key : keys) {
    auto it = functionResult->find(key);
    if (it == functionResult->end()) return "FunctionResult - " + key + " - null";
    if (it->is_null()) continue;
    out[key] = *it;
  }
  return {};
}

std::string Text(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Invalid UTF-8 is replaced, since dump would otherwise throw on it.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int> Int(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // Unsigned values are checked on their own because the largest ones would turn negative when
    // read as int64_t. 3000000000 gives none.
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(u);
    }
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars takes no leading plus, so it is skipped: "+12" gives 12. Requiring p to reach the
    // end refuses "12a".
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

}  // namespace CloudReply
