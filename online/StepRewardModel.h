#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One attendance claim, stored as the JSON of its four fields in this order.
struct StepRewardModel {
  int ItemIndex = 0;           // the step claimed (index into the title data "AttendanceStep")
  std::string ItemID;          // "FR..." free rubies, "GD..." coins, anything else a box
  int Value = 0;               // the amount
  std::string RewardDateTime;  // the server date-time of the claim, ISO 8601 UTC

  std::string ToJson() const;
  // None when the text is not such a record; a date that does not parse is left as it is for the reader,
  // which counts it as absent.
  static std::optional<StepRewardModel> FromJson(const std::string& text);
};
