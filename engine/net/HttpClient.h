#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
  std::string method = "POST";  // "GET" or "POST"
  std::string url;              // http://host[:port]/path or https://...
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType = "application/json";
  // Ends the request with an error when the connection, a write or a read takes longer.
  double timeoutSeconds = 15;
  // A longer answer is cut off and reported as an error: replies are outside input.
  size_t maxResponseBytes = 8u << 20;
  // Certificates to trust for https (empty: the system's store).
  std::string caFile;
};

struct HttpResponse {
  int status = 0;  // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;  // why no answer came (time-out, refused, bad address); empty otherwise

  bool answered() const { return status != 0 && error.empty(); }
};

// Asynchronous HTTP over cpp-httplib. Requests run on worker threads; every callback runs on the
// main thread in a later frame (through MainThread), never inside Send, and exactly once: a time-out,
// a refused connection or the client's destruction all end in a callback with `error` set.
class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;

  explicit HttpClient(int workers = 4);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(HttpRequest request, Callback callback);

  // The blocking form the workers use; for tools without a frame loop.
  static HttpResponse Perform(const HttpRequest& request);

  // "https://host:8443/base/x?y" -> origin "https://host:8443", path "/base/x?y". False when the
  // address is not http or https or names no host.
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);

 private:
  struct Job {
    HttpRequest request;
    Callback callback;
  };
  struct InFlight;  // the connections now open, so the destructor can cut them short
  void WorkerLoop();

  std::unique_ptr<InFlight> inFlight_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace eng
