/*
 * Runs the save component against a preferences store in a temporary directory of its own. The
 * fixture points the data directory there, reloads the preferences and empties the world before
 * each test, then undoes this and deletes the directory. One test follows the single instance, the
 * other what is read for stored, absent, malformed and deleted keys.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/SAVE_Script.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"

namespace {

class SaveScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("td-save-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    eng::DataDir::Set(dir_.string());
    eng::PlayerPrefs::Reload();
    eng::World::Get().Clear();
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::PlayerPrefs::Reload();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(SaveScriptTest, OneInstanceKeptAcrossScenesAndASecondCopyGivesWay) {
  SAVE_Script* s = SAVE_Script::Instance();
  EXPECT_EQ(s->gameObject()->name(), "SAVE_Script");
  EXPECT_EQ(s->gameObject()->scene(), eng::SceneManager::DontDestroyScene());
  EXPECT_EQ(SAVE_Script::Instance(), s);
  auto* extra = eng::GameObject::Create("Layout")->AddComponent<SAVE_Script>();
  EXPECT_TRUE(extra->IsDestroyRequested());
  EXPECT_EQ(SAVE_Script::Instance(), s);
}

TEST_F(SaveScriptTest, ValuesAndTheirAbsentForms) {
  SAVE_Script* s = SAVE_Script::Instance();
  // An absent int or float reads as -1, so a stored -1 looks the same as no value.
  EXPECT_EQ(s->Load_INT_Data("stage"), -1);
  EXPECT_EQ(s->Load_INT_Arr_Data("star", 3), -1);
  EXPECT_EQ(s->Load_FLOAT_Data("vol"), -1);
  EXPECT_EQ(s->Load_LONG_Data("time"), 0);
  EXPECT_EQ(s->Load_STRING_Data("name"), "");
  s->Save_Set_Data("stage", 12);
  s->Save_Set_Data("star", 3, 2);
  s->Save_Set_Data("vol", 0.5f);
  s->Save_Set_Data("time", static_cast<int64_t>(1700000000123));
  s->Save_Set_Data("name", "Ann");
  s->Save_Data();
  eng::PlayerPrefs::Reload();
  EXPECT_EQ(s->Load_INT_Data("stage"), 12);
  // An array entry is a plain key with the index appended: "star" and 3 become "star3".
  EXPECT_EQ(eng::PlayerPrefs::GetInt("star3"), 2);
  EXPECT_EQ(s->Load_INT_Arr_Data("star", 3), 2);
  EXPECT_EQ(s->Load_FLOAT_Data("vol"), 0.5f);
  // The 64-bit value is kept as decimal text, and text that is no number reads back as 0.
  EXPECT_EQ(eng::PlayerPrefs::GetString("time"), "1700000000123");
  EXPECT_EQ(s->Load_LONG_Data("time"), 1700000000123);
  EXPECT_EQ(s->Load_STRING_Data("name"), "Ann");
  s->Save_Set_Data("time", std::string_view("soon"));
  EXPECT_EQ(s->Load_LONG_Data("time"), 0);
  s->DeleteKey_Data("stage");
  EXPECT_EQ(s->Load_INT_Data("stage"), -1);
  s->DeleteAll_Data();
  EXPECT_EQ(s->Load_STRING_Data("name"), "");
}

}  // namespace
