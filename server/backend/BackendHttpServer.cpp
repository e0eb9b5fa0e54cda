#include "server/backend/BackendHttpServer.h"

#include <httplib.h>

#include <chrono>

namespace backend {
namespace {

void Reply(httplib::Response& res, const Response& r) {
  res.status = r.status;
  res.set_content(r.body.dump(), "application/json");
}

}  // namespace

BackendHttpServer::BackendHttpServer(Backend& backend, Options options)
    : backend_(backend), options_(std::move(options)) {}

BackendHttpServer::~BackendHttpServer() { Stop(); }

void BackendHttpServer::Install() {
  auto& s = *server_;
  const int threads = options_.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(options_.maxBodyBytes);
  s.set_keep_alive_max_count(100000);
  s.set_keep_alive_timeout(5);
  s.set_read_timeout(10, 0);
  s.set_write_timeout(10, 0);
  s.set_tcp_nodelay(true);

  s.Post(R"(/api/([A-Za-z_]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    Request r;
    r.api = req.matches[1];
    r.ticket = req.get_header_value(kTicketHeader);
    r.serviceKey = req.get_header_value(kServiceKeyHeader);
    if (req.body.empty()) {
      r.body = nlohmann::json::object();
    } else {
      r.body = nlohmann::json::parse(req.body, nullptr, false);
      if (r.body.is_discarded()) {
        Reply(res, Response::Error(ErrorCode::kMalformedJson, "the request body is not valid JSON"));
        return;
      }
    }
    Reply(res, backend_.Handle(r));
  });
  // Whatever else arrives (other paths, other methods, bodies over the cap) gets an error object, never an empty
  // page, so a client can always tell what went wrong.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413) {
      Reply(res, Response::Error(ErrorCode::kBodyTooLarge, "the request body is larger than the server takes"));
    } else {
      Response r = Response::Error(ErrorCode::kUnknownCall, "no such path; calls are POST /api/<call>");
      r.status = res.status;
      Reply(res, r);
    }
  });
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Reply(res, Response::Error(ErrorCode::kInternal, "the server could not complete the call"));
  });
}

bool BackendHttpServer::Bind() {
  if (!options_.certFile.empty() || !options_.keyFile.empty()) {
    if (options_.certFile.empty() || options_.keyFile.empty()) {
      error_ = "HTTPS needs both a certificate and a key";
      return false;
    }
    auto ssl = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!ssl->is_valid()) {
      error_ = "the certificate or key cannot be loaded";
      return false;
    }
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  Install();
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error_ = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    server_.reset();
    return false;
  }
  return true;
}

bool BackendHttpServer::Start() {
  if (!Bind()) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stop before the loop runs would be lost, so Start returns only once it runs.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

bool BackendHttpServer::Run() {
  if (!Bind()) return false;
  return server_->listen_after_bind();
}

void BackendHttpServer::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace backend
