/*
 * Unpacks and packs the text envelope of the data tables, turns CSV and JSON texts into maps of
 * strings, and adds small number, geometry, text and hashing helpers. An envelope passes through
 * base64, a length check and gzip in that order, and a failure at one stage ends the work with a
 * logged reason and no result. Both table parsers give the same map-of-maps shape, so a caller can
 * read either source alike. The installation's digest is built from a random id kept on disk,
 * hashed by the same MD5 helper that is offered to callers. The sine and cosine tables, built once
 * on first use, are the only data these functions keep in memory between calls.
 */
#include "core/Etc.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/DataDir.h"
#include "engine/resources/Resources.h"

namespace {

constexpr char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Larger than any table we ship by far; a length beyond it is a corrupt header, and refusing it
// keeps a bad asset from making us allocate gigabytes.
constexpr int32_t kMaxEnvelopeBytes = 256 * 1024 * 1024;

// Maps each byte to its 6-bit value, or -1 when it is outside the alphabet. The bound of 64 leaves
// out the string's closing zero. Padding and whitespace also map to -1, so the decoder must deal
// with them before the lookup.
constexpr std::array<int8_t, 256> MakeBase64Table() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64Chars[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kBase64Table = MakeBase64Table();

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Standard base64 with padding; whitespace between groups is ignored, as text editors and
// version control may wrap or end the asset with a newline.
std::optional<std::string> DecodeBase64(std::string_view in) {
  std::string out;
  out.reserve(in.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  size_t symbols = 0;
  size_t padding = 0;
  for (char c : in) {
    if (IsBase64Space(c)) continue;
    if (c == '=') {
      ++padding;
      // Padding counts as a symbol, so the final length check sees whole groups of four.
      ++symbols;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after padding
    int8_t v = kBase64Table[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    ++symbols;
    // Six bits come in per symbol and a byte goes out once eight are waiting. For "TW" the values
    // 19 and 22 make 1238 in 12 bits; shifting right by 4 gives 77, the letter M, and 4 bits stay
    // for the next byte. Older bits fall off the top of the unsigned value harmlessly, as the mask
    // keeps only the low eight.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // "TQ==" passes with four symbols, while "TQ" and "T===" are refused. Bits left over after the
  // last whole byte are dropped. An empty text passes and decodes to an empty string.
  if (symbols % 4 != 0 || padding > 2) return std::nullopt;
  return out;
}

std::string EncodeBase64(std::string_view in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < in.size(); i += 3) {
    uint32_t n = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out.push_back(kBase64Chars[(n >> 6) & 63]);
    out.push_back(kBase64Chars[n & 63]);
  }
  // One byte left: its 8 bits need two characters, the second filled up with zero bits. The letter
  // M (0x4D) gives 19 and 16, so "TQ==".
  if (i + 1 == in.size()) {
    uint32_t n = static_cast<unsigned char>(in[i]) << 16;
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out += "==";
  } else if (i + 2 == in.size()) {
    // Two bytes left: 16 bits fill three characters, the last one ending in two zero bits.
    uint32_t n = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out.push_back(kBase64Chars[(n >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

}  // namespace

std::optional<std::string> Etc::DecompressString(std::string_view source) { return DecompressString(source, 0); }

std::optional<std::string> Etc::DecompressString(std::string_view source, size_t spare) {
  auto bytes = DecodeBase64(source);
  if (!bytes) {
    eng::Log::Warning("Etc.DecompressString : the text is not valid base64");
    return std::nullopt;
  }
  if (bytes->size() < 4) {
    eng::Log::Warning("Etc.DecompressString : the envelope is shorter than its length prefix");
    return std::nullopt;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
  // Built byte by byte, so the result does not depend on the host's byte order: 2C 01 00 00 reads
  // as 300. A set top bit makes the length negative, which the next check refuses.
  int32_t length = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
  if (length < 0 || length > kMaxEnvelopeBytes) {
    eng::Log::Warning("Etc.DecompressString : invalid length {0}", length);
    return std::nullopt;
  }

  std::string out;
  // Reserving before resizing gets the spare room in the same allocation. The spare is capacity
  // only; the string's size stays the stated length.
  out.reserve(static_cast<size_t>(length) + spare);
  out.resize(static_cast<size_t>(length));
  z_stream zs{};
  // 16 + MAX_WBITS: a gzip wrapper, not a raw zlib one.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
    eng::Log::Warning("Etc.DecompressString : inflate could not start");
    return std::nullopt;
  }
  zs.next_in = const_cast<Bytef*>(b + 4);
  zs.avail_in = static_cast<uInt>(bytes->size() - 4);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_FINISH);
  // One spare byte tells "exactly n" from "more than n".
  unsigned char extra = 0;
  bool overlong = false;
  // The buffer is full but the stream has not ended, so one more byte is asked for. With a stated
  // length of 5 and 6 bytes in the stream, the sixth lands in extra and avail_out drops to 0. If
  // the input simply ran out, avail_out stays 1 and the case is reported below as a broken stream.
  if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
    zs.next_out = &extra;
    zs.avail_out = 1;
    rc = inflate(&zs, Z_FINISH);
    overlong = zs.avail_out == 0;
  }
  uLong produced = zs.total_out;
  // Released before the result is judged, so the early returns below leak nothing.
  inflateEnd(&zs);
  if (overlong) {
    eng::Log::Warning("Etc.DecompressString : the data is longer than its stated length {0}", length);
    return std::nullopt;
  }
  if (rc != Z_STREAM_END) {
    eng::Log::Warning("Etc.DecompressString : the gzip stream is broken or truncated");
    return std::nullopt;
  }
  // Catches a sound stream that ends early, such as 7 bytes where 10 were stated; without this the
  // text would end in zero bytes from the resize.
  if (produced != static_cast<uLong>(length)) {
    eng::Log::Warning("Etc.DecompressString : the data is {0} bytes, not its stated length {1}",
                      static_cast<uint64_t>(produced), length);
    return std::nullopt;
  }
  return out;
}

std::string Etc::CompressString(std::string_view source) {
  std::string packed(4, '\0');
  uint32_t n = static_cast<uint32_t>(source.size());
  // Lowest byte first, as DecompressString reads it.
  for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((n >> (8 * i)) & 0xFF);

  z_stream zs{};
  // 16 + MAX_WBITS asks for the gzip wrapper and must agree with the value given to inflateInit2,
  // or the text cannot be read back.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
  zs.avail_in = static_cast<uInt>(source.size());
  std::array<unsigned char, 16384> chunk;
  int rc;
  // With Z_FINISH, deflate returns Z_OK while output is still waiting and Z_STREAM_END when all is
  // written. Only the filled part of the chunk is appended.
  do {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = deflate(&zs, Z_FINISH);
    packed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - zs.avail_out);
  } while (rc == Z_OK);
  deflateEnd(&zs);
  return EncodeBase64(packed);
}

// ---------------------------------------------------------------- shared helpers

int Etc::CalculatorProbability(std::span<const int> value, std::span<const float> percents) {
  // Comes before the length check, so a single value is returned whatever the weights are, and no
  // random number is drawn.
  if (value.size() == 1) return value[0];
  if (value.size() != percents.size() || value.empty()) return -1;
  float total = 0;
  for (float p : percents) total += p;
  float r = eng::Random::Range(0.0f, total);
  float start = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    float end = start + percents[i];
    // With weights 10, 30 and 60, a draw of 25 falls in [10, 40) and picks the second value. A
    // weight of 0 owns an empty range and is not picked here. A draw equal to the total lies in no
    // range and ends at the fallback below.
    if (start <= r && r < end) return value[i];
    start = end;
  }
  return value[0];
}

namespace {

// Cells split at the commas outside double quotes: a comma splits when an even number of
// quotes follows it on the line.
std::vector<std::string_view> SplitCsvLine(std::string_view line) {
  // Counted from the end in one pass, with an extra zero entry so that i + 1 is valid at the last
  // character. In a,"b,c",d the three commas have 2, 1 and 0 quotes after them, so the first and
  // last split and the middle one stays inside its cell.
  std::vector<size_t> quotesAfter(line.size() + 1, 0);
  for (size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // Runs even for an empty line, so the result has at least one cell and callers may read cells[0]
  // unchecked. The cells are views into the line and must not outlive its text.
  cells.push_back(line.substr(start));
  return cells;
}

std::string CleanCell(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '"') continue;
    // Only a backslash followed by n becomes a line break; other backslashes, including one at the
    // end, are kept.
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out += '\n';
      ++i;
      continue;
    }
    out += cell[i];
  }
  return out;
}

// Gives at least one line, even for an empty text, which lets the CSV parser read lines[0]
// unchecked. A text ending in a line break gives a last, empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// A string loses its JSON quotes and other values keep their JSON spelling, so "7" and 7 both read
// as 7.
std::string JsonText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Entry k holds the value for k + 90 degrees, so the sine table starts at 1 and the cosine table
// at about 0.
const float* AngleTable(bool sine) {
  struct Tables {
    float sin[361], cos[361];
    Tables() {
      for (int k = 0; k <= 360; ++k) {
        double rad = static_cast<double>(k + 90) * 3.14159265358979323846 / 180.0;
        sin[k] = static_cast<float>(std::sin(rad));
        cos[k] = static_cast<float>(std::cos(rad));
      }
    }
  };
  static const Tables t;
  return sine ? t.sin : t.cos;
}

// Any whole degree maps onto the table; the table's own rule (deg + 360 below zero, deg - 360
// from 361 on) gives the same entries wherever it reaches, and never reads outside it.
int AngleIndex(int deg) {
  // The remainder keeps the sign of deg, so -90 stays -90 here and becomes 270 below.
  int k = deg % 360;
  if (k < 0) k += 360;
  // Positive multiples of 360 use the last entry rather than the first, which keeps 360 itself on
  // its own entry.
  return (k == 0 && deg > 0) ? 360 : k;
}

}  // namespace

Etc::TextTable Etc::PaserCsvToDictionary(std::string_view csv, bool /*isDebug*/) {
  TextTable result;
  std::vector<std::string_view> lines = SplitLines(csv);
  std::vector<std::string> columns;
  for (std::string_view name : SplitCsvLine(lines[0])) {
    std::string n(name);
    // With CRLF line ends the last name carries a carriage return, and lookups by that name would
    // fail if it stayed.
    std::erase(n, '\r');
    columns.push_back(std::move(n));
  }
  for (size_t li = 1; li < lines.size(); ++li) {
    std::vector<std::string_view> cells = SplitCsvLine(lines[li]);
    std::map<std::string, std::string> row;
    if (cells.size() >= columns.size()) {
      // Starts at 1 because cell 0 is the key. Columns without a name are skipped, and cells
      // beyond the header are ignored.
      for (size_t c = 1; c < columns.size(); ++c)
        if (!columns[c].empty()) row[columns[c]] = CleanCell(cells[c]);
    }
    // The key is taken as written, without the clean-up the other cells get. A blank line is a
    // record too, with an empty or "\r" key; its repeats are dropped without a warning.
    std::string key(cells[0]);
    if (result.count(key)) {
      if (!lines[li].empty() && lines[li] != "\r")
        eng::Log::Warning("CSV line {0} repeats the key \"{1}\"; the first line is kept", li + 1, key);
      continue;
    }
    result.emplace(std::move(key), std::move(row));
  }
  return result;
}

Etc::TextTable Etc::PaserJsonToDictionary(const std::vector<std::string>& keys, std::string_view json) {
  TextTable result;
  if (keys.empty()) return result;
  // Parsing without exceptions turns a syntax error into a discarded value, which fails the array
  // test like any other wrong type.
  nlohmann::json arr = nlohmann::json::parse(json, nullptr, false);
  if (!arr.is_array()) {
    eng::Log::Warning("Expected a JSON array of records");
    return result;
  }
  for (const auto& el : arr) {
    if (!el.is_object() || !el.contains(keys[0])) continue;
    std::map<std::string, std::string> row;
    for (size_t k = 1; k < keys.size(); ++k)
      if (auto it = el.find(keys[k]); it != el.end()) row[keys[k]] = JsonText(*it);
    // A record with none of the further keys is left out. A repeated key replaces the earlier
    // record, unlike in the CSV parser, where the first one stays.
    if (!row.empty()) result[JsonText(el[keys[0]])] = std::move(row);
  }
  return result;
}

bool Etc::JsonDataContainsKey(const nlohmann::json& data, std::string_view key) {
  return data.is_object() && data.contains(std::string(key));
}

std::optional<float> Etc::TryFloatPaser(std::string_view data) {
  // The carriage return matters for the last cell of a CSV line with CRLF ends, which still
  // carries it.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!data.empty() && space(data.front())) data.remove_prefix(1);
  while (!data.empty() && space(data.back())) data.remove_suffix(1);
  // std::from_chars takes no leading plus, so it is removed here. A second sign is refused by
  // hand, or "+-5" would read as -5.
  if (!data.empty() && data.front() == '+') {
    data.remove_prefix(1);
    if (!data.empty() && (data.front() == '-' || data.front() == '+')) return std::nullopt;
  }
  if (data.empty()) return std::nullopt;
  float v = 0;
  auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), v, std::chars_format::general);
  // The whole text must be used up: "12abc" stops after 12 and is refused, and so is a value out
  // of float range.
  if (ec != std::errc() || end != data.data() + data.size()) return std::nullopt;
  return v;
}

float Etc::floatPaser(std::string_view data) {
  if (auto v = TryFloatPaser(data)) return *v;
  // Quotes at most 64 characters, so a large wrong text does not flood the message.
  throw std::invalid_argument("not a number: \"" + std::string(data.substr(0, 64)) + "\"");
}

std::vector<uint8_t> Etc::ConverterStringToBytes(std::string_view str) {
  return std::vector<uint8_t>(str.begin(), str.end());
}

std::string Etc::ConverterBytesToString(std::span<const uint8_t> b) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(b.size());
  size_t i = 0;
  while (i < b.size()) {
    uint8_t c = b[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must fall in (no overlong
    // forms, no UTF-16 surrogate halves, nothing above U+10FFFF).
    size_t len = 0;
    // These bounds apply to the second byte only; the later ones just need the 10xxxxxx form. A
    // lead byte that matches no case below keeps len at 0 and is replaced on its own.
    uint8_t lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c == 0xE0)
      len = 3, lo = 0xA0;
    else if (c == 0xED)
      len = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
      len = 3;
    else if (c == 0xF0)
      len = 4, lo = 0x90;
    else if (c == 0xF4)
      len = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
      len = 4;
    // Each broken sequence reads as one replacement for its longest valid beginning.
    size_t k = 1;
    if (len > 0) {
      for (; k < len && i + k < b.size(); ++k) {
        uint8_t x = b[i + k];
        if (k == 1 ? (x < lo || x > hi) : (x & 0xC0) != 0x80) break;
      }
    }
    if (len > 0 && k == len) {
      out.append(reinterpret_cast<const char*>(&b[i]), len);
    } else {
      // For E2 82 41 the first two bytes begin a valid sequence and 41 breaks it: one replacement
      // covers both, and 41 is then read as the letter A.
      out += kReplacement;
    }
    // k is at least 1, so the loop moves forward on any input.
    i += k;
  }
  return out;
}

eng::Vector3 Etc::GetTargetEulerAngles(eng::Vector3 position, eng::Vector3 targetPos) {
  // Taking x before y measures the angle from the up axis, and the minus sign makes turns to the
  // left positive. A target straight to the right gives -90, one straight above gives 0. Depth is
  // ignored.
  float z = std::atan2(targetPos.x - position.x, targetPos.y - position.y) * 180.0f / -eng::Mathf::PI;
  return {0, 0, z};
}

eng::Vector2 Etc::ConverterPointWorldToUi(eng::Vector2 screenSize, eng::Vector3 worldPoint) {
  // Shifts the origin by half a screen: on a 1000 by 600 screen, the point (500, -300) becomes (0,
  // 0).
  return {worldPoint.x - screenSize.x * 0.5f, worldPoint.y + screenSize.y * 0.5f};
}

eng::GameObject* Etc::GetChildObject(eng::GameObject* from, std::string_view withName) {
  if (!from) return nullptr;
  if (from->name() == withName) return from;
  return from->FindDeep(withName, true);
}

std::optional<std::string> Etc::LoadResTextAsset(std::string_view path, std::string_view filename) {
  std::string full = eng::Format("{0}/{1}", path, filename);
  auto text = eng::Resources::LoadText(full);
  if (!text) eng::Log::Warning("Text resource \"{0}\" could not be loaded", full);
  return text;
}

float Etc::getSin(int deg) { return AngleTable(true)[AngleIndex(deg)]; }
float Etc::getCos(int deg) { return AngleTable(false)[AngleIndex(deg)]; }

// The tolerance is the smallest positive float, so this is in effect exact equality: 1.0f and the
// next float above it differ by about 0.00000012 and count as different. NaN is unequal to
// everything, and so are two equal infinities, whose difference is NaN.
bool Etc::EqualsFloat(float a, float b) { return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min(); }

std::string Etc::Md5Sum(std::string_view strToEncrypt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // On failure the empty text is returned, which cannot be mistaken for a digest of 32 digits.
  if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    eng::Log::Error("Etc : the MD5 digest could not be computed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0f];
  }
  if (out.size() < 32) out.insert(0, 32 - out.size(), '0');
  return out;
}

namespace {

// Accepts exactly the form DeviceId writes: 32 digits, lower case only. A change to how ids are
// made must be matched here, or each kept id would be set aside as invalid.
bool IsDeviceId(std::string_view s) {
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The installation's device id: the kept one, else a new random one, kept for the next runs.
std::string DeviceId() {
  const std::string path = eng::DataDir::File(Etc::kDeviceIdFile);
  std::string text;
  if (eng::AtomicFile::Read(path, text)) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsDeviceId(text)) return text;
    std::string kept = eng::AtomicFile::KeepAside(path);
    eng::Log::Warning("Etc : the device id file is not an id; kept as {0}, making a new id", kept);
  }
  // 16 bytes give the 32 digits IsDeviceId expects.
  unsigned char raw[16];
  if (RAND_bytes(raw, sizeof raw) != 1) {
    eng::Log::Error("Etc : no random bytes for a device id");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : raw) {
    id += kHex[b >> 4];
    id += kHex[b & 0x0f];
  }
  // Still usable for this run when it cannot be kept; the next run makes another.
  if (!eng::AtomicFile::Write(path, id, /*privateFile=*/true))
    eng::Log::Error("Etc : the device id could not be kept in {0}", path);
  return id;
}

}  // namespace

std::string Etc::DeviceIdDigest() {
  std::string id = DeviceId();
  // Without this check a missing id would be hashed as the empty text, giving the same plausible
  // digest on every installation it happens to.
  if (id.empty()) return {};
  std::string digest = Md5Sum(id);
  // Changes only the letters a to f. The cast to unsigned char is there because toupper is
  // undefined for negative values.
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return digest;
}
