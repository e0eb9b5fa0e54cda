#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What the profile and the cross-scene state use of the online services (backend login holder, cloud
// functions, ruby wallet, analytics, game services) and of the shop (box prices, platform support tools),
// as plain functions. The core library cannot link those libraries (they are built on top of it), so the
// game's start-up binds these entries to PlayFabManager, CurrencyManager, FirebaseManager, BoxSystem and
// VZ::SupportTools; tests bind fakes. An unbound entry gives a safe default (nothing sent, 0, the empty
// text); the callers log a warning where that loses something (an upload, a spend, a credit, a price).
//
// Every callback must run on the main thread, in a later frame than the call that asked for it.
struct CoreOnlineLink {
  // The outcome of a cloud function: exactly one of the two is non-null.
  using CloudDone = std::function<void(const nlohmann::json* result, const std::string* error)>;

  // Runs a cloud function with up to three text arguments ("arg1".."arg3"); `playStream` asks for a
  // player event. QK::PlayfabCloudScript via PlayFabManager::GetCloudScriptObject.
  std::function<void(const std::string& funcName, const std::vector<std::string>& args, bool playStream,
                     CloudDone done)>
      callCloudFunction;
  // PlayFabManager.Progress.DisplayName.
  std::function<std::string()> displayName;
  // PlayFabManager.UnixTimeStamp: the server clock in Unix seconds.
  std::function<int()> unixTimeStamp;
  // PlayFabManager.WriteEvent.
  std::function<void(const std::string& eventName, const nlohmann::json& body)> writeEvent;

  // CurrencyManager.GetRuby, UseRuby, AddRuby, GetUserInventory.
  std::function<int()> getRuby;
  std::function<void(const std::string& name, int value, std::function<void()> success,
                     std::function<void(const std::string&)> failed)>
      useRuby;
  std::function<void(const std::string& name, int value)> addRuby;
  std::function<void()> getUserInventory;

  // FirebaseManager.Instance.LogEvent(name, parameter, value); nothing when there is no analytics facade.
  std::function<void(const std::string& name, const std::string& parameter, const std::string& value)> logEvent;
  // Whether the platform's game-services user is signed in.
  std::function<bool()> authenticated;

  // BoxSystem.GetTypeTurretPrice: the coins one surplus copy of a turret of that grade is worth.
  std::function<int(int grade)> turretPrice;
  // VZ::SupportTools.getLanguageCode and getNationalCode.
  std::function<std::string()> languageCode;
  std::function<std::string()> nationalCode;

  static CoreOnlineLink& Get();
  // Unbinds everything (tests).
  static void Reset();
};
