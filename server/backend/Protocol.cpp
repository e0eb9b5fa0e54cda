/*
 * Maps error codes to their wire names and HTTP statuses, and builds and reads the error bodies
 * that carry them. Response::Error writes the code, name and message into the body; code() and
 * message() read them back and tolerate a body that lacks them.
 */
#include "server/backend/Protocol.h"

namespace backend {

const char* ErrorName(ErrorCode code) {
  switch (code) {
    case ErrorCode::kInvalidRequest:
      return "InvalidRequest";
    case ErrorCode::kNotAuthenticated:
      return "NotAuthenticated";
    case ErrorCode::kAccountBanned:
      return "AccountBanned";
    case ErrorCode::kWrongSecret:
      return "WrongSecret";
    case ErrorCode::kUnknownCall:
      return "UnknownCall";
    case ErrorCode::kFunctionNotFound:
      return "FunctionNotFound";
    case ErrorCode::kBodyTooLarge:
      return "BodyTooLarge";
    case ErrorCode::kMalformedJson:
      return "MalformedJson";
    case ErrorCode::kNameNotAvailable:
      return "NameNotAvailable";
    case ErrorCode::kInvalidName:
      return "InvalidName";
    case ErrorCode::kAccountNotFound:
      return "AccountNotFound";
    case ErrorCode::kProductNotFound:
      return "ProductNotFound";
    case ErrorCode::kForbidden:
      return "Forbidden";
    case ErrorCode::kConflict:
      return "Conflict";
    case ErrorCode::kTransport:
      return "Transport";
    case ErrorCode::kInternal:
      return "Internal";
  }
  // Reached by a value that is no enumerator, which code() can produce because it casts whatever
  // integer the body holds. HttpStatusOf ends in 500 for the same reason.
  return "Internal";
}

int HttpStatusOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::kInvalidRequest:
    case ErrorCode::kMalformedJson:
    case ErrorCode::kInvalidName:
      return 400;
    case ErrorCode::kNotAuthenticated:
      return 401;
    case ErrorCode::kAccountBanned:
    case ErrorCode::kWrongSecret:
    case ErrorCode::kForbidden:
      return 403;
    case ErrorCode::kUnknownCall:
    case ErrorCode::kFunctionNotFound:
    case ErrorCode::kAccountNotFound:
    case ErrorCode::kProductNotFound:
      return 404;
    case ErrorCode::kNameNotAvailable:
    case ErrorCode::kConflict:
      return 409;
    case ErrorCode::kBodyTooLarge:
      return 413;
    case ErrorCode::kTransport:
      return 503;
    case ErrorCode::kInternal:
      return 500;
  }
  return 500;
}

// Error(kInvalidName, "x") gives status 400 and the body {"code": 1009, "error": "InvalidName",
// "message": "x"}.
Response Response::Error(ErrorCode code, const std::string& message) {
  return Response{HttpStatusOf(code),
                  nlohmann::json{{"code", static_cast<int>(code)}, {"error", ErrorName(code)}, {"message", message}}};
}

// A successful response also yields kInternal, so test ok() before trusting the result.
ErrorCode Response::code() const {
  if (ok()) return ErrorCode::kInternal;
  // On a body that is not a JSON object find returns end(), so such an answer ends as kInternal
  // instead of throwing.
  auto it = body.find("code");
  if (it == body.end() || !it->is_number_integer()) return ErrorCode::kInternal;
  return static_cast<ErrorCode>(it->get<int>());
}

std::string Response::message() const {
  auto it = body.find("message");
  if (it != body.end() && it->is_string()) return it->get<std::string>();
  return {};
}

}  // namespace backend
