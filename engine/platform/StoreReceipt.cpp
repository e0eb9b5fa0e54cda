/*
 * Signs receipts with HMAC-SHA256 and verifies them with the same key, which is read from a file
 * or made on first use. Sign and Verify both build the signature through Mac, so they agree on the
 * exact text covered. Failures come back as an empty optional, with a reason where the caller
 * passes an error string.
 */
#include "engine/platform/StoreReceipt.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace eng {
namespace {

// Mac joins the fields with newlines, so a newline inside one would let different receipts share a
// text: "a\nb" with "c" reads the same as "a" with "b\nc".
bool PlainField(const std::string& s) {
  if (s.empty() || s.size() > 128) return false;
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass; as negative values they would fall
  // below 0x20.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Transaction "tx-1", product "gems" and time 1700 give "td-receipt-1\ntx-1\ngems\n1700". Changing
// the prefix, order or separators makes receipts already issued fail. The key's characters are
// used as they stand, not decoded from hex.
std::string Mac(const StoreReceipt& r, const std::string& key) {
  const std::string text = "td-receipt-1\n" + r.transaction + "\n" + r.product + "\n" + std::to_string(r.purchasedAt);
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state st;
  crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  crypto_auth_hmacsha256_final(&st, mac);
  char hex[sizeof mac * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<nlohmann::json> StoreReceipt::Sign(const StoreReceipt& r, const std::string& key) {
  if (sodium_init() < 0 || key.size() < kMinKeyBytes || !PlainField(r.transaction) || !PlainField(r.product) ||
      r.purchasedAt < 0) {
    return std::nullopt;
  }
  return nlohmann::json{{"transaction", r.transaction},
                        {"product", r.product},
                        {"purchasedAt", r.purchasedAt},
                        {"signature", Mac(r, key)}};
}

std::optional<StoreReceipt> StoreReceipt::Verify(const nlohmann::json& wire, const std::string& key,
                                                 std::string* error) {
  if (sodium_init() < 0 || key.size() < kMinKeyBytes) {
    Fail(error, "no usable store key");
    return std::nullopt;
  }
  if (!wire.is_object()) {
    Fail(error, "the receipt is not an object");
    return std::nullopt;
  }
  // Points into wire without copying; a missing or non-string member gives null, so the single
  // check below covers both.
  auto text = [&](const char* name) -> const std::string* {
    auto it = wire.find(name);
    return it != wire.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* tx = text("transaction");
  const std::string* product = text("product");
  const std::string* signature = text("signature");
  auto at = wire.find("purchasedAt");
  if (!tx || !PlainField(*tx) || !product || !PlainField(*product) || !signature || at == wire.end() ||
      !at->is_number_integer() || at->get<int64_t>() < 0) {
    Fail(error, "the receipt is not well formed");
    return std::nullopt;
  }
  StoreReceipt r{*tx, *product, at->get<int64_t>()};
  const std::string expected = Mac(r, key);
  // The lengths are compared first because sodium_memcmp reads the same number of bytes from both
  // sides. Its constant-time comparison does not reveal how much of the signature matched.
  if (signature->size() != expected.size() || sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    Fail(error, "the receipt's signature does not verify");
    return std::nullopt;
  }
  return r;
}

std::optional<std::string> StoreReceipt::LoadOrCreateKey(const std::filesystem::path& file, std::string* error) {
  if (sodium_init() < 0) {
    Fail(error, "the crypto library cannot start");
    return std::nullopt;
  }
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    std::string key = ss.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    if (!in || in.bad()) {
      Fail(error, file.string() + " cannot be read");
      return std::nullopt;
    }
    // Trailing line ends are already stripped, so the newline written below does not count. A file
    // that does not fit is reported, not replaced: a new key would invalidate receipts signed with
    // the old one.
    if (key.size() != 64 || key.find_first_not_of("0123456789abcdef") != std::string::npos) {
      Fail(error, file.string() + " does not hold a store key (64 hex digits)");
      return std::nullopt;
    }
    return key;
  }
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  std::filesystem::create_directories(file.parent_path(), ec);
  // Made exclusively and readable by the owner only: two starts at once keep one key.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Another start made the file after the exists() check, so its key is read instead of the one
    // generated here.
    if (errno == EEXIST) return LoadOrCreateKey(file, error);
    Fail(error, file.string() + " cannot be made");
    return std::nullopt;
  }
  const std::string key(hex, 64);
  std::string line = key + "\n";
  // Synced to disk before the key is returned, so no receipt is signed with a key that a power cut
  // could lose.
  bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    Fail(error, file.string() + " cannot be written");
    return std::nullopt;
  }
  return key;
}

}  // namespace eng
