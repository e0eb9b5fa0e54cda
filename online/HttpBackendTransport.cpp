/*
 * Turns a backend request into an HTTP call and the answer back into a backend::Response. Send
 * builds the address from the base that the constructor trimmed, and adds the ticket and service
 * key headers only when they are set. Neither of them runs CheckUrl, so code that wants its rule
 * kept calls it before making the transport.
 */
#include "online/HttpBackendTransport.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

// Trailing slashes go because Send adds "/api/" itself; a base ending in "//" loses both.
HttpBackendTransport::HttpBackendTransport(std::string url, Options options)
    : url_(std::move(url)), options_(std::move(options)) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

bool HttpBackendTransport::CheckUrl(const std::string& url, std::string* why) {
  std::string origin, path;
  if (!eng::HttpClient::SplitUrl(url, origin, path)) {
    if (why) *why = "'" + url + "' is not an http:// or https:// address";
    return false;
  }
  if (origin.rfind("https://", 0) == 0) return true;
  std::string host = origin.substr(7);
  // A bracketed IPv6 host contains colons of its own, so it is cut after the bracket: "[::1]:80"
  // gives "[::1]".
  if (host.rfind('[', 0) == 0) {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string::npos) {
    host = host.substr(0, colon);
  }
  bool loopback = host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
  if (!loopback) {
    if (why) *why = "plain http is only for a server on this machine; use https:// for " + host;
    return false;
  }
  return true;
}

void HttpBackendTransport::Send(backend::Request request, Callback callback) {
  eng::HttpRequest req;
  req.url = url_ + "/api/" + request.api;
  // With the replace handler, invalid UTF-8 in a text is substituted; the default handler would
  // throw.
  req.body = request.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!request.ticket.empty()) req.headers.emplace_back(backend::kTicketHeader, request.ticket);
  if (!request.serviceKey.empty()) req.headers.emplace_back(backend::kServiceKeyHeader, request.serviceKey);
  req.timeoutSeconds = options_.timeoutSeconds;
  req.caFile = options_.caFile;
  http_.Send(std::move(req), [cb = std::move(callback)](eng::HttpResponse res) {
    if (!cb) return;
    if (!res.answered()) {
      cb(backend::Response::Error(backend::ErrorCode::kTransport, res.error));
      return;
    }
    auto body = eng::ParseJsonOrDiscarded(res.body);
    if (!body.is_object()) {
      cb(backend::Response::Error(backend::ErrorCode::kTransport,
                                  "the backend's answer (status " + std::to_string(res.status) + ") is not JSON"));
      return;
    }
    // An error status with a JSON object as its body arrives here too and keeps its status and
    // body.
    cb(backend::Response{res.status, std::move(body)});
  });
}
