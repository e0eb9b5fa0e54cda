/*
 * Sends one cloud-function call and reports its outcome. The RequestCloudScript overloads pack
 * their texts into a JSON object for Start, which launches WaitAndSend; either backend callback
 * then ends in Finish. Handlers should be added to del_CloudScript before the outcome arrives,
 * since the component destroys itself afterwards.
 */
#include "online/QK/PlayfabCloudScript.h"

#include "engine/object/Object.h"
#include "online/PlayFabManager.h"

namespace QK {

void PlayfabCloudScript::RequestCloudScript(const std::string& FuncName, bool playStream) {
  // A call without texts passes no parameter at all, not an empty object.
  Start(FuncName, std::nullopt, playStream);
}

void PlayfabCloudScript::RequestCloudScript(const std::string& FuncName, const std::string& data1, bool playStream) {
  Start(FuncName, nlohmann::json{{"arg1", data1}}, playStream);
}

void PlayfabCloudScript::RequestCloudScript(const std::string& FuncName, const std::string& data1,
                                            const std::string& data2, bool playStream) {
  Start(FuncName, nlohmann::json{{"arg1", data1}, {"arg2", data2}}, playStream);
}

void PlayfabCloudScript::RequestCloudScript(const std::string& FuncName, const std::string& data1,
                                            const std::string& data2, const std::string& data3, bool playStream) {
  Start(FuncName, nlohmann::json{{"arg1", data1}, {"arg2", data2}, {"arg3", data3}}, playStream);
}

void PlayfabCloudScript::Start(std::string funcName, std::optional<nlohmann::json> parameter, bool playStream) {
  // The request queue's wait: nothing advances the counter, so this is 0 s and the call goes out next frame.
  int count = PlayFabManager::Instance ? PlayFabManager::Instance->iCloudScriptRequestCnt : 0;
  // The division is between integers, so waits grow in whole minutes per ten requests: a
  // difference of 9 gives 0 s, and 25 gives 2 * 60 = 120 s.
  float wait = static_cast<float>((count - Index) / 10 * 60);
  StartCoroutine(WaitAndSend(wait, std::move(funcName), std::move(parameter), playStream));
}

// The name and parameter are taken by value because the coroutine goes on after the caller's
// strings may be gone.
eng::Routine PlayfabCloudScript::WaitAndSend(float wait, std::string funcName, std::optional<nlohmann::json> parameter,
                                             bool playStream) {
  co_await eng::WaitForSeconds{wait};
  eng::Handle<PlayfabCloudScript> self(this);
  BackendClient::Get().CallFunction(
      funcName, parameter, playStream,
      [self](const FunctionCallResult& r) {
        // If the component was destroyed in the meantime, the outcome is dropped and no handler
        // hears of it.
        if (auto* me = self.get()) me->Finish(&r, nullptr);
      },
      [self](const BackendError& e) {
        if (auto* me = self.get()) me->Finish(nullptr, &e);
      });
}

void PlayfabCloudScript::Finish(const FunctionCallResult* result, const BackendError* error) {
  if (!del_CloudScript.empty()) {
    // Moved out and cleared before the call, so a handler that changes del_CloudScript does not
    // disturb the list being run.
    auto handlers = std::move(del_CloudScript);
    del_CloudScript.Clear();
    handlers.Invoke(result, error);
  }
  // Removes only this component; the object it sits on stays.
  eng::Destroy(this);
}

}  // namespace QK
