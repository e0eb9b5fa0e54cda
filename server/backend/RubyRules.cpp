/*
 * Parses the table of ruby credit rules and looks rules up by reason. Parse gives a reason one of
 * three forms, tested in a fixed order: owed, then daily quest, then capped, whose numbers ReadCap
 * checks. One bad rule refuses the whole table.
 */
#include "server/backend/RubyRules.h"

namespace backend {
namespace {

// Returns false only when parsing must stop: a required key is missing, or a value is not a whole
// number of 0 or more. A missing optional key succeeds and leaves out untouched, so an absent
// "lifetime" stays 0, meaning no cap.
bool ReadCap(const nlohmann::json& r, const char* key, int64_t& out, bool required, std::string* error,
             const std::string& reason) {
  auto it = r.find(key);
  if (it == r.end()) {
    if (required && error) *error = "reason " + reason + " has no " + key;
    return !required;
  }
  if (!it->is_number_integer() || it->get<int64_t>() < 0) {
    if (error) *error = "reason " + reason + ": " + key + " must be a whole number of 0 or more";
    return false;
  }
  out = it->get<int64_t>();
  return true;
}

}  // namespace

std::optional<RubyRules> RubyRules::Parse(const nlohmann::json& j, std::string* error) {
  if (!j.is_object() || !j.contains("reasons") || !j["reasons"].is_object()) {
    if (error) *error = "the ruby rules need an object \"reasons\"";
    return std::nullopt;
  }
  RubyRules rules;
  for (const auto& [reason, r] : j["reasons"].items()) {
    if (!r.is_object()) {
      if (error) *error = "reason " + reason + " is not an object";
      return std::nullopt;
    }
    Rule rule;
    // "owed" wins: when it is present, "dailyQuest" and the caps in the same object are not read.
    if (r.contains("owed")) {
      if (!r["owed"].is_string() || r["owed"].get<std::string>().empty()) {
        if (error) *error = "reason " + reason + ": owed must name a pool";
        return std::nullopt;
      }
      rule.owedPool = r["owed"].get<std::string>();
    } else if (r.value("dailyQuest", false)) {
      rule.dailyQuest = true;
    } else {
      if (!ReadCap(r, "perCall", rule.perCall, true, error, reason) ||
          !ReadCap(r, "perDay", rule.perDay, true, error, reason) ||
          !ReadCap(r, "lifetime", rule.lifetime, false, error, reason)) {
        return std::nullopt;
      }
    }
    rules.rules_[reason] = rule;
  }
  return rules;
}

const RubyRules::Rule* RubyRules::Find(const std::string& reason) const {
  auto it = rules_.find(reason);
  return it == rules_.end() ? nullptr : &it->second;
}

}  // namespace backend
