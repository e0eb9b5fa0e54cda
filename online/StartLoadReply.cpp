/*
 * Judges the answer to the start load call and applies what it carries: the server time goes to
 * PlayFabManager, and the server's progress record is loaded when its TotalMilliseconds is above
 * the local one. The checks run in order and the first that fails fixes the outcome. A time
 * already passed on stays applied even when loadData then proves missing.
 */
#include "online/StartLoadReply.h"

#include "engine/app/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "online/CloudReply.h"
#include "online/OnlineCoreLink.h"
#include "online/PlayFabManager.h"

StartLoadReply::Outcome StartLoadReply::Apply(const FunctionCallResult* result, const BackendError* error) {
  if (!result) {
    // A call cut off by quitting is no failure.
    if (error && eng::Engine::Get().quitRequested())
      eng::Log::Info("StartLoadData stopped: the game is closing");
    else if (error)
      eng::Log::Warning("StartLoadData failed: {0}", error->Report());
    return Outcome::CallFailed;
  }
  const nlohmann::json& reply = result->result;
  auto flag = CloudReply::ErrorFlag(reply);
  if (!flag) {
    eng::Log::Warning("StartLoadData: the answer has no readable \"error\"");
    return Outcome::Malformed;
  }
  // A set error flag is a readable answer, hence its own outcome; nothing of the reply has been
  // applied yet.
  if (*flag) return Outcome::ServerClosed;
  auto ts = reply.find("timeSecond");
  auto seconds = ts == reply.end() ? std::nullopt : CloudReply::Int(*ts);
  if (!seconds) {
    eng::Log::Warning("StartLoadData: the answer has no readable \"timeSecond\"");
    return Outcome::Malformed;
  }
  if (PlayFabManager::Instance) PlayFabManager::Instance->ResultServerTimeSuccess(*seconds);

  auto ld = reply.find("loadData");
  if (ld == reply.end() || !ld->is_string()) {
    eng::Log::Warning("StartLoadData: the answer has no \"loadData\" text");
    return Outcome::Malformed;
  }
  const std::string& text = ld->get_ref<const std::string&>();
  // An empty text holds no record to compare, so the load still succeeds and the local record is
  // left alone.
  if (text.empty()) return Outcome::Loaded;
  auto record = eng::ParseJsonOrDiscarded(text);
  auto tm = record.is_object() ? record.find("TotalMilliseconds") : record.end();
  if (!record.is_object() || tm == record.end() || !tm->is_number()) {
    // The local record stays; the server copy is not trusted when it cannot be read.
    eng::Log::Warning("StartLoadData: the server's progress record cannot be read; the local one stays");
    return Outcome::Loaded;
  }
  auto& link = OnlineCoreLink::Get();
  double local = link.totalMilliseconds ? link.totalMilliseconds() : 0;
  // Equal totals keep the local record: with 5000 here, a server value of 5000 changes nothing and
  // 5001 is loaded. Without a local counter the comparison is against 0.
  if (tm->get<double>() > local) {
    if (link.loadServerData)
      link.loadServerData(text);
    else
      eng::Log::Warning("StartLoadData: no profile to take the server's progress record");
  }
  return Outcome::Loaded;
}
