/*
 * Signs the player in against an identity kept on disk and records what the game reports. The
 * first sign-in that is not forced to fail reads the identity file or makes one, and later ones
 * reuse the copy in memory. Achievements and scores both pass through Record, which keeps them in
 * memory and appends them to the log whether or not anyone is signed in.
 */
#include "engine/platform/GameServices.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformLog.h"
#include "engine/prefs/DataDir.h"

namespace eng {

namespace {

// Two digits per byte plus room for the terminating zero that sodium writes, which is then
// dropped: 16 bytes need 33 characters and give a 32-character string.
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  sodium_memzero(raw.data(), raw.size());
  return hex;
}

bool IsHex(const std::string& s, size_t len) {
  if (s.size() != len) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

GameServices& GameServices::Get() {
  static GameServices g;
  return g;
}

// Both members are set together and only from a file that was read or stored in full, so a
// non-empty id_ means the secret is there too.
bool GameServices::LoadOrCreateIdentity() {
  if (!id_.empty()) return true;
  if (sodium_init() < 0) {
    Log::Error("Game services: the random source could not start");
    return false;
  }
  std::string path = DataDir::File(kIdentityFile);
  std::string text;
  if (AtomicFile::Read(path, text)) {
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so takes the keep-aside path below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.value("id", "").size() > 0 && IsHex(j.value("id", ""), 32) &&
        IsHex(j.value("secret", ""), 64)) {
      id_ = j["id"].get<std::string>();
      secret_ = j["secret"].get<std::string>();
      return true;
    }
    // A new identity is a new backend account, so the damaged file is kept for the player.
    std::string kept = AtomicFile::KeepAside(path);
    Log::Warning("Game services: the identity file cannot be read; kept as {0}, making a new identity", kept);
  }
  std::string id = RandomHex(16);
  std::string secret = RandomHex(32);
  nlohmann::json j = {{"id", id}, {"secret", secret}};
  // Stored before it is used: on failure id_ stays empty and the next sign-in tries again.
  if (!AtomicFile::Write(path, j.dump(), /*privateFile=*/true)) {
    Log::Error("Game services: the identity could not be stored");
    return false;
  }
  id_ = std::move(id);
  secret_ = std::move(secret);
  Log::Info("Game services: a new local identity was made");
  return true;
}

void GameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  // A forced failure stops before the identity is touched, so no file is read or made.
  bool ok = !failSignIn_ && LoadOrCreateIdentity();
  if (ok) authenticated_ = true;
  Log::Info("Game services: {0} sign-in {1}", silent ? "silent" : "interactive", ok ? "succeeded" : "failed");
  if (done) MainThread::Post([done = std::move(done), ok] { done(ok); });
}

void GameServices::SignOut() {
  authenticated_ = false;
  Log::Info("Game services: signed out");
}

void GameServices::Record(const Sent& s) {
  sent_.push_back(s);
  nlohmann::json line = {{"time", platform::UtcNowText()}, {"kind", s.kind}, {"id", s.id}};
  if (s.kind == "score") line["value"] = s.value;
  platform::AppendLine(DataDir::File(kLogFile), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GameServices::UnlockAchievement(const std::string& id) { Record(Sent{"achievement", id, 0}); }

void GameServices::ReportScore(const std::string& leaderboardId, long long score) {
  Record(Sent{"score", leaderboardId, score});
}

void GameServices::ShowAchievementsUI() {
  ++uiOpened_;
  Log::Info("Game services: the achievements screen has no local form");
}

void GameServices::ShowLeaderboardUI() {
  ++uiOpened_;
  Log::Info("Game services: the leaderboards screen has no local form");
}

void GameServices::Reset() {
  authenticated_ = false;
  failSignIn_ = false;
  // Overwritten before clear(), which alone would leave the bytes in memory.
  if (!secret_.empty()) sodium_memzero(secret_.data(), secret_.size());
  id_.clear();
  secret_.clear();
  sent_.clear();
  uiOpened_ = 0;
}

}  // namespace eng
