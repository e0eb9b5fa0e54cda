#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// How the game reads cloud-function replies.
namespace CloudReply {

// The "error" flag of a reply: a JSON boolean, or a text "True"/"False" in any case; none when the reply is
// not an object, lacks the key or holds anything else.
std::optional<bool> ErrorFlag(const nlohmann::json& reply);
// True only when the reply says plainly that the function did its work ("error" reads as false). A reply
// whose "error" is missing or not a boolean counts as failed.
bool Succeeded(const nlohmann::json& reply);

// Matches a function result against the keys the caller expects, in order: empty on success, else the
// failure text ("FunctionResult - null", "FunctionResult - <key> - null"). Values found before a missing
// key stay in `out`; a key holding JSON null is skipped without failing.
std::string Match(const nlohmann::json* functionResult, const std::vector<std::string>& keys,
                  std::map<std::string, nlohmann::json>& out);

// A value as text: a JSON text as it is, anything else as its JSON form.
std::string Text(const nlohmann::json& value);
// A 32-bit decimal integer from a JSON number or a text of digits; none otherwise.
std::optional<int> Int(const nlohmann::json& value);

}  // namespace CloudReply
