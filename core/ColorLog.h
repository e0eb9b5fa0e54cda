#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Debug lines of the network calls.
class ColorLog {
 public:
  enum class NetType { None = 0, Send_Add = 1, Send = 2, Recive = 3, Recive_Err = 4 };
  // One debug line with the message as given; the type only documents the call site.
  static void NetLog(std::string_view msg, NetType netType);

  // A long text as colour-tagged log lines of a bounded length. Each "\r\n" closes and reopens the
  // colour, so every line of the text keeps it. The text is cut into at most kMaxChunks chunks of
  // kChunkSize bytes, each extended through the next comma or double quote (so a chunk never ends
  // inside a UTF-8 sequence) or to the end of the text. Each chunk goes to `logCallback` as
  // "<color=C>[tag] chunk</color>": without "[tag] " when the tag is empty, without the colour tags
  // when there is no colour. Every chunk after the first begins with kContinued. An empty text gives
  // one empty chunk.
  static void UnityColorLog(std::string_view log, std::string_view tag, std::optional<std::string_view> colorValue,
                            const std::function<void(const std::string&)>& logCallback);

  static constexpr size_t kChunkSize = 11000;
  static constexpr int kMaxChunks = 100;
  static constexpr std::string_view kContinued = "<color=#ffffff>(===============>)</color> ";
};
