#pragma once
// The request and response types shared by the game's backend client and the backend service.
//
// Wire format (HTTP/1.1 or HTTPS, JSON bodies, UTF-8):
//
//   POST /api/<call>                 body: a JSON object (the request body below; "{}" when it has none)
//   header X-Ticket: <ticket>        on every call but SignIn
//   header X-Service-Key: <key>      only on the operator call (SendMail)
//   Content-Length bodies only: chunked, compressed and form-encoded bodies are refused, and JSON nested deeper
//   than 64 levels is MalformedJson.
//
//   200 and the reply object on success; any other status and
//       {"code": <int ErrorCode>, "error": "<ErrorName>", "message": "<text for the log>"} on failure.
//
// The in-process entry takes the same Request and gives the same Response, so both roads behave alike.
//
// Calls (request body -> reply):
//   SignIn                   {"account": text, "secret": text, "create": bool, "info": info?}
//                            -> {"playerId", "ticket", "created": bool,
//                                "profile": {"playerData": {key: text}, "gameData": {key: text},
//                                            "displayName": text or null}}
//                            info = {"readOnlyData": bool, "readOnlyKeys": [text]?, "titleData": bool,
//                                    "titleKeys": [text]?, "accountInfo": bool}: the profile then holds only the
//                            parts asked for ("playerData", "gameData", "displayName"), each limited to its keys
//                            when a key list is given (at most 64 keys). Without "info" the profile holds all.
//                            The first sign-in of an account id binds it to the secret; a later one with another
//                            secret is refused (WrongSecret). A banned account is refused with AccountBanned (1002).
//   SetDisplayName           {"name": text} -> {"name": text}   (InvalidName, NameNotAvailable)
//   RecordEvent              {"name": text, "body": object} -> {}
//   ReadGameData             {"keys": [text]?} -> {"data": {key: text}}
//   ReadPlayerData           {"keys": [text]?} -> {"data": {key: text}}
//   ReadBalances             {} -> {"balances": {"RB": int, "FR": int}}
//   ListProducts             {} -> {"products": [{"id": text, "kind": text}]}
//   ServerTime               {} -> {"utc": ISO 8601 UTC text, "seconds": Unix seconds}
//   SessionPlayer            {} -> {"playerId": text}   (the PvP relay asks who holds a ticket)
//   ReadLeaderboard          {"board": text, "count": int}
//                            -> {"rows": [row], "mine": row or null}; row = {"name", "score", "position", "metadata"}
//   CallFunction             {"function": text, "argument": any JSON (absent when none), "logEvent": bool}
//                            -> {"function": text, "result": object}
//                            Every function result holds the boolean "error" and every key its callers read
//                            (see CloudFunctions.cpp for each shape). An unknown name is FunctionNotFound.
//   GrantPurchase            {"receipt": the store's signed receipt (engine/platform/StoreReceipt.h)}
//                            -> {"granted": bool (false when the transaction was granted before),
//                                "balances": {"RB", "FR"}}
//                            A receipt that does not verify with the server's store key is Forbidden.
//   SendMail                 {"playerId": text, "messageIndex": int, "rankIndex": int, "itemCode": text,
//                             "itemValue": int, "expiresInSeconds": int} -> {"id": int}
#include <nlohmann/json.hpp>
#include <string>

namespace backend {

namespace api {
inline constexpr const char* kSignIn = "SignIn";
inline constexpr const char* kSetDisplayName = "SetDisplayName";
inline constexpr const char* kRecordEvent = "RecordEvent";
inline constexpr const char* kReadGameData = "ReadGameData";
inline constexpr const char* kReadPlayerData = "ReadPlayerData";
inline constexpr const char* kReadBalances = "ReadBalances";
inline constexpr const char* kListProducts = "ListProducts";
inline constexpr const char* kServerTime = "ServerTime";
inline constexpr const char* kSessionPlayer = "SessionPlayer";
inline constexpr const char* kReadLeaderboard = "ReadLeaderboard";
inline constexpr const char* kCallFunction = "CallFunction";
inline constexpr const char* kGrantPurchase = "GrantPurchase";
inline constexpr const char* kSendMail = "SendMail";
}  // namespace api

// HTTP header names of the wire format.
inline constexpr const char* kTicketHeader = "X-Ticket";
inline constexpr const char* kServiceKeyHeader = "X-Service-Key";

enum class ErrorCode : int {
  kInvalidRequest = 1000,
  kNotAuthenticated = 1001,
  kAccountBanned = 1002,  // the sign-in screen shows its own text for this code
  kWrongSecret = 1003,
  kUnknownCall = 1004,
  kFunctionNotFound = 1005,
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
  std::string ticket;      // session ticket from the sign-in; empty on the sign-in itself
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
