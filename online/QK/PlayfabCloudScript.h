#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "online/BackendClient.h"
#include "online/Delegate.h"

namespace QK {

// The one-shot cloud-function caller: made for one call on the backend manager's object
// (PlayFabManager::GetCloudScriptObject), it sends up to three texts as "arg1" to "arg3", hands the outcome
// once to its handlers and then destroys itself.
class PlayfabCloudScript : public eng::Component {
  ENG_COMPONENT(PlayfabCloudScript)

 public:
  // Exactly one of the two is present: the call's record, or the backend error.
  using Del_CloudScript = std::function<void(const FunctionCallResult* result, const BackendError* error)>;

  Delegate<const FunctionCallResult*, const BackendError*> del_CloudScript;
  int Index = 0;

  void RequestCloudScript(const std::string& FuncName, bool playStream);
  void RequestCloudScript(const std::string& FuncName, const std::string& data1, bool playStream);
  void RequestCloudScript(const std::string& FuncName, const std::string& data1, const std::string& data2,
                          bool playStream);
  void RequestCloudScript(const std::string& FuncName, const std::string& data1, const std::string& data2,
                          const std::string& data3, bool playStream);

 private:
  void Start(std::string funcName, std::optional<nlohmann::json> parameter, bool playStream);
  eng::Routine WaitAndSend(float wait, std::string funcName, std::optional<nlohmann::json> parameter, bool playStream);
  void Finish(const FunctionCallResult* result, const BackendError* error);
};

}  // namespace QK
