#pragma once

// Joins the online services to the core both ways: the core's CoreOnlineLink entries (cloud functions,
// display name, server clock, player events, the ruby wallet, analytics, game-services state) go to
// PlayFabManager, CurrencyManager, FirebaseManager and the game services; OnlineCoreLink's go to PlayerInfo
// and GameManager. Call at start-up, after GameStartup::Init and OnlineOptions::Apply. Also makes the backend
// login holder, and closes the backend when the engine shuts down.
class OnlineServices {
 public:
  static void Bind();
};
