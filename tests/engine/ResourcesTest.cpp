/*
 * Checks how eng::Resources turns extensionless paths into files below a root folder, and which
 * paths it refuses. The fixture builds a small tree under dataDir_/res, with the root at its
 * content folder and one file just outside it, so that a path or link leading out has something
 * real to find. The root is static state shared between tests, which is why it is saved and
 * restored around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A small resource root of its own; the build's root is put back afterwards.
class ResourcesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Read before SetRoot below replaces it, as TearDown needs the old value.
    savedRoot_ = eng::Resources::root();
    root_ = dataDir_ / "res";
    Put("XmlJsonDatas/TurretInfo.json", R"({"turrets": [1, 2]})");
    Put("StageMap/1.txt", "map one");
    Put("StageMap/2.txt", "map two");
    // The explicit length keeps the leading zero byte, at which a plain literal would end.
    Put("StageMap/10.bytes", std::string("\x00\x01\xff", 3));
    Put("StageMap/Deep/3.txt", "not listed");
    Put("Broken.json", "{ not json");
    std::ofstream(root_ / "secret.txt") << "outside";  // reached only through the link below
    fs::create_directories(root_ / "Links");
    eng::Resources::SetRoot((root_ / "content").string());
    // The content folder must already exist here; the Put calls above created it.
    fs::create_directory_symlink(root_ / "Links", root_ / "content" / "Out");
    fs::create_symlink(root_ / "secret.txt", root_ / "content" / "Leak.txt");
  }
  void TearDown() override {
    eng::Resources::SetRoot(savedRoot_);
    EngineTest::TearDown();
  }
  void Put(const std::string& rel, const std::string& text) {
    // Binary mode keeps the bytes as given on platforms that translate line ends. The temporary
    // stream closes at the end of its statement, so the file is complete when Put returns.
    fs::path p = root_ / "content" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path root_;
  std::string savedRoot_;
};

TEST_F(ResourcesTest, LoadsTextBytesAndJsonByPathWithoutExtension) {
  EXPECT_EQ(eng::Resources::LoadText("StageMap/1").value_or(""), "map one");
  auto bytes = eng::Resources::LoadBytes("StageMap/10");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<unsigned char>{0x00, 0x01, 0xff}));
  auto json = eng::Resources::LoadJson("XmlJsonDatas/TurretInfo");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["turrets"].size(), 2u);
  EXPECT_TRUE(eng::Resources::Exists("StageMap/2"));
  EXPECT_FALSE(eng::Resources::Exists("StageMap/4"));
  EXPECT_FALSE(eng::Resources::LoadText("StageMap").has_value()) << "a folder is not a file";
}

TEST_F(ResourcesTest, MissingOrMalformedJsonIsAnErrorNamingTheFile) {
  eng::LogCapture cap;
  EXPECT_FALSE(eng::Resources::LoadJson("Broken").has_value());
  EXPECT_TRUE(cap.Contains("Broken", eng::LogLevel::Error));
  EXPECT_FALSE(eng::Resources::LoadJson("Nope").has_value());
  EXPECT_TRUE(cap.Contains("Nope", eng::LogLevel::Error));
}

TEST_F(ResourcesTest, ListsTheFilesOfAFolderSortedWithoutExtensions) {
  // Names sort as text, so 10 comes before 2, and the file in the Deep subfolder is left out.
  EXPECT_EQ(eng::Resources::ListFolder("StageMap"),
            (std::vector<std::string>{"StageMap/1", "StageMap/10", "StageMap/2"}));
  EXPECT_EQ(eng::Resources::ListFolder("StageMap/"), eng::Resources::ListFolder("StageMap"));
  EXPECT_TRUE(eng::Resources::ListFolder("Missing").empty());
  // This would lead back into the root, yet it is refused for its parent step.
  EXPECT_TRUE(eng::Resources::ListFolder("../content/StageMap").empty());
  EXPECT_TRUE(eng::Resources::ListFolder("Out").empty()) << "a link out of the root lists nothing";
}

TEST_F(ResourcesTest, NoPathReachesOutsideTheRoot) {
  // Some entries name files that do exist: StageMap/../../secret would arrive at secret.txt, and
  // ./StageMap/1 at a listed file. They are refused for their form, not for being missing.
  const char* bad[] = {"../x",
                       "../res/secret",
                       "StageMap/../../secret",
                       "/etc/passwd",
                       "~/x",
                       "StageMap\\1",
                       "..\\secret",
                       "./StageMap/1",
                       "StageMap/./1",
                       "",
                       "C:/x",
                       "a\nb",
                       "..",
                       "StageMap/.."};
  eng::LogCapture cap;
  for (const char* p : bad) {
    EXPECT_FALSE(eng::Resources::IsSafePath(p)) << p;
    EXPECT_FALSE(eng::Resources::LoadText(p).has_value()) << p;
  }
  EXPECT_FALSE(eng::Resources::IsSafePath(std::string(600, 'a')));
  // The length of 3 carries the zero byte into the view; without it the view would be just "a".
  EXPECT_FALSE(eng::Resources::IsSafePath(std::string_view("a\0b", 3)));
  // Links inside the root that point outside it are refused too.
  EXPECT_FALSE(eng::Resources::LoadText("Leak").has_value());
  EXPECT_TRUE(cap.Count(eng::LogLevel::Warning) > 0);
  // IsSafePath judges the form alone: a..b passes because its dots are part of a name, though no
  // such file exists.
  for (const char* p : {"StageMap/1", "XmlJsonDatas/TurretInfo", "a..b", "StageMap/Deep/3"})
    EXPECT_TRUE(eng::Resources::IsSafePath(p)) << p;
  EXPECT_EQ(eng::Resources::LoadText("StageMap/Deep/3").value_or(""), "not listed");
}

}  // namespace
