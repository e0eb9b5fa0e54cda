#pragma once
#include <nlohmann/json.hpp>

// The reply of "registDeletePlayerAccount" and "cancelDeletePlayerAccount".
struct ResultDeleteAccountModel {
  bool error = true;  // true when the backend refused or failed

  // A reply whose "error" is missing or not a boolean reads as a refusal: a deletion request or its cancel
  // is never taken as done on the strength of a reply that does not say so.
  static ResultDeleteAccountModel From(const nlohmann::json& reply);
};
