/*
 * Turns a session ticket into a player id by sending the backend one probe request, either to a
 * Backend object in this process or through an HTTP client. Both checkers refuse a ticket that is
 * empty or longer than kMaxTicket before the backend is asked. Both read the reply through
 * PlayerOf, so they differ only in transport.
 */
#include "server/relay/TicketChecker.h"

#include <mutex>

#include "server/backend/Backend.h"
#include "server/backend/BackendHttpClient.h"

namespace relay {
namespace {

constexpr size_t kMaxTicket = 256;

backend::Request ProbeFor(const std::string& ticket) {
  backend::Request r;
  r.api = backend::api::kSessionPlayer;
  r.ticket = ticket;
  return r;
}

// An ok reply is not enough: a missing, non-string or empty playerId also counts as a refusal. The
// type is tested before the text is read, since get<std::string> throws on another JSON type.
std::optional<std::string> PlayerOf(const backend::Response& reply) {
  if (!reply.ok()) return std::nullopt;
  auto it = reply.body.find("playerId");
  if (it == reply.body.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

namespace {

class InProcessChecker final : public TicketChecker {
 public:
  explicit InProcessChecker(std::shared_ptr<backend::Backend> b) : backend_(std::move(b)) {}
  std::optional<std::string> Check(const std::string& ticket) override {
    if (ticket.empty() || ticket.size() > kMaxTicket) return std::nullopt;
    return PlayerOf(backend_->Handle(ProbeFor(ticket)));
  }

 private:
  std::shared_ptr<backend::Backend> backend_;
};

class HttpChecker final : public TicketChecker {
 public:
  explicit HttpChecker(const std::string& url) : client_(url, Options()) {}
  std::optional<std::string> Check(const std::string& ticket) override {
    // A ticket of 256 bytes still goes out; one of 257 costs no network call.
    if (ticket.empty() || ticket.size() > kMaxTicket) return std::nullopt;
    return PlayerOf(client_.Call(ProbeFor(ticket)));
  }

 private:
  static backend::BackendHttpClient::Options Options() {
    backend::BackendHttpClient::Options o;
    o.timeout = std::chrono::milliseconds(5000);
    return o;
  }
  backend::BackendHttpClient client_;  // serialises its own calls
};

}  // namespace

std::shared_ptr<TicketChecker> TicketChecker::InProcess(std::shared_ptr<backend::Backend> backend) {
  return std::make_shared<InProcessChecker>(std::move(backend));
}

std::shared_ptr<TicketChecker> TicketChecker::OverHttp(const std::string& url) {
  return std::make_shared<HttpChecker>(url);
}

}  // namespace relay
