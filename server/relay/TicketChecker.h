#pragma once
// How the relay learns who a connection is: the game backend's session ticket, checked by the backend
// itself. A ticket the backend accepts gives the player's id, so a player who drops out of a match and
// comes back is known again, with any ticket of theirs; a ticket it refuses gives nothing.
#include <memory>
#include <optional>
#include <string>

namespace backend {
class Backend;
}

namespace relay {

class TicketChecker {
 public:
  virtual ~TicketChecker() = default;
  // Runs on one of the relay's worker threads and may block (the backend may be across the network).
  virtual std::optional<std::string> Check(const std::string& ticket) = 0;

  // Asks a backend running in this process.
  static std::shared_ptr<TicketChecker> InProcess(std::shared_ptr<backend::Backend> backend);
  // Asks td-server at url ("http://127.0.0.1:8080"); every call ends within the backend client's time-out.
  static std::shared_ptr<TicketChecker> OverHttp(const std::string& url);
};

}  // namespace relay
