/*
 * Runs one named cloud function with a list of texts and keeps the reply values as texts for later
 * lookup. Setting comes first, then RequestServerData; the reply passes through resultRecv, which
 * fills _returnData before it runs either callback, so the getters can be read from inside the
 * success callback or later. The texts stay until the next reply replaces them.
 */
#include "online/QK/Server/ServerCommunication.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "online/CloudReply.h"

namespace QK::Server {

namespace {
// One debug line per request, reply and failure.
void NetLog(const std::string& text) { eng::Log::Info("{0}", text); }
}  // namespace

void ServerCommunication::Setting(const std::string& funtionName, const std::vector<std::string>& returnKeyList,
                                  std::optional<std::vector<std::string>> parameter) {
  _funtionName = funtionName;
  _returnKeyList = returnKeyList;
  _parameter = std::move(parameter);
}

void ServerCommunication::RequestServerData(Success success, Failed failed) {
  NetLog(_funtionName);
  std::optional<nlohmann::json> param;
  // A list with no entries is still sent as {"Data": []}, while no list at all leaves param empty.
  if (_parameter) param = nlohmann::json{{"Data", *_parameter}};
  // The reply may arrive after this component is destroyed; the handle then gives null and neither
  // callback runs.
  eng::Handle<ServerCommunication> self(this);
  BackendClient::Get().CallFunction(
      _funtionName, param, true,
      [self, success, failed](const FunctionCallResult& r) {
        auto* me = self.get();
        if (!me) return;
        NetLog(CloudReply::Text(r.result));
        me->resultRecv(r, success, failed);
      },
      [self, failed](const BackendError& e) {
        std::string report = e.Report();
        NetLog(report);
        if (self && failed) failed(report);
      });
}

void ServerCommunication::resultRecv(const FunctionCallResult& result, const Success& success, const Failed& failed) {
  std::map<std::string, nlohmann::json> values;
  const nlohmann::json* fr = result.result.is_null() ? nullptr : &result.result;
  std::string why = CloudReply::Match(fr, _returnKeyList, values);
  // Cleared before the match is judged, so a reply that fails it leaves no text of an earlier one
  // behind.
  _returnData.clear();
  for (auto& [k, v] : values) _returnData[k] = CloudReply::Text(v);
  if (!why.empty()) {
    if (failed) failed(why);
    return;
  }
  if (success) success();
}

const std::string* ServerCommunication::GetObject(const std::string& key) const {
  auto it = _returnData.find(key);
  return it == _returnData.end() ? nullptr : &it->second;
}

nlohmann::json ServerCommunication::GetJsonObject(const std::string& key) const {
  const std::string* text = GetObject(key);
  return text ? GetPaserJsonObject(*text) : nlohmann::json();
}

// Unparsable text and valid JSON of another type, such as [1], both come back as null, so callers
// need one check.
nlohmann::json ServerCommunication::GetPaserJsonObject(const std::string& text) {
  auto j = eng::ParseJsonOrDiscarded(text);
  return j.is_object() ? j : nlohmann::json();
}

}  // namespace QK::Server
