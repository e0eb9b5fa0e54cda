#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/Component.h"
#include "online/BackendClient.h"
#include "online/Delegate.h"
#include "online/PlayfabData.h"
#include "shop/OpenRandomBox.h"

namespace QK {
class PlayfabCloudScript;
}

// The login's answer as the sign-in road reads it.
struct LoginResult {
  std::string PlayerId;
  bool Created = false;
  nlohmann::json Profile;  // "playerData", "gameData", "displayName"
};

struct DisplayNameResult {
  std::string DisplayName;
};

// The holder of the backend login, kept across scene changes: signs the player in with the game-services
// identity, fills the backend snapshot, starts the ruby-balance load, and serves the server clock, the
// player events, the device tag, the backend message texts and the one-shot cloud-function callers.
class PlayFabManager : public eng::Component {
  ENG_COMPONENT(PlayFabManager)

 public:
  using Del_SignIn = std::function<void(const LoginResult*, const BackendError*)>;
  using Del_UpdateDisplayName = std::function<void(const DisplayNameResult*, const BackendError*)>;
  using Del_SignOut = std::function<void(const nlohmann::json*, const BackendError*)>;

  static constexpr const char* FUNC_START_LOAD = "StartLoadData";
  static constexpr const char* FUNC_SAVE_TO_USER_INTERNAL = "SaveToUserInternal";
  static constexpr const char* FUNC_LOAD_LEADERBOARD = "LoadLeaderBoard";
  static constexpr const char* FUNC_GET_MAILLIST = "GetMailList";
  static constexpr const char* FUNC_OPEN_MAIL = "DeleteOpenMail";
  static constexpr const char* FUNC_DELETE_ALL_MAIL = "DeleteAllMail";
  static constexpr const char* FUNC_POST_TOTAL_LEADERBOARD = "PostToTotalLeaderboard";
  static constexpr const char* FUNC_POST_PVP_LEADERBOARD = "PostToPvpLeaderboard";
  static constexpr const char* FUNC_POST_INFINITY_LEADERBOARD = "PostToInfinityLeaderboard";

  static PlayFabManager* Instance;
  // The live manager, made on an object "PlayFabManager" kept across scenes when there is none.
  static PlayFabManager* GetOrCreate();

  // What the login asks for: the read-only keys the sign-in and the lobby read, the whole title data (the
  // pack table among it) and the account's display name.
  LoginInfoRequest InfoRequestParams{true, {"isForLogin", "AttendanceStep", "isNewDay"}, true, {}, true};
  PlayfabData Progress;
  Delegate<const LoginResult*, const BackendError*> del_SignIn;
  Delegate<const DisplayNameResult*, const BackendError*> del_UpdateDisplayName;
  Delegate<const nlohmann::json*, const BackendError*> del_SignOut;
  int iCloudScriptRequestCnt = 0;

  void Awake() override;
  void OnDestroy() override;

  void SignIn();
  void SetGuestLoginResult(const LoginResult& result);
  void Signout() { _isLogin = false; }
  bool isLogin() const { return _isLogin; }
  void UpdateDisplayName(const std::string& name);
  void WriteEvent(const std::string& eventName, const std::map<std::string, nlohmann::json>& keyValues);

  // The server clock in Unix seconds; before the first fix, the seconds since the app started.
  int UnixTimeStamp() const;
  // The same instant; its date and hour are UTC's.
  std::chrono::sys_seconds ServerDateTime() const;
  void ResultServerTimeSuccess(int serverTimeSecond);
  void ResultServerTimeFailed(const std::string&) {}

  std::string GetLocalization(int value) const;
  std::string GetDeviceTag() const;
  // Hands a pack-table text to the pack-table holder (ShopProbReceiver).
  void getTitleShopProb(const std::string& data);
  QK::PlayfabCloudScript* GetCloudScriptObject();

  // Where "Shop_Prob" of the title data goes (the shop's pack-table holder binds it).
  static std::function<void(const std::string&)>& ShopProbReceiver();
  // The pack-table row of the key from "Shop_Prob", or null (also before the first sign-in).
  const OpenRandomBox::RandomPackProb* GetShopProb(int key) const;

 private:
  void OnLogin(const nlohmann::json& reply);

  bool _isLogin = false;
  int _serverTimeSecond = 0;
  double _recvServerTimeSecond = 0;
  std::chrono::sys_seconds _serverDateTime{};  // 1970-01-01 00:00
};
