#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "server/backend/Protocol.h"

namespace httplib {
class Client;
}

namespace backend {

// A synchronous client of td-server (the wire format is in Protocol.h). Every call ends within the time-out: no
// answer, a refused connection or a reply that is not JSON comes back as an ErrorCode::kTransport response.
// One call at a time per object (calls are serialised); use one client per thread for parallel calls.
class BackendHttpClient {
 public:
  struct Options {
    std::chrono::milliseconds timeout{15000};
    std::string caCertFile;  // HTTPS: the certificate authority to trust (the system's when empty)
    bool verifyCertificate = true;
  };

  // url: "http://127.0.0.1:8080" or "https://host:port"
  explicit BackendHttpClient(const std::string& url);
  BackendHttpClient(const std::string& url, Options options);
  ~BackendHttpClient();

  Response Call(const Request& request);
  // Sends a raw body as it is (for tests of bad input).
  Response CallRaw(const std::string& api, const std::string& ticket, const std::string& body);

 private:
  Response Send(const std::string& api, const std::string& ticket, const std::string& serviceKey,
                const std::string& body);

  std::mutex mutex_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace backend
