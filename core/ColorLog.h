#pragma once
#include <string_view>

// Debug lines of the network calls.
class ColorLog {
 public:
  enum class NetType { None = 0, Send_Add = 1, Send = 2, Recive = 3, Recive_Err = 4 };
  // One debug line with the message as given; the type only documents the call site.
  static void NetLog(std::string_view msg, NetType netType);
};
