#pragma once
#include <functional>

#include "engine/object/Component.h"
#include "online/JoinToCheckModel.h"
#include "online/ResultDeleteAccountModel.h"

// Makes the three account-deletion calls. Each takes two plain actions, either of which may be empty.
class AccountDelete : public eng::Component {
  ENG_COMPONENT(AccountDelete)

 public:
  using Action = std::function<void()>;
  void RequestDeleteAccount(Action success, Action failed);
  void RequestCancelDeleteAccount(Action success, Action failed);
  void RequestJoinToCheckDeleteAccount(Action success, Action failed);

  // The direct calls with the parsed records, for the sign-in's pending-deletion check and cancel.
  static void JoinToCheck(std::function<void(const JoinToCheckModel*)> done);
  static void CancelDelete(std::function<void(const ResultDeleteAccountModel*)> done);
};
