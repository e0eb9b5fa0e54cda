/*
 * Fills the two tables of functions through which the core and the online services call each
 * other. The entries look up their target when they are called, not when they are bound, so a
 * manager may be made, replaced or destroyed afterwards without binding again. When a target is
 * absent, an entry gives a neutral value, does nothing or logs a warning, and the cloud-function
 * entry makes the manager it needs.
 */
#include "online/OnlineServices.h"

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "online/BackendTransport.h"
#include "online/CloudReply.h"
#include "online/CurrencyManager.h"
#include "online/FirebaseManager.h"
#include "online/OnlineCoreLink.h"
#include "online/PlayFabManager.h"
#include "online/QK/PlayfabCloudScript.h"

void OnlineServices::Bind() {
  PlayFabManager::GetOrCreate();
  // The backend's worker threads end while the engine still runs, so their last answers are delivered.
  static bool hooked = false;
  // Bind may run again and simply overwrites the entries, but the shutdown hook must be added once
  // per engine run. The hook clears the flag, so a Bind after a shutdown adds it anew.
  if (!hooked) {
    hooked = true;
    eng::Engine::Get().AddShutdownHook([] {
      BackendTransport::Reset();
      hooked = false;
    });
  }

  auto& core = CoreOnlineLink::Get();
  core.callCloudFunction = [](const std::string& funcName, const std::vector<std::string>& args, bool playStream,
                              CoreOnlineLink::CloudDone done) {
    auto* manager = PlayFabManager::GetOrCreate();
    // A new caller component is made for this call, so the handler added below hears only this
    // request. It is added before the request goes out, so no answer can come ahead of it.
    auto* caller = manager->GetCloudScriptObject();
    if (done) {
      caller->del_CloudScript.Add([done](const FunctionCallResult* r, const BackendError* e) {
        if (r) {
          done(&r->result, nullptr);
        } else {
          // The report is a local string, so done gets a pointer that is good only during the
          // call; a receiver that needs the text later must copy it.
          std::string report = e ? e->Report() : "no answer";
          done(nullptr, &report);
        }
      });
    }
    // With four or more arguments the switch takes the default branch and sends args[0] to
    // args[2]; the rest are dropped.
    if (args.size() > 3) eng::Log::Warning("{0}: only three arguments are sent", funcName);
    switch (args.size()) {
      case 0:
        caller->RequestCloudScript(funcName, playStream);
        break;
      case 1:
        caller->RequestCloudScript(funcName, args[0], playStream);
        break;
      case 2:
        caller->RequestCloudScript(funcName, args[0], args[1], playStream);
        break;
      default:
        caller->RequestCloudScript(funcName, args[0], args[1], args[2], playStream);
        break;
    }
  };
  // An empty string stands both for no manager and for an account without a display name.
  core.displayName = [] {
    auto* m = PlayFabManager::Instance;
    return m && m->Progress.DisplayName ? *m->Progress.DisplayName : std::string();
  };
  core.unixTimeStamp = [] { return PlayFabManager::Instance ? PlayFabManager::Instance->UnixTimeStamp() : 0; };
  // A body that is not a JSON object is replaced by an empty set of values, and the event is still
  // passed on under its name.
  core.writeEvent = [](const std::string& eventName, const nlohmann::json& body) {
    if (!PlayFabManager::Instance) return;
    std::map<std::string, nlohmann::json> values;
    if (body.is_object())
      for (auto& [k, v] : body.items()) values[k] = v;
    PlayFabManager::Instance->WriteEvent(eventName, values);
  };
  // A missing wallet reads as 0 rubies, the same as an empty one.
  core.getRuby = [] {
    auto* w = CurrencyManager::Instance();
    return w ? w->GetRuby() : 0;
  };
  core.useRuby = [](const std::string& name, int value, std::function<void()> success,
                    std::function<void(const std::string&)> failed) {
    if (auto* w = CurrencyManager::Instance()) {
      w->UseRuby(name, value, std::move(success), std::move(failed));
    } else {
      eng::Log::Warning("No ruby wallet: the spend of {0} for {1} fails", value, name);
      // The caller must hear of the failure, or a purchase waiting on either callback would never
      // end. Here failed runs at once, inside the useRuby call.
      if (failed) failed("error");
    }
  };
  core.addRuby = [](const std::string& name, int value) {
    if (auto* w = CurrencyManager::Instance())
      w->AddRuby(name, value);
    else
      eng::Log::Warning("No ruby wallet: the credit of {0} for {1} is not sent", value, name);
  };
  core.getUserInventory = [] {
    if (auto* w = CurrencyManager::Instance()) w->GetUserInventory();
  };
  // With an empty parameter the event goes out by name alone and value is ignored.
  core.logEvent = [](const std::string& name, const std::string& parameter, const std::string& value) {
    auto* f = FirebaseManager::Instance();
    if (!f) return;
    if (parameter.empty())
      f->LogEvent(name);
    else
      f->LogEvent(name, parameter, value);
  };
  core.authenticated = [] { return eng::GameServices::Get().authenticated(); };

  auto& link = OnlineCoreLink::Get();
  // Score and meta text are set together so that they describe the same run; a leaderboard name
  // other than these three changes nothing.
  link.setMyScore = [](const std::string& leaderId, int score, const std::string& meta) {
    auto* p = PlayerInfo::Instance();
    if (!p) return;
    if (leaderId == "TotalRank") {
      p->set_HighScoreTotal(score);
      p->set_MetaScoreTotal(meta);
    } else if (leaderId == "PvpRank") {
      p->set_HighScorePvp(score);
      p->set_MetaScorePvp(meta);
    } else if (leaderId == "InfinityRank") {
      p->set_HighScoreInfinity(score);
      p->set_MetaScoreInfinity(meta);
    }
  };
  // The argument order is the reverse of core.addRuby above, and this one credits through
  // PlayerInfo, while that one goes straight to CurrencyManager.
  link.addRuby = [](int value, const std::string& path) {
    if (auto* p = PlayerInfo::Instance()) p->AddRuby(value, path);
  };
  link.setIsNewMail = [](bool isNew) {
    if (auto* g = GameManager::Instance()) g->IsNewMail = isNew;
  };
  link.language = [] {
    auto* g = GameManager::Instance();
    return g ? g->myLanguage() : std::string("en");
  };
  link.totalMilliseconds = [] {
    auto* p = PlayerInfo::Instance();
    return p ? p->TotalMilliseconds() : 0.0;
  };
  link.loadServerData = [](const std::string& json) {
    if (auto* p = PlayerInfo::Instance()) p->LoadServerData(json);
  };
  link.clearDaily = [] {
    if (auto* p = PlayerInfo::Instance()) p->ClearDaily();
  };
}
