/*
 * Checks the layout files of the build's resource folder and builds the prefabs among them under
 * the popup parent, with each problem reported under its file's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

class UiShippedLayoutsTest : public UiCoreTest {};

TEST_F(UiShippedLayoutsTest, EveryShippedLayoutChecksCleanAndBuildsWithoutErrors) {
  eng::Resources::SetRoot(std::string(TD_TEST_BINARY_DIR) + "/resources");
  auto files = eng::Layout::AllLayoutFiles();
  ASSERT_FALSE(files.empty());
  bool sawPreload = false;
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    sawPreload |= f == "Scenes/Preload";
    std::vector<std::string> errors, notes;
    eng::Layout::Check(f, errors, notes);
    // ADD_FAILURE does not end the test, so one run lists the errors of every file.
    for (auto& e : errors) ADD_FAILURE() << e;
    // Scenes, and prefabs whose check leaves notes, are checked but not built.
    if (f.rfind("Prefab/", 0) == 0 && notes.empty()) {
      eng::GameObject* go = eng::Layout::Instantiate(f, canvas_->Find("UIPopup"));
      EXPECT_TRUE(go);
      EXPECT_EQ(eng::Layout::lastErrors(), 0);
    }
  }
  EXPECT_TRUE(sawPreload);
  EXPECT_EQ(std::find(files.begin(), files.end(), "Prefab/Battle/Templates"), files.end())
      << "battle numbers are not a layout";
}

}  // namespace coretest
