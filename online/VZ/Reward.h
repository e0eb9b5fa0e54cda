#pragma once
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace VZ {

// Claims the reward server's reward for this device: a component attached for one request, which posts the
// short device id and the game's id as a form, waits at most five seconds and hands the reply's text to
// its callback, then removes itself. A transport error (no answer, a time-out, an error status) is logged
// and the callback is not called.
class Reward : public eng::Component {
  ENG_COMPONENT(Reward)

 public:
  struct Settings {
    // The reward server's claim address (its path ends in "GameReward.aspx"); empty: no reward server.
    std::string url;
    std::string caFile;
    double timeoutSeconds = 5;
    // Without an address: opens the reward server of a backend that runs inside the game and gives its
    // address (empty when there is none).
    std::function<std::string()> localServer;
  };
  static Settings& settings();

  void connect(const std::string& uuid, const std::string& gameid, std::function<void(const std::string&)> callback);
  bool sending() const { return sending_; }

 private:
  bool sending_ = false;
};

}  // namespace VZ
