/*
 * Wraps libsodium to make random identifiers, digests and comparisons, with binary results
 * returned as lower-case hex. The functions that draw random bytes or hash start the library first
 * through EnsureSodium.
 */
#include "server/backend/Secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace backend {
namespace {

void EnsureSodium() {
  // A static local is initialised once, even when several threads arrive together.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium failed to start");
}

std::string ToHex(const unsigned char* data, size_t n) {
  // sodium_bin2hex also writes a closing NUL: 16 bytes need 33 characters, and dropping the last
  // leaves 32.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  EnsureSodium();
  std::vector<unsigned char> buf(bytes);
  randombytes_buf(buf.data(), buf.size());
  return ToHex(buf.data(), buf.size());
}

std::string Digest(const std::string& text) {
  EnsureSodium();
  unsigned char out[crypto_generichash_BYTES];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
  return ToHex(out, sizeof out);
}

bool ConstantTimeEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace backend
