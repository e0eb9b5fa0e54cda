#include "online/BackendClient.h"

#include "online/BackendTransport.h"

std::string BackendError::GenerateErrorReport() const {
  std::string name = ErrorName.empty() ? "Error " + std::to_string(Error) : ErrorName;
  return ErrorMessage.empty() ? name : name + ": " + ErrorMessage;
}

BackendError BackendError::From(const backend::Response& response) {
  BackendError e;
  e.Error = static_cast<int>(response.code());
  e.ErrorName = backend::ErrorName(response.code());
  e.ErrorMessage = response.message();
  e.HttpCode = response.status;
  return e;
}

BackendClient& BackendClient::Get() {
  static BackendClient c;
  return c;
}

void BackendClient::Call(const std::string& api, nlohmann::json body, OnOk ok, OnError fail) {
  backend::Request req;
  req.api = api;
  req.ticket = ticket_;
  req.body = std::move(body);
  ++sent_;
  BackendTransport::Current().Send(std::move(req), [ok = std::move(ok), fail = std::move(fail)](backend::Response res) {
    if (res.ok() && res.body.is_object()) {
      if (ok) ok(res.body);
    } else if (fail) {
      fail(BackendError::From(res));
    }
  });
}

void BackendClient::LoginWithCustomID(const std::string& customId, const std::string& secret, bool createAccount,
                                      OnOk ok, OnError fail) {
  nlohmann::json body = {{"CustomId", customId}, {"Secret", secret}, {"CreateAccount", createAccount}};
  // The ticket of an earlier login is not sent with a new one.
  ticket_.clear();
  Call(
      backend::api::kLogin, std::move(body),
      [this, ok = std::move(ok), fail](const nlohmann::json& reply) {
        auto t = reply.find("SessionTicket");
        if (t == reply.end() || !t->is_string() || t->get<std::string>().empty()) {
          if (fail) {
            BackendError e;
            e.Error = static_cast<int>(backend::ErrorCode::kTransport);
            e.ErrorName = "Transport";
            e.ErrorMessage = "the login answer carries no session";
            fail(e);
          }
          return;
        }
        ticket_ = t->get<std::string>();
        if (ok) ok(reply);
      },
      fail);
}

void BackendClient::ExecuteCloudScript(const std::string& functionName, const std::optional<nlohmann::json>& parameter,
                                       bool generatePlayStreamEvent,
                                       std::function<void(const ExecuteCloudScriptResult&)> ok, OnError fail) {
  nlohmann::json body = {{"FunctionName", functionName}, {"GeneratePlayStreamEvent", generatePlayStreamEvent}};
  if (parameter) body["FunctionParameter"] = *parameter;
  Call(
      backend::api::kExecuteCloudScript, std::move(body),
      [functionName, ok = std::move(ok)](const nlohmann::json& reply) {
        ExecuteCloudScriptResult r;
        r.FunctionName = functionName;
        if (auto it = reply.find("FunctionResult"); it != reply.end()) r.FunctionResult = *it;
        if (ok) ok(r);
      },
      std::move(fail));
}
