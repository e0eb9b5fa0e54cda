#pragma once
#include <nlohmann/json.hpp>

// The reply of "joinToCheckDeletePlayerAccount".
struct JoinToCheckModel {
  bool error = true;
  bool isDelete = false;  // a deletion is pending
  int remainingTime = 0;  // seconds until it takes effect

  // "error" must say false plainly; a missing "isDelete" or "remainingTime" reads as false or 0.
  static JoinToCheckModel From(const nlohmann::json& reply);
  // The days the sign-in shows: whole days of remainingTime plus 1.
  int DaysLeft() const { return (remainingTime > 0 ? remainingTime : 0) / 86400 + 1; }
};
