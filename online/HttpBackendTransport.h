#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "online/BackendTransport.h"

// The backend over HTTP (td-server): POST <url>/api/<call> with a JSON body, the session ticket in its header.
// Every request ends within its time-out; no answer or an answer that is not a JSON object comes back as
// ErrorCode::kTransport.
class HttpBackendTransport final : public BackendTransport {
 public:
  struct Options {
    double timeoutSeconds = 15;
    std::string caFile;  // https: certificates to trust (the system's when empty)
  };
  HttpBackendTransport(std::string url, Options options);
  explicit HttpBackendTransport(std::string url) : HttpBackendTransport(std::move(url), Options{}) {}

  void Send(backend::Request request, Callback callback) override;
  std::string Describe() const override { return url_; }

  // Plain http is for this machine only; anywhere else the backend is reached over https.
  static bool CheckUrl(const std::string& url, std::string* why);

 private:
  std::string url_;  // without a trailing slash
  Options options_;
  eng::HttpClient http_;
};
