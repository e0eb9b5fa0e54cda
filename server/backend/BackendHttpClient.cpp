/*
 * Carries backend calls to td-server over HTTP. Call and CallRaw both end in Send, which posts the
 * JSON text to /api/<call>, one request at a time over a kept-alive connection, and turns the
 * answer into a Response.
 */
#include "server/backend/BackendHttpClient.h"

#include <httplib.h>

#include "engine/core/JsonText.h"

namespace backend {

BackendHttpClient::BackendHttpClient(const std::string& url) : BackendHttpClient(url, Options{}) {}

BackendHttpClient::BackendHttpClient(const std::string& url, Options options)
    : client_(std::make_unique<httplib::Client>(url)) {
  // The time-out counts separately for connecting, reading and writing; 1500 ms becomes 1 s and
  // 500000 us.
  auto usec = std::chrono::duration_cast<std::chrono::microseconds>(options.timeout).count();
  time_t sec = static_cast<time_t>(usec / 1000000);
  time_t rest = static_cast<time_t>(usec % 1000000);
  client_->set_connection_timeout(sec, rest);
  client_->set_read_timeout(sec, rest);
  client_->set_write_timeout(sec, rest);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->enable_server_certificate_verification(options.verifyCertificate);
  if (!options.caCertFile.empty()) client_->set_ca_cert_path(options.caCertFile.c_str());
}

// Defined here because the header only forward-declares httplib::Client, which unique_ptr must see
// complete to delete.
BackendHttpClient::~BackendHttpClient() = default;

Response BackendHttpClient::Call(const Request& request) {
  return Send(request.api, request.ticket, request.serviceKey, request.body.dump());
}

Response BackendHttpClient::CallRaw(const std::string& api, const std::string& ticket, const std::string& body) {
  return Send(api, ticket, "", body);
}

Response BackendHttpClient::Send(const std::string& api, const std::string& ticket, const std::string& serviceKey,
                                 const std::string& body) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace(kTicketHeader, ticket);
  if (!serviceKey.empty()) headers.emplace(kServiceKeyHeader, serviceKey);
  std::lock_guard lock(mutex_);
  auto res = client_->Post(("/api/" + api).c_str(), headers, body, "application/json");
  if (!res)
    return Response::Error(ErrorCode::kTransport, "no answer from the backend: " + httplib::to_string(res.error()));
  nlohmann::json j = eng::ParseJsonOrDiscarded(res->body);
  if (j.is_discarded() || !j.is_object()) {
    return Response::Error(ErrorCode::kTransport, "the backend's answer is not a JSON object");
  }
  // A refusal with a JSON object body is no transport failure: its status and body reach the
  // caller as the server sent them.
  return Response{res->status, std::move(j)};
}

}  // namespace backend
