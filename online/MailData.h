#pragma once
#include <string>

// One mail of the player's mailbox.
struct MailData {
  int Id = 0;            // the server's id; sent back to delete the mail
  int MessageIndex = 0;  // number of the mail's text
  int RankIndex = 0;     // the place shown by the rank-reward texts
  std::string ItemCode;  // kept, shown nowhere
  int ItemValue = 0;     // rubies the mail gives
  int ExpiredTime = 0;   // server Unix seconds at which it expires
};
