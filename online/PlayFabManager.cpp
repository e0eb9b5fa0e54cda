/*
 * Runs the sign-in and spreads its reply over the player's online state. SignIn and
 * SetGuestLoginResult both end in OnLogin, which fills Progress, starts the balance load, passes
 * on the pack table and only then calls the del_SignIn handlers, so these find the snapshot
 * filled. Answers come through callbacks that hold a handle to the manager, not a bare pointer,
 * and do nothing once it is gone. The server clock is kept apart from the login: a server time
 * plus the local time at which it was received.
 */
#include "online/PlayFabManager.h"

#include <random>

#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "online/CloudReply.h"
#include "online/CurrencyManager.h"
#include "online/OnlineCoreLink.h"
#include "online/QK/PlayfabCloudScript.h"

PlayFabManager* PlayFabManager::Instance = nullptr;

// Instance is set by Awake, not here.
PlayFabManager* PlayFabManager::GetOrCreate() {
  if (Instance) return Instance;
  auto* go = eng::GameObject::Create("PlayFabManager");
  return go->AddComponent<PlayFabManager>();
}

// Returned by reference so that the shop can assign its function to it. It is empty until then,
// which getTitleShopProb checks before calling.
std::function<void(const std::string&)>& PlayFabManager::ShopProbReceiver() {
  static std::function<void(const std::string&)> f;
  return f;
}

void PlayFabManager::Awake() {
  // A second manager removes itself before it adds a pack table or touches Instance.
  if (Instance && Instance != this) {
    eng::Destroy(gameObject());
    return;
  }
  Instance = this;
  // The pack table lives with the sign-in that receives it; its by-name pick seeds from the server clock.
  auto* packs = gameObject()->AddComponent<OpenRandomBox>();
  packs->SetClock([this] { return static_cast<int64_t>(UnixTimeStamp()); });
  // The topmost ancestor is the one kept across scenes, so a manager placed under a parent
  // survives together with it.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void PlayFabManager::OnDestroy() {
  // Only the live manager clears the pointer; a duplicate's end leaves it alone.
  if (Instance == this) Instance = nullptr;
}

void PlayFabManager::SignIn() {
  auto& gs = eng::GameServices::Get();
  eng::Handle<PlayFabManager> self(this);
  if (gs.localUserId().empty()) {
    // Without the game-services identity there is no custom id to sign in with.
    eng::MainThread::Post([self] {
      auto* me = self.get();
      if (!me) return;
      BackendError e;
      e.code = static_cast<int>(backend::ErrorCode::kNotAuthenticated);
      e.name = "NotAuthenticated";
      e.message = "the game services are not signed in";
      me->_isLogin = false;
      eng::Log::Warning("{0}", e.Report());
      me->del_SignIn.Invoke(nullptr, &e);
    });
    return;
  }
  BackendClient::Get().SignIn(
      gs.localUserId(), gs.localUserSecret(), true, InfoRequestParams,
      [self](const nlohmann::json& reply) {
        if (auto* me = self.get()) me->OnLogin(reply);
      },
      [self](const BackendError& e) {
        auto* me = self.get();
        if (!me) return;
        me->_isLogin = false;
        eng::Log::Warning("{0}", e.Report());
        me->del_SignIn.Invoke(nullptr, &e);
      });
}

// Rebuilds the reply's JSON from the result so that a guest login goes through the same steps as a
// normal one.
void PlayFabManager::SetGuestLoginResult(const LoginResult& result) {
  nlohmann::json reply = {{"playerId", result.PlayerId}, {"created", result.Created}, {"profile", result.Profile}};
  OnLogin(reply);
}

void PlayFabManager::OnLogin(const nlohmann::json& reply) {
  eng::Handle<PlayFabManager> self(this);
  // 1. The server's date for the snapshot; a failure is ignored.
  BackendClient::Get().Call(
      backend::api::kServerTime, nlohmann::json::object(),
      [self](const nlohmann::json& r) {
        auto* me = self.get();
        if (!me) return;
        if (auto it = r.find("seconds"); it != r.end() && it->is_number_integer())
          me->Progress.dateTime = std::chrono::sys_seconds(std::chrono::seconds(it->get<int64_t>()));
      },
      nullptr);

  LoginResult result;
  // Each field is taken only when it has the expected type; otherwise the default stays, such as
  // an empty player id or false for created.
  if (auto it = reply.find("playerId"); it != reply.end() && it->is_string()) result.PlayerId = *it;
  if (auto it = reply.find("created"); it != reply.end() && it->is_boolean()) result.Created = *it;
  if (auto it = reply.find("profile"); it != reply.end() && it->is_object()) result.Profile = *it;

  // 2. The player id and the logged-in state.
  Progress.PlayfabId = result.PlayerId;
  // Set before the handlers run, because WriteEvent drops events while this is false.
  _isLogin = true;

  // 3. The ruby balances, answered later.
  if (auto* wallet = CurrencyManager::Instance()) wallet->GetUserInventory();

  const auto& payload = result.Profile;
  if (payload.is_object()) {
    // 4. The read-only keys that the sign-in and the lobby read.
    if (auto ro = payload.find("playerData"); ro != payload.end() && ro->is_object()) {
      // A missing or null key is skipped, so a value from an earlier sign-in stays in Progress.
      for (const char* key : {"isForLogin", "AttendanceStep", "isNewDay"})
        if (auto it = ro->find(key); it != ro->end() && !it->is_null())
          Progress.Set_U_ReadOnlyData(key, CloudReply::Text(*it));
    }
    // 5. The display name (none for an account without one).
    if (auto dn = payload.find("displayName"); dn != payload.end()) {
      // A null name clears the stored one, while a reply without the key leaves it as it was.
      if (dn->is_string())
        Progress.DisplayName = dn->get<std::string>();
      else
        Progress.DisplayName.reset();
    }
    // 6. The title data, and the pack table from it.
    if (auto td = payload.find("gameData"); td != payload.end() && td->is_object()) {
      std::map<std::string, std::string> data;
      for (auto& [k, v] : td->items()) data[k] = CloudReply::Text(v);
      // The whole map is replaced, so keys that the server no longer sends disappear.
      Progress.TitleData = std::move(data);
      if (auto sp = Progress.TitleData.find("Shop_Prob"); sp != Progress.TitleData.end()) getTitleShopProb(sp->second);
    }
  }
  // 7. The sign-in's own handlers.
  del_SignIn.Invoke(&result, nullptr);
}

void PlayFabManager::UpdateDisplayName(const std::string& name) {
  eng::Handle<PlayFabManager> self(this);
  BackendClient::Get().Call(
      backend::api::kSetDisplayName, nlohmann::json{{"name", name}},
      [self, name](const nlohmann::json& reply) {
        auto* me = self.get();
        if (!me) return;
        eng::Log::Info("Complete_UpdateDisplayName");
        DisplayNameResult r;
        auto it = reply.find("name");
        // The name in the reply wins over the one asked for, which serves only when the reply has
        // no usable name.
        r.DisplayName = it != reply.end() && it->is_string() ? it->get<std::string>() : name;
        me->del_UpdateDisplayName.Invoke(&r, nullptr);
      },
      [self](const BackendError& e) {
        auto* me = self.get();
        if (!me) return;
        eng::Log::Info("Failed_UpdateDisplayName");
        me->del_UpdateDisplayName.Invoke(nullptr, &e);
      });
}

void PlayFabManager::WriteEvent(const std::string& eventName, const std::map<std::string, nlohmann::json>& keyValues) {
  // Events before the login are dropped, not queued. After it, a failed write is only logged and
  // not tried again.
  if (!_isLogin) return;
  nlohmann::json body = nlohmann::json::object();
  for (auto& [k, v] : keyValues) body[k] = v;
  BackendClient::Get().Call(backend::api::kRecordEvent, nlohmann::json{{"name", eventName}, {"body", body}}, nullptr,
                            [eventName](const BackendError& e) {
                              eng::Log::Info("Player event {0} not written: {1}", eventName, e.Report());
                            });
}

// Adds the time passed since the last fix, cut to whole seconds. With a fix of 1000 received at
// 12.5 s, a call at 20.0 s gives 1000 + 7 = 1007. Using the time since start-up keeps changes of
// the device's clock out of it.
int PlayFabManager::UnixTimeStamp() const {
  double since = eng::Time::realtimeSinceStartupAsDouble() - _recvServerTimeSecond;
  return _serverTimeSecond + static_cast<int>(since);
}

std::chrono::sys_seconds PlayFabManager::ServerDateTime() const {
  return _serverDateTime + std::chrono::seconds(UnixTimeStamp());
}

// The two values belong together: setting one without the other would shift UnixTimeStamp.
void PlayFabManager::ResultServerTimeSuccess(int serverTimeSecond) {
  _recvServerTimeSecond = eng::Time::realtimeSinceStartupAsDouble();
  _serverTimeSecond = serverTimeSecond;
}

std::string PlayFabManager::GetLocalization(int value) const {
  auto& link = OnlineCoreLink::Get();
  std::string lang = link.language ? link.language() : "en";
  // The text table names its Chinese columns differently: "zhs" reads "zhCN" and "zht" reads
  // "zhTW", while other codes are column names already.
  std::string column = lang == "zhs" ? "zhCN" : lang == "zht" ? "zhTW" : lang;
  std::string text(QK::XML::ReaderXmlJson::GetStrValue("PlayfabText", std::to_string(value), column));
  // A text not translated yet shows in English rather than as nothing.
  if (text.empty() && column != "en")
    text = QK::XML::ReaderXmlJson::GetStrValue("PlayfabText", std::to_string(value), "en");
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The table writes a line break as a backslash followed by the letter n. The pair becomes one
    // newline and the extra step skips the n; a backslash before anything else is kept.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string PlayFabManager::GetDeviceTag() const {
  std::string tag = eng::PlayerPrefs::GetString("DeviceTag");
  if (tag.empty()) {
    // The backend client's unique device id: made once per installation.
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    // The low four bits pick one of the 16 digits, giving a tag of 32 hex characters. It is stored
    // below, so later calls return the same tag for as long as the preference lasts.
    for (int i = 0; i < 32; ++i) tag.push_back(hex[rd() & 15]);
    eng::PlayerPrefs::SetString("DeviceTag", tag);
  }
  return tag;
}

// The text goes both to the pack table on this object, which GetShopProb reads, and to the bound
// receiver if there is one.
void PlayFabManager::getTitleShopProb(const std::string& data) {
  if (auto* packs = gameObject()->GetComponent<OpenRandomBox>()) packs->PaserJson(data);
  if (auto& f = ShopProbReceiver()) f(data);
}

const OpenRandomBox::RandomPackProb* PlayFabManager::GetShopProb(int key) const {
  auto* packs = gameObject()->GetComponent<OpenRandomBox>();
  return packs ? packs->GetPackProb(key) : nullptr;
}

// Every call adds a new component, so handlers added to one caller do not hear another's answer.
// Ask for a new one per request.
QK::PlayfabCloudScript* PlayFabManager::GetCloudScriptObject() {
  return gameObject()->AddComponent<QK::PlayfabCloudScript>();
}
