#pragma once

// Joins the online services to the core both ways: the core's CoreOnlineLink entries (cloud functions,
// display name, server clock, player events, the ruby wallet, analytics, game-services state) go to
// PlayFabManager, CurrencyManager, FirebaseManager and the game services; OnlineCoreLink's go to PlayerInfo
// and GameManager. Call once at start-up, after GameStartup::Init. Also makes the backend login holder.
class OnlineServices {
 public:
  static void Bind();
};
