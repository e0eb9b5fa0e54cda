/*
 * Signs in to the backend with a platform auth code or with the device id, and links a platform
 * account to the current one. Both logins go through SignInBy and turn the JSON reply into a
 * LoginResult with ToResult, while the link uses a plain Call and reads nothing from its reply. A
 * failure gives the caller just the numeric error code.
 */
#include "online/QK/Server/ServerSign.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/BackendClient.h"
#include "online/PlayFabManager.h"

namespace QK::Server {
namespace {

// A missing or wrongly typed playerId or created leaves the default of LoginResult, so a success
// callback can receive a result without a player id. The profile is taken whatever its JSON type.
LoginResult ToResult(const nlohmann::json& reply) {
  LoginResult r;
  if (auto it = reply.find("playerId"); it != reply.end() && it->is_string()) r.PlayerId = it->get<std::string>();
  if (auto it = reply.find("created"); it != reply.end() && it->is_boolean()) r.Created = it->get<bool>();
  if (auto it = reply.find("profile"); it != reply.end()) r.Profile = *it;
  return r;
}

}  // namespace

std::string ServerSign::DeviceId() {
  std::string id = eng::PlayerPrefs::GetString("QK_DeviceLoginId");
  // A stored id under 16 characters, an empty one included, is replaced and saved under the same
  // key, so later calls return the same text.
  if (id.size() < 16) {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    // The mask keeps the low four bits as an index from 0 to 15: 0x2B gives 11, the digit b. The
    // 32 digits hold 128 bits.
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() & 15]);
    eng::PlayerPrefs::SetString("QK_DeviceLoginId", id);
  }
  return id;
}

void ServerSign::LoginWithPlatform(const std::string& userID, bool createAccount,
                                   std::function<void(const LoginResult&)> success, std::function<void(int)> failed) {
  BackendClient::Get().SignInBy(
      backend::api::kSignInWithPlatform, {{"authCode", userID}, {"create", createAccount}},
      [success](const nlohmann::json& reply) {
        if (success) success(ToResult(reply));
      },
      [failed](const BackendError& e) {
        eng::Log::Warning("LoginWithPlatform : {0}", e.Report());
        if (failed) failed(e.code);
      });
}

void ServerSign::LoginWithDevice(bool createAccount, std::function<void(const LoginResult&)> success,
                                 std::function<void(int)> failed) {
  BackendClient::Get().SignInBy(
      backend::api::kSignInWithDevice, {{"device", DeviceId()}, {"create", createAccount}},
      [success](const nlohmann::json& reply) {
        if (success) success(ToResult(reply));
      },
      [failed](const BackendError& e) {
        eng::Log::Error("LoginWithDevice : {0}", e.Report());
        if (failed) failed(e.code);
      });
}

void ServerSign::LinkWithPlatform(const std::string& userID, bool forceLink, std::function<void()> success,
                                  std::function<void(int)> failed) {
  BackendClient::Get().Call(
      backend::api::kLinkPlatform, {{"authCode", userID}, {"forceLink", forceLink}},
      [success](const nlohmann::json&) {
        if (success) success();
      },
      [failed](const BackendError& e) {
        // Unlike the logins, a failed link writes no log line here, so the code is what the caller
        // has to report.
        if (failed) failed(e.code);
      });
}

}  // namespace QK::Server
