/*
 * Asks the backend whether play may go on, first with a connect check and then with a repeated
 * ping, and turns the flags of the replies into an out mode. ConnetPingChecker leads through its
 * result to startPingThreed, whose loop calls sendPing; OutGame is where a refusal ends the loop.
 * _isReady lets the loop start, _isThreedPlaying keeps it going, and generation_ ties replies and
 * waits to the run that began them. After Stop, a connect check has to succeed again before pings
 * can start.
 */
#include "online/PlayfabModule_PingChecker.h"

#include <cctype>

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "online/CloudReply.h"
#include "online/PlayFabManager.h"

namespace {

eng::Handle<PlayfabModule_PingChecker>& TheInstance() {
  static eng::Handle<PlayfabModule_PingChecker> h;
  return h;
}

// The reply's flag; a reply without it cannot be evaluated and counts as the harmless answer.
bool Flag(const nlohmann::json& r, const char* key, bool absent = false) {
  auto it = r.find(key);
  if (it == r.end()) return absent;
  if (it->is_boolean()) return it->get<bool>();
  auto v = CloudReply::Int(*it);
  // Numbers count as true when not 0, and text is tried as a number before it is compared, so
  // "True" and "TRUE" match after lowering.
  if (v) return *v != 0;
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s == "true";
  }
  // The absent default covers only a missing key. A value that is present but unreadable gives
  // false, which for isServerOpen means closed.
  return false;
}

std::vector<std::string> CheckArgs() {
  auto* pm = PlayFabManager::GetOrCreate();
  return {pm->GetDeviceTag(), "AOS", TD_VERSION};
}

}  // namespace

PlayfabModule_PingChecker* PlayfabModule_PingChecker::Instance() { return TheInstance().get(); }

PlayfabModule_PingChecker* PlayfabModule_PingChecker::GetOrCreate() {
  if (auto* w = Instance()) return w;
  auto* go = eng::GameObject::Create("PlayfabModule_PingChecker");
  eng::DontDestroyOnLoad(go);
  return go->AddComponent<PlayfabModule_PingChecker>();
}

const char* PlayfabModule_PingChecker::ModeName(int m) {
  // The ERROR_ constants index this table and the one in PopupText, so the order of both must
  // follow them: ERROR_SERVER_CLOSE is 4 and picks the fifth name and text 23.
  static const char* kNames[] = {"ERROR_CONNET_SLOW", "ERROR_OVERLAB",      "ERROR_INTERNET",
                                 "ERROR_BAN_USER",    "ERROR_SERVER_CLOSE", "ERROR_VERSION"};
  return m >= 0 && m < 6 ? kNames[m] : "UNKNOWN";
}

int PlayfabModule_PingChecker::PopupText(int m) {
  static const int kTexts[] = {79, 19, 79, 13, 23, 39};
  return m >= 0 && m < 6 ? kTexts[m] : 0;
}

void PlayfabModule_PingChecker::Awake() {
  if (Instance() && Instance() != this) {
    // A second watchdog removes its whole object, and the first one stays registered.
    eng::Destroy(gameObject());
    return;
  }
  TheInstance() = this;
}

void PlayfabModule_PingChecker::OnDestroy() {
  // The check keeps a duplicate, destroyed by Awake, from unregistering the real instance.
  if (Instance() == this) TheInstance() = nullptr;
}

void PlayfabModule_PingChecker::Init() {
  // Unlike Stop, this leaves generation_ alone, so replies still under way are accepted.
  _isThreedPlaying = false;
  _isReady = false;
}

void PlayfabModule_PingChecker::ConnetPingChecker() {
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call) return;
  eng::Handle<PlayfabModule_PingChecker> self(this);
  int gen = generation_;
  // The handle covers a component destroyed before the reply, and the generation covers a Stop in
  // between; in both cases the reply is dropped.
  call("ConnectChecker", CheckArgs(), true, [self, gen](const nlohmann::json* r, const std::string* e) {
    if (auto* me = self.get(); me && me->generation_ == gen) me->Result_ConnetPingChecker(r, e);
  });
}

void PlayfabModule_PingChecker::Result_ConnetPingChecker(const nlohmann::json* result, const std::string* error) {
  if (!result) {
    eng::Log::Warning("Result_ConnetPingChecker : {0}", error ? *error : std::string());
    return;
  }
  if (!CloudReply::Succeeded(*result)) return;
  // Done before the refusals below, so the daily data is reset even when the player is then turned
  // away.
  if (Flag(*result, "isNewDay")) PlayerInfo::Instance()->ClearDaily();
  // This case bypasses OutGame: listeners hear of it, but PlayfabOutType stays unchanged and no
  // popup opens. _isReady is raised now because startPingThreed would otherwise refuse after the
  // wait.
  if (Flag(*result, "isOverLab")) {
    del_PingStart.Invoke(ERROR_OVERLAB);
    _isReady = true;
    StartCoroutine(RetryAfterOverlap(generation_));
    return;
  }
  if (!Flag(*result, "isServerOpen", true)) {
    OutGame(ERROR_SERVER_CLOSE);
    return;
  }
  if (Flag(*result, "isVersionOut")) {
    OutGame(ERROR_VERSION);
    return;
  }
  _isReady = true;
  startPingThreed();
}

eng::Routine PlayfabModule_PingChecker::RetryAfterOverlap(int generation) {
  co_await eng::WaitForSeconds{OVERLAB_RETRY};
  if (generation == generation_) startPingThreed();
}

void PlayfabModule_PingChecker::startPingThreed() {
  // A call during a running loop does nothing, so two loops are not started side by side.
  if (!_isReady || _isThreedPlaying) return;
  _isThreedPlaying = true;
  loop_ = StartCoroutine(PingLoop(generation_));
  del_PingStart.Invoke(-1);
}

eng::Routine PlayfabModule_PingChecker::PingLoop(int generation) {
  // Waiting first puts the first ping 15 s after the start, not right after the connect check.
  co_await eng::WaitForSecondsRealtime{SEND_PING_DELAY};
  while (_isThreedPlaying && generation == generation_) {
    if (!eng::Reachability::IsReachable())
      OutGame(ERROR_INTERNET);
    else
      sendPing();
    // OutGame, or a listener it calls, may have ended the run just now; testing here leaves at
    // once instead of after another 15 s.
    if (!_isThreedPlaying || generation != generation_) break;
    co_await eng::WaitForSecondsRealtime{SEND_PING_DELAY};
  }
}

void PlayfabModule_PingChecker::sendPing() {
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call) return;
  ++pings_;
  eng::Handle<PlayfabModule_PingChecker> self(this);
  int gen = generation_;
  call("CheckPing", CheckArgs(), true, [self, gen](const nlohmann::json* r, const std::string* e) {
    if (auto* me = self.get(); me && me->generation_ == gen) me->Result_Ping(r, e);
  });
}

void PlayfabModule_PingChecker::Result_Ping(const nlohmann::json* result, const std::string* error) {
  if (!result) {
    eng::Log::Warning("Result_Ping : {0}", error ? *error : std::string());
    return;
  }
  if (!CloudReply::Succeeded(*result)) return;
  if (Flag(*result, "isNewMail")) {
    if (auto& call = CoreOnlineLink::Get().callCloudFunction)
      call(PlayFabManager::FUNC_GET_MAILLIST, {}, true, [](const nlohmann::json* r, const std::string*) {
        if (r && CloudReply::Succeeded(*r) && PlayFabManager::Instance) PlayFabManager::Instance->Progress.SetMail(*r);
      });
  }
  if (Flag(*result, "isNewDay")) PlayerInfo::Instance()->ClearDaily();
  // Only the first matching reason is reported: a reply with both outDevice and isBan set ends as
  // ERROR_OVERLAB.
  if (Flag(*result, "outDevice"))
    OutGame(ERROR_OVERLAB);
  else if (!Flag(*result, "isServerOpen", true))
    OutGame(ERROR_SERVER_CLOSE);
  else if (Flag(*result, "isVersionOut"))
    OutGame(ERROR_VERSION);
  else if (Flag(*result, "isBan"))
    OutGame(ERROR_BAN_USER);
}

void PlayfabModule_PingChecker::OutGame(int outMode) {
  _isThreedPlaying = false;
  // Stored before anyone is told, because PlayfabOutPopup reads the mode from here when it is
  // enabled.
  GameManager::Instance()->PlayfabOutType = outMode;
  if (!del_PingStart.empty()) {
    del_PingStart.Invoke(outMode);
    return;
  }
  eng::Log::Info("{0}", ModeName(outMode));
  UIManager::Instance()->showPopup("PlayfabOutPopup", 0, false);
}

void PlayfabModule_PingChecker::Stop() {
  // Stopping the coroutine does not recall a request already sent; the new number makes its reply
  // count for nothing.
  ++generation_;
  if (loop_) StopCoroutine(loop_);
  loop_ = {};
  _isThreedPlaying = false;
  _isReady = false;
}
