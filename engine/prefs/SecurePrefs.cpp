/*
 * Keeps texts in a JSON object in memory and on disk as one sealed block: magic, nonce, then
 * authenticator and ciphertext. The first access loads the key and then reads, opens and parses
 * the file; when one of these steps fails on an existing file, that file is moved aside and the
 * store starts empty. Without a key the store still works in memory, but Save refuses to write.
 * Reload wipes the key and drops the data together, so the next access takes both from the current
 * folder.
 */
#include "engine/prefs/SecurePrefs.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/StoredEntries.h"

namespace eng {

namespace {
constexpr std::string_view kMagic = "TDSP1";

struct Store {
  bool loaded = false;
  bool dirty = false;
  nlohmann::json data = nlohmann::json::object();
  std::string file;
  // Filled at load and emptied by Reload, since it is part of the store's state.
  std::string keptAside;
  bool haveKey = false;
  unsigned char key[crypto_secretbox_KEYBYTES] = {};
};
Store& St() {
  static Store s;
  return s;
}

// Clearing haveKey on failure is what blocks saving: Save checks that flag before it writes, so
// the file left in place stays as it is.
void KeepAside(Store& s, const std::string& why) {
  s.keptAside = AtomicFile::KeepAside(s.file);
  if (s.keptAside.empty()) {
    // Not even moved: the record stays where it is and nothing is sealed over it this run.
    s.haveKey = false;
    Log::Error("The encrypted store {0} cannot be read ({1}) nor kept aside; nothing is saved over it", s.file, why);
  } else {
    Log::Error("The encrypted store {0} cannot be read ({1}); kept as {2}, starting empty", s.file, why, s.keptAside);
  }
  s.data = nlohmann::json::object();
}

// Fills s.key and returns true only when the key can be used again in a later run. A custom key
// file is never created or moved; the default one is made when missing. s.file must be set before
// the call, because the store may have to move along with its key.
bool LoadKey(Store& s) {
  if (sodium_init() < 0) {
    Log::Error("The crypto library failed to start");
    return false;
  }
  std::string keyFile;
  bool custom = false;
  if (const char* k = std::getenv("TD_SECURE_KEY_FILE"); k && *k) {
    keyFile = k;
    custom = true;
  } else {
    keyFile = DataDir::File("secure.key");
  }
  std::string bytes, why;
  const AtomicFile::Found found = AtomicFile::Load(keyFile, bytes, &why);
  if (found == AtomicFile::Found::kRead && bytes.size() == crypto_secretbox_KEYBYTES) {
    std::copy(bytes.begin(), bytes.end(), s.key);
    // Wipes the copy of the key; unlike a plain memset, this call is not optimised away.
    sodium_memzero(bytes.data(), bytes.size());
    return true;
  }
  if (custom) {
    Log::Error("The key file {0} is missing or not {1} bytes", keyFile, crypto_secretbox_KEYBYTES);
    return false;
  }
  if (found != AtomicFile::Found::kMissing) {
    // A key that is there but unusable may still be the one the record was sealed with (a damaged disk, a wrong
    // permission): the key and the record are both kept aside before a fresh pair is started.
    const std::string reason =
        found == AtomicFile::Found::kUnreadable
            ? "unreadable: " + why
            : std::to_string(bytes.size()) + " bytes instead of " + std::to_string(crypto_secretbox_KEYBYTES);
    std::string keyAside = AtomicFile::KeepAside(keyFile);
    if (keyAside.empty()) {
      Log::Error("The key file {0} is unusable ({1}) and cannot be kept aside; the encrypted store is not used",
                 keyFile, reason);
      return false;
    }
    std::string blob;
    // Anything but a missing store is moved, even an unreadable one. Loaded then finds no file and
    // starts empty under the new key.
    if (AtomicFile::Load(s.file, blob) != AtomicFile::Found::kMissing) {
      s.keptAside = AtomicFile::KeepAside(s.file);
      if (s.keptAside.empty()) {
        Log::Error("The key file {0} is unusable ({1}); the store {2} cannot be kept aside, so it is not used", keyFile,
                   reason, s.file);
        return false;
      }
    }
    Log::Error("The key file {0} is unusable ({1}); kept as {2}{3}, starting a new key and store", keyFile, reason,
               keyAside, s.keptAside.empty() ? std::string() : " with the store kept as " + s.keptAside);
  }
  crypto_secretbox_keygen(s.key);
  // The result of the write decides: a key that could not be stored is not used, as whatever it
  // sealed could not be opened in the next run.
  return AtomicFile::Write(keyFile, std::string_view(reinterpret_cast<char*>(s.key), sizeof s.key), true);
}

Store& Loaded() {
  Store& s = St();
  if (s.loaded) return s;
  // Set first, so that a failed key or file is handled once and not at each access.
  s.loaded = true;
  s.file = DataDir::File("secure.dat");
  bool haveKey = s.haveKey = LoadKey(s);
  std::string blob, why;
  switch (AtomicFile::Load(s.file, blob, &why)) {
    case AtomicFile::Found::kMissing:
      return s;
    case AtomicFile::Found::kUnreadable:
      KeepAside(s, "unreadable: " + why);
      return s;
    case AtomicFile::Found::kRead:
      break;
  }
  if (!haveKey) {
    KeepAside(s, "no key");
    return s;
  }
  size_t head = kMagic.size() + crypto_secretbox_NONCEBYTES;
  // The shortest block is 5 bytes of magic, 24 of nonce and 16 of authenticator, 45 in all. This
  // check keeps the subtraction for the plain text's size below from wrapping.
  if (blob.size() < head + crypto_secretbox_MACBYTES || blob.compare(0, kMagic.size(), kMagic) != 0) {
    KeepAside(s, "not a store file");
    return s;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(blob.data() + kMagic.size());
  const auto* cipher = reinterpret_cast<const unsigned char*>(blob.data() + head);
  size_t clen = blob.size() - head;
  std::vector<unsigned char> plain(clen - crypto_secretbox_MACBYTES);
  // The authenticator is checked before anything is decrypted. Altered bytes and a wrong key look
  // the same here, hence the shared reason.
  if (crypto_secretbox_open_easy(plain.data(), cipher, clen, nonce, s.key) != 0) {
    KeepAside(s, "failed its check: tampered, or another key");
    return s;
  }
  auto j = ParseJsonText(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), &why);
  // The decrypted buffer is wiped as soon as it is parsed, before the result is judged, so both
  // outcomes are covered.
  sodium_memzero(plain.data(), plain.size());
  if (!j || !j->is_object()) {
    KeepAside(s, j ? std::string("not a JSON object") : why);
    return s;
  }
  DropRefusedEntries(
      *j, [](const nlohmann::json& v) { return v.is_string(); }, s.file, "The encrypted store",
      "entries that are not texts");
  s.data = std::move(*j);
  return s;
}
}  // namespace

std::string SecurePrefs::GetString(std::string_view key, std::string_view def) {
  Store& s = Loaded();
  auto it = s.data.find(std::string(key));
  return it != s.data.end() && it->is_string() ? it->get<std::string>() : std::string(def);
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
  Store& s = Loaded();
  s.data[std::string(key)] = std::string(value);
  s.dirty = true;
}

bool SecurePrefs::HasKey(std::string_view key) { return Loaded().data.contains(std::string(key)); }

void SecurePrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  if (s.data.erase(std::string(key))) s.dirty = true;
}

bool SecurePrefs::Save() {
  Store& s = Loaded();
  if (!s.haveKey) {
    // Sealing with a blank key would store the secrets as good as in the clear.
    Log::Error("The encrypted store {0} is not saved: there is no key", s.file);
    return false;
  }
  std::string plain = s.data.dump();
  std::string blob(kMagic);
  // Sized for all parts at once, so the pointer taken next stays valid. For the text "{}" that is
  // 5 + 24 + 16 + 2 = 47 bytes.
  blob.resize(kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  auto* nonce = reinterpret_cast<unsigned char*>(blob.data() + kMagic.size());
  // A fresh nonce for each save: using one twice under the same key would reveal how the two texts
  // relate. It need not be secret and is stored in front of the ciphertext.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, s.key);
  sodium_memzero(plain.data(), plain.size());
  bool ok = AtomicFile::Write(s.file, blob, true);
  if (ok) s.dirty = false;
  return ok;
}

void SecurePrefs::SaveIfDirty() {
  // Looks at the raw state, so an unused store does not load or create a key here.
  if (St().loaded && St().dirty) Save();
}

void SecurePrefs::Reload() {
  Store& s = St();
  // Must come before the assignment, which gives no promise of its own that the old key bytes are
  // wiped.
  sodium_memzero(s.key, sizeof s.key);
  s = Store{};
}

const std::string& SecurePrefs::lastKeptAside() { return St().keptAside; }

}  // namespace eng
