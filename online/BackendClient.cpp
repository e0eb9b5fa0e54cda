/*
 * Builds backend requests, sends them through the current transport and sorts the answers into
 * success and failure handlers. SignIn and CallFunction shape their bodies and both go through
 * Call, which adds the session ticket. The ticket is the state shared between calls: SendSignIn
 * clears it, then stores the new one once the answer arrives.
 */
#include "online/BackendClient.h"

#include "online/BackendTransport.h"

std::string BackendError::Report() const {
  // An error without a name is shown by its number: code 1002 gives "Error 1002", followed by ": "
  // and the message if there is one.
  std::string text = name.empty() ? "Error " + std::to_string(code) : name;
  return message.empty() ? text : text + ": " + message;
}

BackendError BackendError::From(const backend::Response& response) {
  BackendError e;
  e.code = static_cast<int>(response.code());
  e.name = backend::ErrorName(response.code());
  e.message = response.message();
  e.httpStatus = response.status;
  return e;
}

BackendClient& BackendClient::Get() {
  static BackendClient c;
  return c;
}

void BackendClient::Call(const std::string& api, nlohmann::json body, OnOk ok, OnError fail) {
  backend::Request req;
  req.api = api;
  // The ticket is copied now, so clearing the session later does not change a request already
  // sent.
  req.ticket = ticket_;
  req.body = std::move(body);
  ++sent_;
  BackendTransport::Current().Send(std::move(req), [ok = std::move(ok), fail = std::move(fail)](backend::Response res) {
    // A good status with a body that is not an object counts as failed, so success handlers may
    // call find on the reply directly.
    if (res.ok() && res.body.is_object()) {
      if (ok) ok(res.body);
    } else if (fail) {
      fail(BackendError::From(res));
    }
  });
}

nlohmann::json LoginInfoRequest::ToJson() const {
  nlohmann::json j = {{"readOnlyData", readOnlyData}, {"titleData", titleData}, {"accountInfo", accountInfo}};
  if (!readOnlyKeys.empty()) j["readOnlyKeys"] = readOnlyKeys;
  if (!titleKeys.empty()) j["titleKeys"] = titleKeys;
  return j;
}

void BackendClient::SignIn(const std::string& account, const std::string& secret, bool createAccount, OnOk ok,
                           OnError fail) {
  SendSignIn({{"account", account}, {"secret", secret}, {"create", createAccount}}, std::move(ok), std::move(fail));
}

void BackendClient::SignIn(const std::string& account, const std::string& secret, bool createAccount,
                           const LoginInfoRequest& info, OnOk ok, OnError fail) {
  SendSignIn({{"account", account}, {"secret", secret}, {"create", createAccount}, {"info", info.ToJson()}},
             std::move(ok), std::move(fail));
}

// fail is copied, not moved, into the success handler because it is needed twice: for a failed
// call and for an answer without a usable ticket.
void BackendClient::SendSignIn(nlohmann::json body, OnOk ok, OnError fail) {
  // The ticket of an earlier login is not sent with a new one.
  ticket_.clear();
  Call(
      backend::api::kSignIn, std::move(body),
      [this, ok = std::move(ok), fail](const nlohmann::json& reply) {
        auto t = reply.find("ticket");
        if (t == reply.end() || !t->is_string() || t->get<std::string>().empty()) {
          if (fail) {
            BackendError e;
            e.code = static_cast<int>(backend::ErrorCode::kTransport);
            e.name = "Transport";
            e.message = "the sign-in answer carries no session";
            fail(e);
          }
          return;
        }
        // Stored before ok runs, so calls made from inside ok already carry the new ticket.
        ticket_ = t->get<std::string>();
        if (ok) ok(reply);
      },
      fail);
}

void BackendClient::CallFunction(const std::string& functionName, const std::optional<nlohmann::json>& parameter,
                                 bool logEvent, std::function<void(const FunctionCallResult&)> ok, OnError fail) {
  nlohmann::json body = {{"function", functionName}, {"logEvent", logEvent}};
  // A parameter holding JSON null is still sent as a null argument; only an empty optional leaves
  // the key out.
  if (parameter) body["argument"] = *parameter;
  Call(
      backend::api::kCallFunction, std::move(body),
      [functionName, ok = std::move(ok)](const nlohmann::json& reply) {
        FunctionCallResult r;
        r.functionName = functionName;
        if (auto it = reply.find("result"); it != reply.end()) r.result = *it;
        if (ok) ok(r);
      },
      std::move(fail));
}
