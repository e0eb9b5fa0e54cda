#pragma once
#include <string>

// What the message switch hands to the game-services platform: its own achievement and leaderboard
// screens. The three managers differ only in which codes they know.
class PlatformManager {
 public:
  virtual ~PlatformManager() = default;
  virtual void send(int type) = 0;
  virtual void send(int type, const std::string& data) = 0;
  virtual void send(int type, int value) { (void)type, (void)value; }
  virtual void send(int type, const std::string& data, int value) { (void)type, (void)data, (void)value; }
};
