#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The game-services platform stand-in: a local identity for this installation (an id and a random
// secret, kept in the data folder readable only by the player), sign-in and sign-out, and
// achievements and leaderboard scores recorded in a local log. The id is the backend's custom id;
// the secret proves to the backend that a login with that id comes from this installation.
class GameServices {
 public:
  static GameServices& Get();

  // Asks to sign in. The answer comes on the main thread in a later frame, never inside the call.
  // There is no dialog to show locally, so silent and interactive sign-ins behave alike.
  void Authenticate(bool silent, std::function<void(bool success)> done);
  void SignOut();
  bool authenticated() const { return authenticated_; }
  // Empty until the identity has been read or made (at the first sign-in).
  const std::string& localUserId() const { return id_; }
  // Never logged or shown.
  const std::string& localUserSecret() const { return secret_; }

  void UnlockAchievement(const std::string& id);
  void ReportScore(const std::string& leaderboardId, long long score);
  void ShowAchievementsUI();
  void ShowLeaderboardUI();

  // What was sent, for tests and the log.
  struct Sent {
    std::string kind;  // "achievement" or "score"
    std::string id;
    long long value = 0;
  };
  const std::vector<Sent>& sent() const { return sent_; }
  int uiOpened() const { return uiOpened_; }

  // Tests: make the next sign-ins fail.
  void SetFailSignIn(bool fail) { failSignIn_ = fail; }
  // Forgets the signed-in state and the identity in memory (a new data folder, tests).
  void Reset();

  static constexpr const char* kIdentityFile = "gameservices-identity.json";
  static constexpr const char* kLogFile = "gameservices.jsonl";

 private:
  GameServices() = default;
  bool LoadOrCreateIdentity();
  void Record(const Sent& s);

  bool authenticated_ = false;
  bool failSignIn_ = false;
  std::string id_;
  std::string secret_;
  std::vector<Sent> sent_;
  int uiOpened_ = 0;
};

}  // namespace eng
