/*
 * Runs an HTTP server on a background thread that reads files of one folder from disk for each
 * GET. Start binds the port on the caller's thread, fixes the base address and then launches the
 * listener; Stop ends the listener and joins it. Handlers share the request counts with outside
 * callers through a mutex and atomics. The options and base address are set before listening
 * begins, so handlers read them without a lock.
 */
#include "tools/more-server/CatalogueServer.h"

#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace moreserver {

namespace {

// Checks one segment between slashes at a time: "img/game01.png" passes as "img" and "game01.png",
// while "a//b", "/a" and "a/" each yield an empty segment and fail. Refusing a leading slash
// matters because joining an absolute path to the folder would replace the folder.
bool PlainPath(const std::string& path) {
  if (path.empty() || path.size() > 200) return false;
  size_t from = 0;
  for (;;) {
    size_t slash = path.find('/', from);
    std::string seg = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    if (seg.empty() || seg.front() == '.') return false;
    for (char c : seg)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    if (slash == std::string::npos) return true;
    from = slash + 1;
  }
}

std::string TypeOf(const std::string& path) {
  auto ext = std::filesystem::path(path).extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  return "application/octet-stream";
}

}  // namespace

CatalogueServer::CatalogueServer() = default;
CatalogueServer::~CatalogueServer() { Stop(); }

bool CatalogueServer::Start(Options options, std::string& error) {
  // The old listener must be joined before its options and counts are overwritten.
  Stop();
  options_ = std::move(options);
  {
    std::lock_guard lock(mu_);
    counts_.clear();
  }
  total_ = 0;
  if (!std::filesystem::is_directory(options_.dir)) {
    error = "the catalogue folder '" + options_.dir + "' does not exist";
    return false;
  }
  server_ = std::make_unique<httplib::Server>();
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  server_->Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string path = req.matches[1];
    {
      // Counting comes before the path checks, so requests answered 404 or 500 count too.
      std::lock_guard lock(mu_);
      ++counts_[path];
    }
    if (++total_ >= options_.maxRequests) {
      // Answer this one, then stop listening.
      std::thread([this] { server_->stop(); }).detach();
    }
    if (!PlainPath(path)) {
      res.status = 404;
      return;
    }
    std::filesystem::path file = std::filesystem::path(options_.dir) / path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      res.status = 404;
      return;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > options_.maxFileBytes) {
      res.status = 500;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    std::string bytes = body.str();
    std::string type = TypeOf(path);
    if (type == "application/json")
      for (size_t at = bytes.find("{BASE}"); at != std::string::npos; at = bytes.find("{BASE}", at + base_.size()))
        bytes.replace(at, 6, base_);
    if (options_.cutShort.count(path)) {
      size_t full = bytes.size();
      // The provider runs after this handler returns, so it shares ownership of the bytes. For
      // 1001 bytes it promises 1001, sends 500, and fails when called again at offset 500.
      auto half = std::make_shared<std::string>(bytes.substr(0, full / 2));
      res.set_content_provider(full, type, [half](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset < half->size()) {
          sink.write(half->data() + offset, half->size() - offset);
          return true;
        }
        return false;  // cuts the connection before the promised length
      });
      return;
    }
    res.set_content(bytes, type);
  });
  // Binding here rather than on the thread lets Start report a busy port to its caller.
  int port = options_.port ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                           : server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    error = "cannot listen on 127.0.0.1" + (options_.port ? ":" + std::to_string(options_.port) : std::string());
    server_.reset();
    return false;
  }
  base_ = "http://127.0.0.1:" + std::to_string(port) + "/";
  running_ = true;
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    running_ = false;
  });
  return true;
}

void CatalogueServer::Stop() {
  if (server_) server_->stop();
  // The thread uses server_, so it has to finish before the reset.
  if (thread_.joinable()) thread_.join();
  server_.reset();
  running_ = false;
}

int CatalogueServer::Requests(const std::string& path) const {
  std::lock_guard lock(mu_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace moreserver
