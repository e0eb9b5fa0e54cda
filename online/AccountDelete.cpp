/*
 * Asks the backend to register, cancel or check an account deletion and reports back through
 * callbacks. The three calls share Direct, which hands on the function's reply, or a null pointer
 * when the call failed. The models read a reply's error flag, and the Request methods reduce the
 * outcome to success or failed.
 */
#include "online/AccountDelete.h"

#include "engine/core/Log.h"
#include "online/BackendClient.h"
#include "online/CloudReply.h"

ResultDeleteAccountModel ResultDeleteAccountModel::From(const nlohmann::json& reply) {
  ResultDeleteAccountModel m;
  m.error = !CloudReply::Succeeded(reply);
  return m;
}

JoinToCheckModel JoinToCheckModel::From(const nlohmann::json& reply) {
  JoinToCheckModel m;
  m.error = !CloudReply::Succeeded(reply);
  if (reply.is_object()) {
    if (auto it = reply.find("isDelete"); it != reply.end() && it->is_boolean()) m.isDelete = it->get<bool>();
    // Text such as "3600" is accepted as well as a number; an unreadable value gives 0.
    if (auto it = reply.find("remainingTime"); it != reply.end()) m.remainingTime = CloudReply::Int(*it).value_or(0);
  }
  return m;
}

namespace {

// The name is captured as a bare pointer and used in a later frame, so pass a string literal. A
// function that returned nothing arrives as JSON null, not as a null pointer, and the models read
// that as an error.
void Direct(const char* function, std::function<void(const nlohmann::json*)> done) {
  BackendClient::Get().CallFunction(
      function, std::nullopt, true, [done](const FunctionCallResult& r) { done(&r.result); },
      [done, function](const BackendError& e) {
        eng::Log::Warning("{0} failed: {1}", function, e.Report());
        done(nullptr);
      });
}

}  // namespace

void AccountDelete::RequestDeleteAccount(Action success, Action failed) {
  Direct("registDeletePlayerAccount", [success, failed](const nlohmann::json* reply) {
    if (reply) eng::Log::Info("{0}", CloudReply::Text(*reply));
    bool ok = reply && !ResultDeleteAccountModel::From(*reply).error;
    if (ok) {
      if (success) success();
    } else if (failed) {
      failed();
    }
  });
}

void AccountDelete::RequestCancelDeleteAccount(Action success, Action failed) {
  CancelDelete([success, failed](const ResultDeleteAccountModel* m) {
    if (m && !m->error) {
      if (success) success();
    } else if (failed) {
      failed();
    }
  });
}

// Success means only that the check was answered without an error; isDelete is not passed on here.
void AccountDelete::RequestJoinToCheckDeleteAccount(Action success, Action failed) {
  JoinToCheck([success, failed](const JoinToCheckModel* m) {
    if (m && !m->error) {
      if (success) success();
    } else if (failed) {
      failed();
    }
  });
}

void AccountDelete::JoinToCheck(std::function<void(const JoinToCheckModel*)> done) {
  Direct("joinToCheckDeletePlayerAccount", [done](const nlohmann::json* reply) {
    if (!reply) return done(nullptr);
    JoinToCheckModel m = JoinToCheckModel::From(*reply);
    // The record lives on the stack, so done must copy what it wants to keep.
    done(&m);
  });
}

void AccountDelete::CancelDelete(std::function<void(const ResultDeleteAccountModel*)> done) {
  Direct("cancelDeletePlayerAccount", [done](const nlohmann::json* reply) {
    if (!reply) return done(nullptr);
    ResultDeleteAccountModel m = ResultDeleteAccountModel::From(*reply);
    done(&m);
  });
}
