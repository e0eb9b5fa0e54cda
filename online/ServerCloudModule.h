#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "online/BackendClient.h"

// The reusable cloud-function module: its owner keeps it for one function, sends a parameter object
// unchanged, and reads the values of the keys it expects from each reply. One request at a time: a second
// request while one is in flight is refused (logged, no callback); owners that must not lose a call queue
// their own (the ruby wallet does).
class ServerCloudModule : public eng::Component {
  ENG_COMPONENT(ServerCloudModule)

 public:
  using Success = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  void Setting(const std::string& funtionName, const std::vector<std::string>& keyList,
               std::optional<nlohmann::json> parameter);
  void SetParameter(std::optional<nlohmann::json> parameter) { _parameter = std::move(parameter); }
  // Returns false when the request was refused because one is in flight.
  bool RequestServerData(Success success, Failed failed);
  void ReflashServerData(Success success, Failed failed);
  // The stored value of the key from the last reply, or none.
  const nlohmann::json* GetObject(const std::string& key) const;
  bool IsInitialize() const { return _isInitialize; }
  bool isPushing() const { return _isPushing; }

  virtual void OnSuccess() {}
  virtual void OnFailed(const std::string&) {}

 private:
  void resultRecev(const FunctionCallResult& result, const Success& success, const Failed& failed);

  bool _isPushing = false;
  std::string _funtionName;
  std::optional<nlohmann::json> _parameter;
  std::vector<std::string> _resultKeyList;
  std::map<std::string, nlohmann::json> _keyValues;
  bool _isInitialize = false;
};
