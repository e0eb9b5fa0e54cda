/*
 * Calls one configured cloud function and keeps the values of the expected keys from its reply.
 * After Setting, RequestServerData raises _isPushing, and both answer paths lower it before
 * running a callback, so a callback may send the next request at once. _isInitialize records that
 * a reply has arrived and decides whether ReflashServerData may repeat the call.
 */
#include "online/ServerCloudModule.h"

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "online/CloudReply.h"

void ServerCloudModule::Setting(const std::string& funtionName, const std::vector<std::string>& keyList,
                                std::optional<nlohmann::json> parameter) {
  _funtionName = funtionName;
  _resultKeyList = keyList;
  _parameter = std::move(parameter);
}

bool ServerCloudModule::RequestServerData(Success success, Failed failed) {
  if (_isPushing) {
    eng::Log::Warning("ServerCloudModule: {0} is still waiting for its answer; this request was not sent",
                      _funtionName);
    return false;
  }
  _isPushing = true;
  eng::Handle<ServerCloudModule> self(this);
  BackendClient::Get().CallFunction(
      _funtionName, _parameter, true,
      [self, success, failed](const FunctionCallResult& r) {
        if (auto* me = self.get()) me->resultRecev(r, success, failed);
      },
      [self, failed](const BackendError& e) {
        auto* me = self.get();
        if (!me) return;
        me->_isPushing = false;
        me->_isInitialize = false;
        if (failed) failed(e.Report());
      });
  return true;
}

void ServerCloudModule::resultRecev(const FunctionCallResult& result, const Success& success, const Failed& failed) {
  _isPushing = false;
  const nlohmann::json* fr = result.result.is_null() ? nullptr : &result.result;
  std::string why = CloudReply::Match(fr, _resultKeyList, _keyValues);
  // Set before the match is judged: a reply that lacks expected keys still counts as initialised,
  // while a failed call resets the flag.
  _isInitialize = true;
  if (!why.empty()) {
    if (failed) failed(why);
    return;
  }
  if (success) success();
}

void ServerCloudModule::ReflashServerData(Success success, Failed failed) {
  _isPushing = false;
  // Before the first reply, or after a failed call, nothing is sent and failed runs at once.
  if (_isInitialize) {
    RequestServerData(std::move(success), std::move(failed));
  } else if (failed) {
    failed("Failed -  ReflashServerData - Initialize");
  }
}

// The pointer leads into _keyValues, so copy the value if it must outlast the next reply.
const nlohmann::json* ServerCloudModule::GetObject(const std::string& key) const {
  auto it = _keyValues.find(key);
  return it == _keyValues.end() ? nullptr : &it->second;
}
