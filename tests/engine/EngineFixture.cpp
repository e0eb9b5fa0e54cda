/*
 * Gives each engine test its own temporary data folder and a newly started headless engine. World,
 * scenes and preferences are process-wide, so they are reset both before and after a test. The
 * folder is set before the preferences are reloaded, so that they are read from the new place.
 */
#include "tests/engine/EngineFixture.h"

#include <unistd.h>

#include <system_error>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace enginetest {

void EngineTest::SetUp() {
  std::string templ = (std::filesystem::temp_directory_path() / "td-engine-test-XXXXXX").string();
  // mkdtemp writes the final name into the buffer, so dataDir_ can be taken from it only
  // afterwards.
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  dataDir_ = templ;
  eng::DataDir::Set(dataDir_.string());
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  Restart();
}

void EngineTest::Restart(double frameRate) {
  eng::Engine& e = eng::Engine::Get();
  if (e.initialized()) e.Shutdown();
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.data = dataDir_.string();
  cfg.frameRate = frameRate;
  cfg.seedSet = true;
  cfg.seed = 1234;
  cfg.logToFile = false;
  ASSERT_TRUE(e.Init(cfg));
}

void EngineTest::TearDown() {
  eng::Engine& e = eng::Engine::Get();
  if (e.initialized()) e.Shutdown();
  eng::SceneManager::Reset();
  eng::World::Get().Clear();
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace enginetest
