/*
 * Runs HTTP requests on a fixed set of worker threads and hands the results back through the main
 * thread. Send queues a job, a worker takes it, opens a client for that one request and posts the
 * callback with the response. Two locks split the shared state: mu_ covers the job queue and its
 * stop flag, inFlight_->mu covers the clients in use and a second stop flag. The destructor sets
 * both flags before it joins the workers, and jobs that had not started are answered as cancelled.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <set>

#include "engine/app/MainThread.h"

namespace eng {

struct HttpClient::InFlight {
  std::mutex mu;
  std::set<httplib::Client*> clients;
  bool stopping = false;
};

namespace {

std::chrono::microseconds ToMicros(double seconds) {
  // Written as a negated test so that NaN also falls to the 1 ms minimum. The one-hour cap keeps
  // the product well inside int64_t; 15 seconds gives 15000000.
  if (!(seconds > 0)) seconds = 0.001;
  if (seconds > 3600) seconds = 3600;
  return std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

HttpResponse Fail(std::string why) {
  HttpResponse r;
  r.error = std::move(why);
  return r;
}

// Runs one request on `cli`; shared by Perform and the workers.
HttpResponse Run(httplib::Client& cli, const HttpRequest& req, const std::string& path) {
  auto t = ToMicros(req.timeoutSeconds);
  cli.set_connection_timeout(t);
  cli.set_read_timeout(t);
  cli.set_write_timeout(t);
  cli.set_keep_alive(false);
  // A redirect is not followed: its 3xx status comes back to the caller as the answer.
  cli.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  cli.enable_server_certificate_verification(true);
  if (!req.caFile.empty()) cli.set_ca_cert_path(req.caFile.c_str());
#endif

  httplib::Request hr;
  hr.method = req.method;
  hr.path = path;
  for (auto& [k, v] : req.headers) hr.headers.emplace(k, v);
  if (req.method != "GET") {
    hr.body = req.body;
    hr.headers.emplace("Content-Type", req.contentType);
  }
  std::string body;
  bool tooLong = false;
  hr.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
    // Checked before appending, so body never grows past the limit; an answer of exactly
    // maxResponseBytes still passes. Returning false makes the library abort the transfer.
    if (body.size() + len > req.maxResponseBytes) {
      tooLong = true;
      return false;
    }
    body.append(data, len);
    return true;
  };

  httplib::Response res;
  httplib::Error err = httplib::Error::Success;
  bool ok = cli.send(hr, res, err);
  // Tested before ok, because the abort above also makes send fail and its error would hide the
  // real reason.
  if (tooLong) return Fail("the answer is longer than " + std::to_string(req.maxResponseBytes) + " bytes");
  if (!ok) {
    if (err == httplib::Error::Read) return Fail("no answer in time (" + httplib::to_string(err) + ")");
    return Fail(httplib::to_string(err));
  }
  HttpResponse out;
  out.status = res.status;
  out.body = std::move(body);
  return out;
}

}  // namespace

bool HttpClient::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  std::string scheme;
  if (url.rfind("http://", 0) == 0) {
    scheme = "http://";
  } else if (url.rfind("https://", 0) == 0) {
    scheme = "https://";
  } else {
    return false;
  }
  size_t hostStart = scheme.size();
  size_t slash = url.find('/', hostStart);
  std::string host = url.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart);
  // Refuses user info before the host as well as blanks and line breaks in it.
  if (host.empty() || host.find_first_of("@ \t\r\n") != std::string::npos) return false;
  origin = scheme + host;
  path = slash == std::string::npos ? "/" : url.substr(slash);
  return true;
}

// Its client is not entered in any InFlight set, so destroying an HttpClient does not cut this
// call short.
HttpResponse HttpClient::Perform(const HttpRequest& req) {
  std::string origin, path;
  if (!SplitUrl(req.url, origin, path)) return Fail("not an http or https address: " + req.url);
  httplib::Client cli(origin);
  if (!cli.is_valid()) return Fail("cannot reach " + origin);
  return Run(cli, req, path);
}

HttpClient::HttpClient(int workers) : inFlight_(std::make_unique<InFlight>()) {
  // With no worker, queued jobs would never be taken up.
  if (workers < 1) workers = 1;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

HttpClient::~HttpClient() {
  std::deque<Job> left;
  {
    std::lock_guard lk(mu_);
    stopping_ = true;
    // Taken in the same locked step that sets stopping_, so a worker finds either a job from
    // before the stop or an empty queue.
    left.swap(queue_);
  }
  {
    std::lock_guard lk(inFlight_->mu);
    inFlight_->stopping = true;
    for (auto* c : inFlight_->clients) c->stop();
  }
  cv_.notify_all();
  // The workers use this object's members, so they must have ended before those are destroyed.
  for (auto& w : workers_) w.join();
  for (auto& job : left) {
    auto cb = std::move(job.callback);
    if (cb) MainThread::Post([cb = std::move(cb)] { cb(Fail("the request was cancelled")); });
  }
}

void HttpClient::Send(HttpRequest request, Callback callback) {
  {
    std::lock_guard lk(mu_);
    if (!stopping_) {
      queue_.push_back(Job{std::move(request), std::move(callback)});
      cv_.notify_one();
      return;
    }
  }
  if (callback) MainThread::Post([cb = std::move(callback)] { cb(Fail("the request was cancelled")); });
}

void HttpClient::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lk(mu_);
      cv_.wait(lk, [&] { return stopping_ || !queue_.empty(); });
      // Waking to an empty queue can only mean stopping_.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    HttpResponse res;
    std::string origin, path;
    if (!SplitUrl(job.request.url, origin, path)) {
      res = Fail("not an http or https address: " + job.request.url);
    } else {
      httplib::Client cli(origin);
      bool cancelled = false;
      {
        // Checking the flag and registering happen under one lock: either the destructor finds
        // this client in the set, or the worker sees the flag and never starts the request.
        std::lock_guard lk(inFlight_->mu);
        cancelled = inFlight_->stopping;
        if (!cancelled) inFlight_->clients.insert(&cli);
      }
      if (cancelled) {
        res = Fail("the request was cancelled");
      } else {
        res = cli.is_valid() ? Run(cli, job.request, path) : Fail("cannot reach " + origin);
        std::lock_guard lk(inFlight_->mu);
        // Has to come before cli goes out of scope, or the destructor could call stop() on a dead
        // client.
        inFlight_->clients.erase(&cli);
      }
    }
    if (job.callback)
      MainThread::Post([cb = std::move(job.callback), res = std::move(res)]() mutable { cb(std::move(res)); });
  }
}

}  // namespace eng
