#pragma once
#include <optional>
#include <string>
#include <string_view>

// Stateless helpers shared across the game.
class Etc {
 public:
  // The envelope of the data tables: base64 of [int32 little-endian length n][gzip stream of the
  // n UTF-8 bytes]. Decompression gives nullopt (with a warning saying why) for a malformed
  // text: bad base64, a negative or oversized length, a broken gzip stream, or a stream that
  // does not inflate to exactly n bytes.
  static std::optional<std::string> DecompressString(std::string_view source);
  // The reverse envelope.
  static std::string CompressString(std::string_view source);
};
