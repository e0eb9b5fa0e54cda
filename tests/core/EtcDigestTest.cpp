/*
 * Checks the MD5 helper in Etc and the device digest built on it. Md5Sum is compared with known
 * results first, since the device tests then use it to work out what they expect. DeviceIdDigest
 * keeps an id in a file in the data folder and returns the upper-case MD5 of that id; the tests
 * read or write the file directly to see when the id is kept and when it is replaced.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Etc.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;
namespace fs = std::filesystem;

TEST(EtcMd5Sum, KnownDigests) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // The UTF-8 bytes are digested.
      {"\ud55c\uae00 \u00e9", "77b9cb9d56b1a958fb44ff98c5344e1a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Etc::Md5Sum(text), digest) << text;
  // A digest with leading zero bytes keeps all 32 digits.
  EXPECT_EQ(Etc::Md5Sum(std::string(1, '\0')).size(), 32u);
}

// The fixture gives each test an empty data folder, so the first digest call has to create the id
// file unless the test wrote one.
class EtcDeviceIdTest : public CoreTest {
 protected:
  // Returns the file's text unchanged, including any line break, and an empty string if the file
  // does not exist.
  std::string StoredId() {
    std::ifstream in(eng::DataDir::File(Etc::kDeviceIdFile));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(EtcDeviceIdTest, TheDigestIsTheUpperCaseMd5OfAKeptRandomId) {
  std::string digest = Etc::DeviceIdDigest();
  ASSERT_EQ(digest.size(), 32u);
  // The character functions are undefined for negative values, which a plain char can hold, hence
  // the casts.
  for (char c : digest) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << digest;
  std::string id = StoredId();
  ASSERT_EQ(id.size(), 32u);
  std::string expected = Etc::Md5Sum(id);
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(digest, expected);
  // The same installation keeps its id.
  EXPECT_EQ(Etc::DeviceIdDigest(), digest);
  EXPECT_EQ(StoredId(), id);
}

TEST_F(EtcDeviceIdTest, AKeptFileThatIsNotAnIdIsMovedAsideAndANewIdMade) {
  const std::string path = eng::DataDir::File(Etc::kDeviceIdFile);
  std::ofstream(path) << "not an id";
  // The capture has to exist before the call, or the warning would be missed.
  eng::LogCapture log;
  std::string digest = Etc::DeviceIdDigest();
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_TRUE(log.Contains("not an id", eng::LogLevel::Warning));
  EXPECT_EQ(StoredId().size(), 32u);
  bool kept = false;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
    // Only the start of the name is compared, so whatever follows ".broken" is left open. The old
    // content must survive under such a name.
    if (e.path().filename().string().rfind(std::string(Etc::kDeviceIdFile) + ".broken", 0) != 0) continue;
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kept |= text == "not an id";
  }
  EXPECT_TRUE(kept);
}

// The line break must be dropped before hashing. Hashing it too would change the digest, and
// treating the file as damaged would give the installation a new id.
TEST_F(EtcDeviceIdTest, AnIdWrittenWithALineBreakIsStillTheSameId) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  std::ofstream(eng::DataDir::File(Etc::kDeviceIdFile)) << id << "\n";
  std::string expected = Etc::Md5Sum(id);
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Etc::DeviceIdDigest(), expected);
}

}  // namespace
