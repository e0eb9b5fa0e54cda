#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/Component.h"

struct LoginResult;

namespace QK::Server {

// The other backend logins: by a game-services server auth code, by the device's own id, and the linking of a
// game-services account to the account signed in. The game signs in through PlayFabManager; nothing calls
// these yet. A session they open is kept like the usual login's.
class ServerSign : public eng::Component {
  ENG_COMPONENT(ServerSign)

 public:
  // The combined-info request sent with the platform login (kept for the server; it answers the full profile).
  nlohmann::json InfoRequestParams = nlohmann::json::object();

  void LoginWithPlatform(const std::string& userID, bool createAccount, std::function<void(const LoginResult&)> success,
                         std::function<void(int)> failed);
  void LoginWithDevice(bool createAccount, std::function<void(const LoginResult&)> success,
                       std::function<void(int)> failed);
  void LinkWithPlatform(const std::string& userID, bool forceLink, std::function<void()> success,
                        std::function<void(int)> failed);

  // The device's own id for the device login: made once per installation.
  static std::string DeviceId();
};

}  // namespace QK::Server
