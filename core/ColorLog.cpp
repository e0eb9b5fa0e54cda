/*
 * Sends debug text to the engine log or, in bounded pieces, to a callback. The long form first
 * turns line breaks into colour tags, then cuts the result, so inserted tags count towards the
 * chunk size, and wraps each piece last.
 */
#include "core/ColorLog.h"

#include <string>

#include "engine/core/Log.h"

void ColorLog::NetLog(std::string_view msg, NetType /*netType*/) {
  // Written as is: a message may hold braces that are not format places.
  eng::Log::Write(eng::LogLevel::Info, std::string(msg));
}

void ColorLog::UnityColorLog(std::string_view log, std::string_view tag, std::optional<std::string_view> colorValue,
                             const std::function<void(const std::string&)>& logCallback) {
  if (!logCallback) return;
  std::string text;
  if (colorValue) {
    const std::string lineBreak = "</color>\r\n<color=" + std::string(*colorValue) + ">";
    text.reserve(log.size());
    for (size_t i = 0; i < log.size(); ++i) {
      // Only the full pair is replaced; a lone "\r" or "\n" is copied unchanged.
      if (log[i] == '\r' && i + 1 < log.size() && log[i + 1] == '\n') {
        text += lineBreak;
        ++i;
      } else {
        text += log[i];
      }
    }
  } else {
    // Without a colour there is nothing to close at a line break.
    text = std::string(log);
  }

  auto emit = [&](std::string_view chunk, bool first) {
    std::string body = first ? std::string(chunk) : std::string(kContinued) + std::string(chunk);
    if (!tag.empty()) body = "[" + std::string(tag) + "] " + body;
    if (colorValue) body = "<color=" + std::string(*colorValue) + ">" + body + "</color>";
    logCallback(body);
  };

  // The loop below does not run for an empty text, so its one chunk is sent here.
  if (text.empty()) {
    emit({}, true);
    return;
  }
  size_t pos = 0;
  for (int n = 0; n < kMaxChunks && pos < text.size(); ++n) {
    size_t end = pos + kChunkSize;
    if (end >= text.size()) {
      end = text.size();
    } else {
      // The search starts at the chunk's last byte: from position 0 it begins at 10999, and a
      // comma at 11004 gives a chunk of 11005 bytes.
      size_t cut = text.find_first_of(",\"", end - 1);
      end = cut == std::string::npos ? text.size() : cut + 1;
    }
    emit(std::string_view(text).substr(pos, end - pos), n == 0);
    pos = end;
  }
  if (pos < text.size())
    eng::Log::Warning("ColorLog : {0} bytes past the last of {1} chunks were left out", text.size() - pos, kMaxChunks);
}
