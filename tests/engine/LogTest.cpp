/*
 * Checks the message formatter and the log capture. The formatter replaces indexed placeholders
 * and leaves whatever is not a usable placeholder as text. A capture collects the lines logged
 * while it lives, and the test reads them back by text and level.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogFormatTest, IndexedArgumentsInTheInvariantForm) {
  EXPECT_EQ(eng::Format("{0} - {1}", 1, "a"), "1 - a");
  EXPECT_EQ(eng::Format("{1}{0}{1}", 'x', std::string("y")), "yxy");
  EXPECT_EQ(eng::Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(eng::Format("{0}", 1.5), "1.5");
  EXPECT_EQ(eng::Format("{0}", 0.25f), "0.25");
  EXPECT_EQ(eng::Format("{0}", -7), "-7");
  // Two digits form one index: this is argument ten, not argument one followed by a zero.
  EXPECT_EQ(eng::Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten");
  EXPECT_EQ(eng::Format("no arguments"), "no arguments");
}

TEST(LogFormatTest, BracesAndMalformedPlaceholdersStayAsWritten) {
  EXPECT_EQ(eng::Format("{{0}} is {0}", 5), "{0} is 5");
  EXPECT_EQ(eng::Format("{2} of {0}", "a"), "{2} of a") << "a missing argument stays";
  EXPECT_EQ(eng::Format("{x} {} {0", 1), "{x} {} {0");
  EXPECT_EQ(eng::Format("{-1}", 1), "{-1}");
  EXPECT_EQ(eng::Format("{0}", "{1}", "no"), "{1}") << "arguments are not expanded again";
  EXPECT_EQ(eng::Format("}{", 1), "}{");
}

TEST(LogTest, CaptureSeesEachLevelAndStopsWhenGone) {
  eng::Log::SetStderr(false);
  {
    eng::LogCapture cap;
    eng::Log::Info("loaded {0} turrets", 12);
    eng::Log::Warning("slow frame");
    eng::Log::Error("missing {0}", "StageMap/9");
    EXPECT_TRUE(cap.Contains("loaded 12 turrets", eng::LogLevel::Info));
    EXPECT_FALSE(cap.Contains("slow frame", eng::LogLevel::Error));
    EXPECT_TRUE(cap.Contains("StageMap/9"));
    EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 1u);
    cap.clear();
    EXPECT_TRUE(cap.lines().empty());
    {
      // Captures nest. A line logged while both live reaches both, and the end of the inner one
      // leaves the outer with its lines.
      eng::LogCapture inner;
      eng::Log::Info("both");
      EXPECT_TRUE(inner.Contains("both"));
    }
    EXPECT_TRUE(cap.Contains("both"));
  }
  // The switch is static, so it is turned back on for the tests that follow.
  eng::Log::SetStderr(true);
}

}  // namespace
