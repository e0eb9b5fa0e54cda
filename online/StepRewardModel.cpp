/*
 * Writes an attendance claim as one line of JSON and reads it back; missing keys fall back to the
 * field defaults.
 */
#include "online/StepRewardModel.h"

#include "engine/core/JsonText.h"
#include "online/CloudReply.h"

std::string StepRewardModel::ToJson() const {
  nlohmann::ordered_json j;
  j["ItemIndex"] = ItemIndex;
  j["ItemID"] = ItemID;
  j["Value"] = Value;
  j["RewardDateTime"] = RewardDateTime;
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<StepRewardModel> StepRewardModel::FromJson(const std::string& text) {
  auto j = eng::ParseJsonOrDiscarded(text);
  if (!j.is_object()) return std::nullopt;
  StepRewardModel m;
  // An absent number keeps its default 0, but one that is present and does not convert rejects the
  // whole record.
  if (auto it = j.find("ItemIndex"); it != j.end()) {
    auto v = CloudReply::Int(*it);
    if (!v) return std::nullopt;
    m.ItemIndex = *v;
  }
  if (auto it = j.find("ItemID"); it != j.end() && it->is_string()) m.ItemID = it->get<std::string>();
  if (auto it = j.find("Value"); it != j.end()) {
    auto v = CloudReply::Int(*it);
    if (!v) return std::nullopt;
    m.Value = *v;
  }
  if (auto it = j.find("RewardDateTime"); it != j.end() && it->is_string()) m.RewardDateTime = it->get<std::string>();
  return m;
}
