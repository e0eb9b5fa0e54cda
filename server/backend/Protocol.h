#pragma once
// The request and response types shared by the game's backend client and the backend service.
//
// Wire format (HTTP/1.1 or HTTPS, JSON bodies, UTF-8):
//
//   POST /api/<Api>                  body: a JSON object (the request body below; "{}" when it has none)
//   header X-Session-Ticket: <ticket> on every call but LoginWithCustomID
//   header X-Service-Key: <key>      only on the operator and store calls (AdminSendMail, GrantPurchase when
//                                    the server has a store key)
//
//   200 and the reply object on success; any other status and
//       {"code": <int ErrorCode>, "error": "<ErrorName>", "message": "<text for the log>"} on failure.
//
// The in-process entry takes the same Request and gives the same Response, so both roads behave alike.
//
// APIs (request body -> reply):
//   LoginWithCustomID        {"CustomId": text, "Secret": text, "CreateAccount": bool}
//                            -> {"PlayerId", "SessionTicket", "NewlyCreated": bool,
//                                "InfoResultPayload": {"UserReadOnlyData": {key: text}, "TitleData": {key: text},
//                                                      "AccountInfo": {"TitleDisplayName": text or null}}}
//                            The first login of an id binds it to the secret; a later login with another secret
//                            is refused (WrongSecret). A banned account is refused with AccountBanned (1002).
//   UpdateUserTitleDisplayName {"DisplayName": text} -> {"DisplayName": text}   (InvalidName, NameNotAvailable)
//   WritePlayerEvent         {"EventName": text, "Body": object} -> {}
//   GetTitleData             {"Keys": [text]?} -> {"Data": {key: text}}
//   GetUserReadOnlyData      {"Keys": [text]?} -> {"Data": {key: text}}
//   GetUserInventory         {} -> {"VirtualCurrency": {"RB": int, "FR": int}, "Inventory": []}
//   GetCatalogItems          {} -> {"Catalog": [{"ItemId": text, "ItemClass": text}]}
//   GetTime                  {} -> {"Time": ISO 8601 UTC text, "timeSecond": Unix seconds}
//   GetLeaderboard           {"StatisticName": text, "MaxResultsCount": int}
//                            -> {"Leaderboard": [row], "MyRank": row or null}; row = {"name", "score", "position",
//                               "metadata"}
//   ExecuteCloudScript       {"FunctionName": text, "FunctionParameter": any JSON (absent when none),
//                             "GeneratePlayStreamEvent": bool}
//                            -> {"FunctionName": text, "FunctionResult": object}
//                            Every function result holds the boolean "error" and every key its callers read
//                            (see CloudFunctions.cpp for each shape). An unknown name is CloudFunctionNotFound.
//   GrantPurchase            {"TransactionId": text, "ProductId": text}
//                            -> {"Granted": bool (false when the transaction was granted before),
//                                "VirtualCurrency": {"RB", "FR"}}
//   AdminSendMail            {"PlayerId": text, "MessageIndex": int, "RankIndex": int, "ItemCode": text,
//                             "ItemValue": int, "ExpiresInSeconds": int} -> {"Id": int}
#include <nlohmann/json.hpp>
#include <string>

namespace backend {

namespace api {
inline constexpr const char* kLogin = "LoginWithCustomID";
inline constexpr const char* kUpdateDisplayName = "UpdateUserTitleDisplayName";
inline constexpr const char* kWritePlayerEvent = "WritePlayerEvent";
inline constexpr const char* kGetTitleData = "GetTitleData";
inline constexpr const char* kGetUserReadOnlyData = "GetUserReadOnlyData";
inline constexpr const char* kGetUserInventory = "GetUserInventory";
inline constexpr const char* kGetCatalogItems = "GetCatalogItems";
inline constexpr const char* kGetTime = "GetTime";
inline constexpr const char* kGetLeaderboard = "GetLeaderboard";
inline constexpr const char* kExecuteCloudScript = "ExecuteCloudScript";
inline constexpr const char* kGrantPurchase = "GrantPurchase";
inline constexpr const char* kAdminSendMail = "AdminSendMail";
}  // namespace api

// HTTP header names of the wire format.
inline constexpr const char* kTicketHeader = "X-Session-Ticket";
inline constexpr const char* kServiceKeyHeader = "X-Service-Key";

enum class ErrorCode : int {
  kInvalidRequest = 1000,
  kNotAuthenticated = 1001,
  kAccountBanned = 1002,  // the sign-in screen shows its own text for this code
  kWrongSecret = 1003,
  kUnknownApi = 1004,
  kCloudFunctionNotFound = 1005,
  kBodyTooLarge = 1006,
  kMalformedJson = 1007,
  kNameNotAvailable = 1008,
  kInvalidName = 1009,
  kAccountNotFound = 1010,
  kProductNotFound = 1011,
  kForbidden = 1012,
  kConflict = 1013,
  kTransport = 1090,  // client side only: no answer, time-out, connection refused
  kInternal = 1099,
};

const char* ErrorName(ErrorCode code);
int HttpStatusOf(ErrorCode code);

struct Request {
  std::string api;
  std::string ticket;      // session ticket from the login; empty on the login itself
  std::string serviceKey;  // operator or store credential; empty for player calls
  nlohmann::json body = nlohmann::json::object();
};

struct Response {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();

  bool ok() const { return status == 200; }
  // The error code of a failed response (kInternal when the body carries none).
  ErrorCode code() const;
  std::string message() const;

  static Response Ok(nlohmann::json body) { return Response{200, std::move(body)}; }
  static Response Error(ErrorCode code, const std::string& message);
};

}  // namespace backend
