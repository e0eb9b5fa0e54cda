/*
 * Declares the shared game-services manager together with the leaderboard and achievement ids that
 * callers pass to it. Callers fetch it through Instance, subscribe to del_SignIn before SignIn so
 * that the result is not missed, and hand an id to reportLeaderboard or unlockAchievement. The ids
 * are changeable static strings with one copy for the whole program, so a new value affects every
 * later use.
 */
#pragma once
#include <string>

#include "engine/object/Component.h"
#include "online/Delegate.h"

// The game-services facade: sign-in and sign-out of the platform account whose id is also the backend
// login's custom id, achievements unlocked once per device, leaderboard scores, and the platform's screens.
class SocialManager : public eng::Component {
  ENG_COMPONENT(SocialManager)

 public:
  using Del_SignIn = std::function<void(bool isSignin)>;

  // Game-services ids (settings of the game-services account; these are the local stand-in's).
  static inline std::string LEADER_STAGE = "LEADER_STAGE";
  static inline std::string LEADER_STAR = "LEADER_STAR";
  static inline std::string LEADER_BATTLE = "LEADER_BATTLE";
  static inline std::string LEADER_INFINITE = "LEADER_INFINITE";
  static inline std::string LEADER_TIER = "LEADER_TIER";
  // Achievement ids also serve as PlayerPrefs keys that mark an unlock as sent. Changing a text
  // makes a device treat that achievement as not yet sent.
  static inline std::string ACH_CLEAR_1_STAGE = "ACH_CLEAR_1_STAGE";
  static inline std::string ACH_CLEAR_10_STAGE = "ACH_CLEAR_10_STAGE";
  static inline std::string ACH_CLEAR_50_STAGE = "ACH_CLEAR_50_STAGE";
  static inline std::string ACH_CLEAR_100_STAGE = "ACH_CLEAR_100_STAGE";
  static inline std::string ACH_CLEAR_300_STAGE = "ACH_CLEAR_300_STAGE";
  static inline std::string ACH_CLEAR_500_STAGE = "ACH_CLEAR_500_STAGE";
  static inline std::string ACH_GET_3_STAR = "ACH_GET_3_STAR";
  static inline std::string ACH_GET_50_STAR = "ACH_GET_50_STAR";
  static inline std::string ACH_GET_100_STAR = "ACH_GET_100_STAR";
  static inline std::string ACH_GET_300_STAR = "ACH_GET_300_STAR";
  static inline std::string ACH_GET_500_STAR = "ACH_GET_500_STAR";
  static inline std::string ACH_GET_800_STAR = "ACH_GET_800_STAR";
  static inline std::string ACH_GET_1000_STAR = "ACH_GET_1000_STAR";
  static inline std::string ACH_GET_1200_STAR = "ACH_GET_1200_STAR";
  static inline std::string ACH_GET_1500_STAR = "ACH_GET_1500_STAR";
  static inline std::string ACH_BATTLE_3 = "ACH_BATTLE_3";
  static inline std::string ACH_BATTLE_10 = "ACH_BATTLE_10";
  static inline std::string ACH_BATTLE_30 = "ACH_BATTLE_30";
  static inline std::string ACH_BATTLE_50 = "ACH_BATTLE_50";
  static inline std::string ACH_BATTLE_100 = "ACH_BATTLE_100";
  static inline std::string ACH_BATTLE_500 = "ACH_BATTLE_500";
  static inline std::string ACH_BATTLE_1000 = "ACH_BATTLE_1000";

  // Fetch the pointer afresh instead of keeping it: after the manager is destroyed, the next call
  // finds or creates another.
  static SocialManager* Instance();
  static void init();

  // Invoked with the result of a SignIn if the manager still exists by then; SignOut itself does
  // not invoke it.
  Delegate<bool> del_SignIn;

  void Awake() override;
  void OnDestroy() override;

  // Starts nothing: it asks the service whether the player is signed in now. SignIn is the call
  // that begins authentication.
  bool Authenticate() const;
  void SignIn(bool silent);
  void SignOut();
  void unlockAchievement(const std::string& achiId);
  void reportLeaderboard(const std::string& leaderId, int data);
  void showAchievementsUI();
  void showLeaderboards();
  void log(const std::string&) {}
  void logError(const std::string&) {}

 private:
  // A plain pointer that owns nothing; the registered manager must clear it in OnDestroy, or it
  // would dangle.
  static SocialManager* _instance;
};
