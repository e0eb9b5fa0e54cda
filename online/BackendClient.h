#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/backend/Protocol.h"

// A failed backend call: no answer, a refused call or an error reply.
struct BackendError {
  int code = 0;         // backend::ErrorCode as an int (1002: the account is banned)
  std::string name;     // "AccountBanned", "Transport", ...
  std::string message;  // the text for the log
  int httpStatus = 0;

  // The one-line report the game logs and hands to failure handlers.
  std::string Report() const;
  static BackendError From(const backend::Response& response);
};

// The record of a cloud-function call; result is what the function returned (null when nothing).
struct FunctionCallResult {
  std::string functionName;
  nlohmann::json result;
};

// What a login asks the backend to send back with the session: the player's read-only data, the title
// data and the account's own info (its display name). An empty key list asks for every key of its part.
struct LoginInfoRequest {
  bool readOnlyData = false;
  std::vector<std::string> readOnlyKeys;
  bool titleData = false;
  std::vector<std::string> titleKeys;
  bool accountInfo = false;

  nlohmann::json ToJson() const;
};

// The game's backend client over the current transport (BackendTransport::Current). It keeps the
// session ticket that the login issued and puts it on every later call. Every call ends in exactly one
// of its two handlers, on the main thread, in a later frame.
class BackendClient {
 public:
  using OnOk = std::function<void(const nlohmann::json& reply)>;
  using OnError = std::function<void(const BackendError& error)>;

  static BackendClient& Get();

  void Call(const std::string& api, nlohmann::json body, OnOk ok, OnError fail);
  // The sign-in: on success the session ticket is kept for the calls that follow.
  // Without `info` the backend sends every part of the profile.
  void SignIn(const std::string& account, const std::string& secret, bool createAccount, OnOk ok, OnError fail);
  void SignIn(const std::string& account, const std::string& secret, bool createAccount, const LoginInfoRequest& info,
              OnOk ok, OnError fail);
  // `parameter` is left out of the request when it has no value.
  void CallFunction(const std::string& functionName, const std::optional<nlohmann::json>& parameter, bool logEvent,
                    std::function<void(const FunctionCallResult&)> ok, OnError fail);

  bool hasSession() const { return !ticket_.empty(); }
  // The session ticket, for the PvP relay, which checks it with the backend.
  const std::string& ticket() const { return ticket_; }
  void ClearSession() { ticket_.clear(); }
  // The number of requests sent so far (tests).
  int requestsSent() const { return sent_; }

 private:
  BackendClient() = default;
  void SendSignIn(nlohmann::json body, OnOk ok, OnError fail);
  std::string ticket_;
  int sent_ = 0;
};
