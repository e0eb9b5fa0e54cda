/*
 * Tests the command line at two levels. CommandLineTest hands argument arrays to eng::CommandLine
 * directly, while TdProgramTest starts the built program through the shell and checks its exit
 * code and output. The game runs are headless with a fixed number of frames, so they end by
 * themselves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "tests/engine/EngineFixture.h"

namespace {

struct TdRun {
  int code;
  std::string out, err;
};

class TdProgramTest : public enginetest::EngineTest {
 protected:
  // Runs the built td program with these arguments; its data stays in the test's folder.
  // `env` is put before the command as the shell's variable assignments ("LC_ALL=C").
  TdRun Td(const std::string& args, const std::string& env = "") {
    std::string out = (dataDir_ / "out.txt").string(), err = (dataDir_ / "err.txt").string();
    // The assignments come first, so the shell applies them to this one command. The arguments go
    // in unquoted for the shell to split, which is why Data() brings quotes of its own.
    std::string cmd = env + " '" + TD_PROGRAM + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so any other end becomes -1, which
    // matches none of the expected codes. The files are complete by now because std::system waits
    // for the command.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& p) {
    std::ifstream in(p);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Data() const { return "--data '" + (dataDir_ / "td").string() + "'"; }
};

TEST_F(TdProgramTest, UnknownOptionExitsTwoWithAMessage) {
  TdRun r = Td("--no-such-option");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--no-such-option"), std::string::npos) << r.err;
  EXPECT_EQ(Td("--headless --frames").code, 2) << "a value is missing";
  EXPECT_EQ(Td("--headless --frames ten").code, 2);
  EXPECT_EQ(Td("--headless --frames -3").code, 2);
  // The number is past the 32-bit range and must be refused, not cut down to fit.
  EXPECT_EQ(Td("--headless --seed 99999999999").code, 2);
}

TEST_F(TdProgramTest, HeadlessRunOfAHundredTwentyFramesExitsZero) {
  TdRun r = Td("--headless --frames 120 --seed 5 " + Data());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Random seed 5"), std::string::npos) << "the seed is logged so a run can be repeated";
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "td" / "td.log"));
}

TEST_F(TdProgramTest, ThePlainCLocaleStartsInEnglishWithNoErrorLine) {
  for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
    // LC_ALL and LANG are both set, so the language of the machine running the test has no say.
    TdRun r = Td("--headless --frames 30 " + Data(), std::string("LC_ALL=") + locale + " LANG=" + locale);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("language code : en"), std::string::npos) << locale << "\n" << r.err;
    EXPECT_EQ(r.err.find("Error"), std::string::npos) << locale << "\n" << r.err;
  }
}

TEST_F(TdProgramTest, HelpAndVersionAnswer) {
  TdRun help = Td("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  EXPECT_NE(help.out.find("--frames"), std::string::npos);
  // Every language the game has texts for is named.
  for (const char* code :
       {"en", "ko", "ja", "zh-CN", "zh-TW", "de", "it", "es", "fr", "id", "pt", "vi", "tr", "th", "ru", "hi"})
    EXPECT_TRUE(help.out.find(std::string(" ") + code + ",") != std::string::npos ||
                help.out.find(std::string(" ") + code + " ") != std::string::npos)
        << code << "\n"
        << help.out;
  TdRun version = Td("--version");
  EXPECT_EQ(version.code, 0);
  // Starting rfind at 0 lets it match at position 0 alone, which makes this a prefix test.
  EXPECT_EQ(version.out.rfind("td ", 0), 0u) << version.out;
}

TEST(CommandLineTest, ParsesFlagsValuesAndInlineValues) {
  eng::CommandLine cl;
  cl.Flag("headless", "no window");
  cl.Value("frames", "N", "frames to run");
  cl.Value("data", "DIR", "data folder");
  const char* argv[] = {"td", "--headless", "--frames=12", "--data", "/tmp/x"};
  ASSERT_TRUE(cl.Parse(5, argv));
  EXPECT_TRUE(cl.Has("headless"));
  EXPECT_EQ(cl.Get("frames").value_or(""), "12");
  EXPECT_EQ(cl.Get("data").value_or(""), "/tmp/x");
  // Asking for an option that was never declared gives an empty optional and no failure.
  EXPECT_FALSE(cl.Get("seed").has_value());
  EXPECT_NE(cl.Help("td").find("--frames N"), std::string::npos);
}

TEST(CommandLineTest, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<const char*> args;
    const char* inError;
  };
  // The four refusals are an unknown option, a missing value, a value given to a flag, and a stray
  // word. Each message must name the culprit.
  for (const Case& c : {Case{{"td", "--nope"}, "--nope"}, Case{{"td", "--frames"}, "frames"},
                        Case{{"td", "--headless=1"}, "headless"}, Case{{"td", "stray"}, "stray"}}) {
    eng::CommandLine cl;
    cl.Flag("headless", "no window");
    cl.Value("frames", "N", "frames to run");
    EXPECT_FALSE(cl.Parse(static_cast<int>(c.args.size()), c.args.data())) << c.inError;
    EXPECT_NE(cl.error().find(c.inError), std::string::npos) << cl.error();
  }
}

}  // namespace
