/*
 * Signs a purchase receipt into JSON with a secret key, then checks that it verifies only with the
 * same key and untouched fields. The first test takes one good signed object through a round trip
 * and derives the altered inputs from it. The second follows the key file on disk through
 * creation, reloading and damage, in a temporary directory named after the process id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/StoreReceipt.h"

namespace {

namespace fs = std::filesystem;
using eng::StoreReceipt;

const std::string kKey = "store-key-for-tests-0123456789abcdef";

TEST(StoreReceipt, OnlyAnUntouchedReceiptSignedWithTheKeyVerifies) {
  const StoreReceipt r{"GPA.1234-5678", "pqm_ruby_3000", 1773136800};
  auto wire = StoreReceipt::Sign(r, kKey);
  ASSERT_TRUE(wire.has_value());
  auto back = StoreReceipt::Verify(*wire, kKey);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->transaction, r.transaction);
  EXPECT_EQ(back->product, r.product);
  EXPECT_EQ(back->purchasedAt, r.purchasedAt);

  // Works on a copy, so each altered case differs from the valid signed object in one field only.
  auto changed = [&](const char* field, nlohmann::json value) {
    nlohmann::json w = *wire;
    w[field] = std::move(value);
    return w;
  };
  struct Case {
    const char* what;
    nlohmann::json wire;
    std::string key;
  } cases[] = {
      {"another key", *wire, "another-store-key-0123456789abcdef"},
      {"another product", changed("product", "pqm_ruby_100000"), kKey},
      {"another transaction", changed("transaction", "GPA.9999"), kKey},
      {"another time", changed("purchasedAt", 1), kKey},
      {"a signature of the wrong length", changed("signature", "abcd"), kKey},
      {"a newline smuggled into a field", changed("product", "pqm_ruby_3000\n1773136800"), kKey},
      {"not an object", nlohmann::json::array({1, 2}), kKey},
      {"a key that is too short", *wire, "short"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot pass for this
    // one's.
    std::string why;
    EXPECT_FALSE(StoreReceipt::Verify(c.wire, c.key, &why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  EXPECT_FALSE(StoreReceipt::Sign(r, "short").has_value());
  EXPECT_FALSE(StoreReceipt::Sign({"", "pqm_ruby_3000", 0}, kKey).has_value());
}

TEST(StoreReceipt, TheKeyFileIsMadeOnceAndNeverWrittenOverWhenDamaged) {
  const fs::path dir = fs::temp_directory_path() / ("td-receipt-" + std::to_string(getpid()));
  // A leftover directory would make the first call load an old key instead of creating one.
  fs::remove_all(dir);
  const fs::path file = dir / "store.key";
  auto first = StoreReceipt::LoadOrCreateKey(file);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size(), 64u);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::group_read, fs::perms::none);
  EXPECT_EQ(StoreReceipt::LoadOrCreateKey(file), first);

  // The temporary stream closes at the end of this statement, so the damaged text is in the file
  // before the key is loaded again.
  std::ofstream(file, std::ios::trunc) << "damaged";
  std::string why;
  EXPECT_FALSE(StoreReceipt::LoadOrCreateKey(file, &why).has_value());
  EXPECT_NE(why.find("store.key"), std::string::npos);
  std::ifstream in(file);
  std::string left;
  in >> left;
  EXPECT_EQ(left, "damaged");
  fs::remove_all(dir);
}

}  // namespace
