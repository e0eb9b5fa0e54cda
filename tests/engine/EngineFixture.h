#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace enginetest {

// A clean world for each test: no objects, no scenes, a fresh headless engine at 60 Hz with a
// fixed seed, and an empty temporary data folder that is removed afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shuts the engine down and starts it again with the same data folder.
  void Restart(double frameRate = 60);

  std::filesystem::path dataDir_;
};

}  // namespace enginetest
