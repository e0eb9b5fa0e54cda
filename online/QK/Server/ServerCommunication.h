#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "online/BackendClient.h"

namespace QK::Server {

// The data-array cloud-function caller: sends its texts as {"Data": [...]}, keeps the expected reply keys as
// texts and writes a network log line for each request, reply and failure. It has no in-flight guard:
// overlapping requests share the stored values.
class ServerCommunication : public eng::Component {
  ENG_COMPONENT(ServerCommunication)

 public:
  using Success = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  void Setting(const std::string& funtionName, const std::vector<std::string>& returnKeyList,
               std::optional<std::vector<std::string>> parameter);
  void RequestServerData(Success success, Failed failed);
  // The stored text of the key, or none.
  const std::string* GetObject(const std::string& key) const;
  // The stored text of the key read as a JSON object (null when it is none or not an object).
  nlohmann::json GetJsonObject(const std::string& key) const;
  static nlohmann::json GetPaserJsonObject(const std::string& text);

  std::string _funtionName;
  std::optional<std::vector<std::string>> _parameter;
  std::vector<std::string> _returnKeyList;

 private:
  void resultRecv(const FunctionCallResult& result, const Success& success, const Failed& failed);
  std::map<std::string, std::string> _returnData;
};

}  // namespace QK::Server
