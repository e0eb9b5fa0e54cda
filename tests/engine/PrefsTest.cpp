/*
 * Checks the plain and the secure preference store against real files in the fixture's data
 * folder. Values are set in memory, written by Save or at the end of a frame, and read again after
 * Reload drops what is in memory. Many tests put damaged bytes in place of a file and expect three
 * things: defaults for the reader, a line in the log, and the old bytes kept under another name.
 * Reload comes before the capture because the file is read by the first access after it, which is
 * when the report is made.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using eng::PlayerPrefs;
using eng::SecurePrefs;

// Reads raw bytes, so comparisons are exact. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// can be read back straight after the call. The folder has to exist already.
void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class PrefsTest : public enginetest::EngineTest {
 protected:
  fs::path File(const char* name) const { return dataDir_ / name; }
};

TEST_F(PrefsTest, PlainValuesWithDefaultsSurviveAReload) {
  EXPECT_EQ(PlayerPrefs::GetInt("gold", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name", "guest"), "guest");
  PlayerPrefs::SetInt("gold", 120);
  PlayerPrefs::SetFloat("volume", 0.35f);
  // Quotes and a two-byte character have to survive the escaping in the file.
  PlayerPrefs::SetString("name", "Ann \"the\" builder \xc3\xa9");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Without this the checks below would only read back what is still in memory.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 120);
  // Compared exactly: the float must come back from its text form with the same bits.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann \"the\" builder \xc3\xa9");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_TRUE(PlayerPrefs::HasKey("gold"));
  // A key read as another type gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("gold", "x"), "x");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
}

TEST_F(PrefsTest, AChangedValueIsWrittenAtTheEndOfTheFrame) {
  PlayerPrefs::SetInt("stage", 3);
  // Setting a value changes memory only.
  EXPECT_FALSE(fs::exists(File("prefs.json")));
  eng::Engine::Get().RunFrames(1);
  ASSERT_TRUE(fs::exists(File("prefs.json")));
  EXPECT_NE(ReadAll(File("prefs.json")).find("stage"), std::string::npos);
}

TEST_F(PrefsTest, ADamagedPlainFileIsKeptAsideAndReported) {
  // The text stops in the middle of an entry, as a write cut short would leave it.
  WriteAll(File("prefs.json"), "{\"gold\": {\"i\": 12");
  PlayerPrefs::Reload();
  eng::LogCapture cap;
  EXPECT_EQ(PlayerPrefs::GetInt("gold", 7), 7);
  EXPECT_TRUE(cap.Contains("prefs.json", eng::LogLevel::Error));
  EXPECT_EQ(ReadAll(File("prefs.json.broken-1")), "{\"gold\": {\"i\": 12");
  // A new save creates prefs.json again. The copy from the failed read must stay as it was.
  PlayerPrefs::SetInt("gold", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadAll(File("prefs.json.broken-1")), "{\"gold\": {\"i\": 12") << "the damaged copy is never overwritten";
}

// A child process saves in a loop and is killed at some point of a write; the file then holds
// the old or the new values, whole, every time.
TEST_F(PrefsTest, PlainFileSurvivesAKillInTheMiddleOfAWrite) {
  const std::string filler(200000, 'x');  // long writes make a kill inside one likely
  PlayerPrefs::SetInt("n", 0);
  PlayerPrefs::SetString("filler", filler);
  ASSERT_TRUE(PlayerPrefs::Save());
  for (int round = 0; round < 5; ++round) {
    // The child sends one byte for each finished save, which tells the parent how far it has come.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child never leaves this block, so it cannot go on to run the rest of the tests. It ends
    // by the kill, or by _exit, which skips the exit handlers inherited from the parent.
    if (pid == 0) {
      ::close(ready[0]);
      eng::Log::SetStderr(false);
      for (int i = 1;; ++i) {
        PlayerPrefs::SetInt("n", i);
        PlayerPrefs::Save();
        char c = 1;
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    // Let the child finish a few saves (more each round) and then kill it wherever it is.
    char buf[64];
    // From 1 save in the first round to 13 in the fifth.
    size_t want = static_cast<size_t>(1 + round * 3), got = 0;
    // The parent has closed its own write end. If the child dies early, read returns 0 and the
    // check fails instead of waiting for ever.
    while (got < want) {
      ssize_t n = ::read(ready[0], buf, std::min(sizeof buf, want - got));
      ASSERT_GT(n, 0);
      got += static_cast<size_t>(n);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    // Proves that the child was killed and did not leave through its own _exit.
    EXPECT_TRUE(WIFSIGNALED(status));

    eng::LogCapture cap;
    // The child's saves changed the file but not the parent's memory, so the parent has to read
    // again.
    PlayerPrefs::Reload();
    // Byte number i is sent after save i has finished, so at least save number "want" is in the
    // file. Further saves may have finished before the kill, which is why this is a lower bound.
    EXPECT_GE(PlayerPrefs::GetInt("n", -1), static_cast<int>(want)) << "round " << round;
    EXPECT_EQ(PlayerPrefs::GetString("filler"), filler);
    EXPECT_EQ(cap.Count(eng::LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(File("prefs.json.broken-1")));
  }
}

TEST_F(PrefsTest, SecureValuesRoundTripAndNeverAppearInTheClear) {
  EXPECT_EQ(SecurePrefs::GetString("token", "none"), "none");
  SecurePrefs::SetString("token", "s3cret-token-value");
  // An empty value is still a value: HasKey must report it after the reload.
  SecurePrefs::SetString("other", "");
  ASSERT_TRUE(SecurePrefs::Save());
  std::string blob = ReadAll(File("secure.dat"));
  EXPECT_EQ(blob.find("s3cret"), std::string::npos);
  EXPECT_EQ(blob.find("token"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(File("secure.key").c_str(), &st), 0);
  // The mask 077 picks the permission bits of the group and of others. All of them must be off.
  EXPECT_EQ(st.st_mode & 077, 0u) << "the key file is private";
  ASSERT_EQ(::stat(File("secure.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  SecurePrefs::Reload();
  EXPECT_EQ(SecurePrefs::GetString("token"), "s3cret-token-value");
  EXPECT_TRUE(SecurePrefs::HasKey("other"));
  SecurePrefs::DeleteKey("other");
  ASSERT_TRUE(SecurePrefs::Save());
  SecurePrefs::Reload();
  EXPECT_FALSE(SecurePrefs::HasKey("other"));
  // No load so far has had to set a file aside.
  EXPECT_TRUE(SecurePrefs::lastKeptAside().empty());
  // Each save draws a new nonce: the same content never gives the same bytes.
  std::string a = ReadAll(File("secure.dat"));
  SecurePrefs::SetString("token", "s3cret-token-value");
  ASSERT_TRUE(SecurePrefs::Save());
  EXPECT_NE(ReadAll(File("secure.dat")), a);
}

TEST_F(PrefsTest, ATamperedSecureFileIsKeptAsideAndReportedNotReplaced) {
  SecurePrefs::SetString("token", "abc");
  ASSERT_TRUE(SecurePrefs::Save());
  std::string blob = ReadAll(File("secure.dat"));
  // Three places in the file: the last byte, the middle and the third byte. Changing one bit in
  // any of them must make the whole record unreadable.
  for (size_t at : {blob.size() - 1, blob.size() / 2, size_t{2}}) {
    std::string bad = blob;
    bad[at] = static_cast<char>(bad[at] ^ 0x01);
    WriteAll(File("secure.dat"), bad);
    SecurePrefs::Reload();
    eng::LogCapture cap;
    EXPECT_EQ(SecurePrefs::GetString("token", "lost"), "lost") << "byte " << at;
    EXPECT_TRUE(cap.Contains("secure.dat", eng::LogLevel::Error));
    // The path is asked from the store because each round keeps another copy and its name is not
    // fixed here.
    ASSERT_FALSE(SecurePrefs::lastKeptAside().empty());
    EXPECT_EQ(ReadAll(SecurePrefs::lastKeptAside()), bad);
    // The bad file is moved, not copied, so its place is free for the next save.
    EXPECT_FALSE(fs::exists(File("secure.dat")));
  }
  // A cut-short file too.
  WriteAll(File("secure.dat"), blob.substr(0, 10));
  SecurePrefs::Reload();
  EXPECT_FALSE(SecurePrefs::HasKey("token"));
  EXPECT_EQ(ReadAll(SecurePrefs::lastKeptAside()), blob.substr(0, 10));
}

TEST_F(PrefsTest, AnotherKeyCannotOpenTheStore) {
  SecurePrefs::SetString("token", "abc");
  ASSERT_TRUE(SecurePrefs::Save());
  std::string blob = ReadAll(File("secure.dat"));
  fs::path otherKey = dataDir_ / "other.key";
  // The key has the right length, 32 bytes, so the store fails on the content and not on the size.
  WriteAll(otherKey, std::string(32, '\x5a'));
  ::setenv("TD_SECURE_KEY_FILE", otherKey.c_str(), 1);
  // The setting has to be in place before the load that follows. It belongs to the whole process,
  // so the test removes it at the end.
  SecurePrefs::Reload();
  EXPECT_FALSE(SecurePrefs::HasKey("token"));
  EXPECT_EQ(ReadAll(SecurePrefs::lastKeptAside()), blob);

  // The key from the setting works for its own store.
  SecurePrefs::SetString("token", "xyz");
  ASSERT_TRUE(SecurePrefs::Save());
  SecurePrefs::Reload();
  EXPECT_EQ(SecurePrefs::GetString("token"), "xyz");
  ::unsetenv("TD_SECURE_KEY_FILE");
}

TEST_F(PrefsTest, AMissingKeyFileSettingSavesNothing) {
  ::setenv("TD_SECURE_KEY_FILE", (dataDir_ / "missing.key").c_str(), 1);
  SecurePrefs::Reload();
  eng::LogCapture cap;
  SecurePrefs::SetString("token", "abc");
  // The store must not fall back to a key of its own when the setting names a file that is not
  // there. The save fails, leaves no file and reports an error.
  EXPECT_FALSE(SecurePrefs::Save()) << "never sealed with a blank key";
  EXPECT_FALSE(fs::exists(File("secure.dat")));
  EXPECT_TRUE(cap.Count(eng::LogLevel::Error) > 0);
  ::unsetenv("TD_SECURE_KEY_FILE");
}

// What the game refuses to read is kept aside and reported, and the next save never writes over it.
TEST_F(PrefsTest, APlainFileTheGameCannotUseIsKeptAsideAndReported) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nested a hundred thousand levels deep", "{\"a\": {\"s\": " + std::string(100000, '[') + "}}"},
      {"valid JSON that is not an object", "[1, 2, 3]"},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty folder, so that its copy gets the number 1.
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    WriteAll(File("prefs.json"), c.bytes);
    PlayerPrefs::Reload();
    eng::LogCapture cap;
    EXPECT_EQ(PlayerPrefs::GetString("RoomName", "none"), "none") << c.what;
    EXPECT_TRUE(cap.Contains("prefs.json", eng::LogLevel::Error)) << c.what;
    PlayerPrefs::SetString("RoomName", "fresh");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadAll(File("prefs.json.broken-1")), c.bytes) << c.what;
  }
}

// Something at the file's place that cannot be read as a file (here a folder, which even root cannot read as
// one) is reported and kept aside whole.
TEST_F(PrefsTest, AnUnreadablePlainFileIsReportedAndNeverOverwritten) {
  // The folder is moved aside as it is, so the file inside must turn up under the new name.
  fs::create_directories(File("prefs.json"));
  WriteAll(File("prefs.json") / "inside", "consent and room");
  PlayerPrefs::Reload();
  eng::LogCapture cap;
  EXPECT_EQ(PlayerPrefs::GetInt("Consent", 0), 0);
  EXPECT_TRUE(cap.Contains("unreadable", eng::LogLevel::Error));
  PlayerPrefs::SetInt("Consent", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadAll(File("prefs.json.broken-1") / "inside"), "consent and room");
}

TEST_F(PrefsTest, EntriesOfTheWrongTypeAreDroppedWithAReportAndACopy) {
  // A good entry is an object that names its type: "i" for an int, "f" for a float, "s" for a
  // string. Here "name" holds a number under "s" and "odd" has no type at all, so these two are
  // dropped and the others stay.
  const std::string text = R"({"gold": {"i": 5}, "name": {"s": 7}, "odd": 3, "vol": {"f": 0.5}})";
  WriteAll(File("prefs.json"), text);
  PlayerPrefs::Reload();
  eng::LogCapture cap;
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("vol"), 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
  // One warning lists both dropped names.
  EXPECT_TRUE(cap.Contains("name, odd", eng::LogLevel::Warning));
  // The full original is kept although the good entries are in use, since the next save would lose
  // the dropped ones.
  EXPECT_EQ(ReadAll(File("prefs.json.broken-1")), text);
}

// A key file that is there but unusable may still be the key of the record: both are kept, then a fresh pair.
TEST_F(PrefsTest, AnUnusableKeyFileIsKeptAsideWithItsRecordBeforeANewKey) {
  SecurePrefs::SetString("token", "abc");
  ASSERT_TRUE(SecurePrefs::Save());
  const std::string key = ReadAll(File("secure.key"));
  const std::string record = ReadAll(File("secure.dat"));
  // Only a key of exactly 32 bytes is accepted. The cases have 16, 31, 33 and 0 bytes.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", key.substr(0, 16)}, {"31 bytes", key.substr(0, 31)}, {"33 bytes", key + "x"}, {"empty", ""}};
  for (const auto& c : cases) {
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    WriteAll(File("secure.key"), c.bytes);
    // The record itself is intact. It is still moved aside with the key, because a save under a
    // new key would otherwise replace it.
    WriteAll(File("secure.dat"), record);
    SecurePrefs::Reload();
    eng::LogCapture cap;
    EXPECT_FALSE(SecurePrefs::HasKey("token")) << c.what;
    EXPECT_TRUE(cap.Contains("secure.key", eng::LogLevel::Error)) << c.what;
    EXPECT_EQ(ReadAll(File("secure.key.broken-1")), c.bytes) << c.what;
    EXPECT_EQ(ReadAll(File("secure.dat.broken-1")), record) << c.what;
    SecurePrefs::SetString("token", "new");
    ASSERT_TRUE(SecurePrefs::Save()) << c.what;
    // The save has made a new key of full length in place of the one set aside.
    EXPECT_EQ(ReadAll(File("secure.key")).size(), 32u);
  }
  // With the whole key put back, the first record is whole.
  WriteAll(File("secure.key"), key);
  WriteAll(File("secure.dat"), record);
  // The old key and the old record still belong together, so putting both back recovers the value.
  SecurePrefs::Reload();
  EXPECT_EQ(SecurePrefs::GetString("token"), "abc");
}

TEST_F(PrefsTest, AnUnreadableSecureFileIsReportedAndKeptAside) {
  fs::create_directories(File("secure.dat"));
  WriteAll(File("secure.dat") / "inside", "sealed");
  SecurePrefs::Reload();
  eng::LogCapture cap;
  EXPECT_FALSE(SecurePrefs::HasKey("token"));
  EXPECT_TRUE(cap.Contains("unreadable", eng::LogLevel::Error));
  // The copy's name comes from the store, and the folder's content must be whole under it.
  ASSERT_FALSE(SecurePrefs::lastKeptAside().empty());
  EXPECT_EQ(ReadAll(fs::path(SecurePrefs::lastKeptAside()) / "inside"), "sealed");
  // With the obstacle moved away, the store works normally again.
  SecurePrefs::SetString("token", "new");
  EXPECT_TRUE(SecurePrefs::Save());
}

// Several runs in one process (tests, the screenshot tour) each use their own data folder: the stores must
// not carry the first folder's values, nor write them into the second.
TEST_F(PrefsTest, BothStoresFollowASwitchOfTheDataFolder) {
  const fs::path first = dataDir_;
  const fs::path second = dataDir_ / "second";
  fs::create_directories(second);
  // No plain value is saved by hand in this test. The store itself must write them to the folder
  // they were set in when the folder changes.
  PlayerPrefs::SetInt("coins", 10);
  SecurePrefs::SetString("record", "first player");
  ASSERT_TRUE(SecurePrefs::Save());
  PlayerPrefs::SetInt("unsaved", 1);  // still only in memory when the folder changes

  eng::DataDir::Set(second.string());
  // Neither store may answer from the values it loaded for the first folder.
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_FALSE(SecurePrefs::HasKey("record"));
  SecurePrefs::SetString("record", "second player");
  ASSERT_TRUE(SecurePrefs::Save());
  // Also left unsaved, to test the way back: 99 must be found in the second folder later, while
  // the first still gives 10.
  PlayerPrefs::SetInt("coins", 99);
  EXPECT_TRUE(fs::exists(second / "secure.key")) << "the second folder has a key of its own";

  eng::DataDir::Set(first.string());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 1) << "what was unsaved went to its own folder";
  EXPECT_EQ(SecurePrefs::GetString("record"), "first player");

  eng::DataDir::Set(second.string());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 99);
  EXPECT_EQ(SecurePrefs::GetString("record"), "second player");
  // Goes back to the folder the fixture uses.
  eng::DataDir::Set(first.string());
}

}  // namespace
