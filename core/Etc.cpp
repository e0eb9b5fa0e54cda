#include "core/Etc.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace {

constexpr char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Larger than any table we ship by far; a length beyond it is a corrupt header, and refusing it
// keeps a bad asset from making us allocate gigabytes.
constexpr int32_t kMaxEnvelopeBytes = 256 * 1024 * 1024;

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
      ++symbols;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after padding
    int8_t v = kBase64Table[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    ++symbols;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  if (symbols % 4 != 0 || padding > 2) return std::nullopt;
  return out;
}

std::string EncodeBase64(std::string_view in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t n = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out.push_back(kBase64Chars[(n >> 6) & 63]);
    out.push_back(kBase64Chars[n & 63]);
  }
  if (i + 1 == in.size()) {
    uint32_t n = static_cast<unsigned char>(in[i]) << 16;
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t n = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out.push_back(kBase64Chars[(n >> 18) & 63]);
    out.push_back(kBase64Chars[(n >> 12) & 63]);
    out.push_back(kBase64Chars[(n >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

}  // namespace

std::optional<std::string> Etc::DecompressString(std::string_view source) {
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
  int32_t length = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
  if (length < 0 || length > kMaxEnvelopeBytes) {
    eng::Log::Warning("Etc.DecompressString : invalid length {0}", length);
    return std::nullopt;
  }

  std::string out(static_cast<size_t>(length), '\0');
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
  if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
    zs.next_out = &extra;
    zs.avail_out = 1;
    rc = inflate(&zs, Z_FINISH);
    overlong = zs.avail_out == 0;
  }
  uLong produced = zs.total_out;
  inflateEnd(&zs);
  if (overlong) {
    eng::Log::Warning("Etc.DecompressString : the data is longer than its stated length {0}", length);
    return std::nullopt;
  }
  if (rc != Z_STREAM_END) {
    eng::Log::Warning("Etc.DecompressString : the gzip stream is broken or truncated");
    return std::nullopt;
  }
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
  for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((n >> (8 * i)) & 0xFF);

  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
  zs.avail_in = static_cast<uInt>(source.size());
  std::array<unsigned char, 16384> chunk;
  int rc;
  do {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = deflate(&zs, Z_FINISH);
    packed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - zs.avail_out);
  } while (rc == Z_OK);
  deflateEnd(&zs);
  return EncodeBase64(packed);
}
