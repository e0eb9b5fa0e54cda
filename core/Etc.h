#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {
class GameObject;
}

// Stateless helpers shared across the game.
class Etc {
 public:
  // The envelope of the data tables: base64 of [int32 little-endian length n][gzip stream of the
  // n UTF-8 bytes]. Decompression gives nullopt (with a warning saying why) for a malformed
  // text: bad base64, a negative or oversized length, a broken gzip stream, or a stream that
  // does not inflate to exactly n bytes.
  static std::optional<std::string> DecompressString(std::string_view source);
  // The same, with room for `spare` more bytes behind the text (a parser that reads ahead).
  static std::optional<std::string> DecompressString(std::string_view source, size_t spare);
  // The reverse envelope.
  static std::string CompressString(std::string_view source);

  using TextTable = std::map<std::string, std::map<std::string, std::string>>;

  // Swaps length - iBegin random pairs, both indices drawn from [iBegin, length) by the shared
  // random source; the elements before iBegin never move.
  template <class T>
  static void ShuffleArray(std::span<T> array, int iBegin) {
    const int length = static_cast<int>(array.size());
    if (iBegin < 0) iBegin = 0;
    for (int i = iBegin; i < length; ++i) {
      int a = eng::Random::Range(iBegin, length);
      int b = eng::Random::Range(iBegin, length);
      std::swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
    }
  }
  template <class T>
  static void ShuffleArray(std::vector<T>& array, int iBegin) {
    ShuffleArray(std::span<T>(array), iBegin);
  }

  // A weighted pick: value i owns [sum of the weights before it, that sum + its weight); a draw
  // in [0, total] picks the first range holding it, else value[0]. One value is returned as is;
  // lengths that differ give -1 (and so does an empty list).
  static int CalculatorProbability(std::span<const int> value, std::span<const float> percents);

  // CSV to maps: the first line names the columns; each further line goes under its first cell,
  // its other cells under their column names (quotes removed, "\n" made a line break). A line
  // shorter than the header gives an empty map. A repeated first cell keeps the first line.
  static TextTable PaserCsvToDictionary(std::string_view csv, bool isDebug = false);
  // A JSON array to maps: each element under the text of its keys[0] value, with the text of
  // its other keys it has. A text that is not a JSON array gives an empty table and a warning.
  static TextTable PaserJsonToDictionary(const std::vector<std::string>& keys, std::string_view json);
  static bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key);

  // A float written with a decimal point whatever the locale. Throws std::invalid_argument on
  // a text that is not a number; TryFloatPaser is the form for outside input.
  static float floatPaser(std::string_view data);
  static std::optional<float> TryFloatPaser(std::string_view data);

  // UTF-8 both ways; bytes that are not valid UTF-8 read as U+FFFD.
  static std::vector<uint8_t> ConverterStringToBytes(std::string_view str);
  static std::string ConverterBytesToString(std::span<const uint8_t> bytes);

  // (0, 0, z): the turn about the view axis that points an object's up direction at the target.
  static eng::Vector3 GetTargetEulerAngles(eng::Vector3 position, eng::Vector3 targetPos);
  static eng::Vector2 ConverterPointWorldToUi(eng::Vector2 screenSize, eng::Vector3 worldPoint);
  // The first object so named among `from` and its descendants, depth first, inactive included.
  static eng::GameObject* GetChildObject(eng::GameObject* from, std::string_view withName);
  // The text resource "<path>/<filename>"; nullopt when missing or when the path is unsafe.
  static std::optional<std::string> LoadResTextAsset(std::string_view path, std::string_view filename);

  // Table lookups of sin and cos of (deg + 90) degrees, any whole degree.
  static float getSin(int deg);
  static float getCos(int deg);
  static bool EqualsFloat(float a, float b);

  // The MD5 digest of the UTF-8 bytes, 32 lowercase hexadecimal digits. Not a secret: only a stable
  // short name for a text.
  static std::string Md5Sum(std::string_view strToEncrypt);
  // The MD5 of this installation's device id, in upper case. The id is a random one made at first use
  // and kept in the data folder as "device-id"; a kept file that is not an id is moved aside (logged)
  // and a new id made. Empty when no id can be made.
  static std::string DeviceIdDigest();
  static constexpr const char* kDeviceIdFile = "device-id";
};
