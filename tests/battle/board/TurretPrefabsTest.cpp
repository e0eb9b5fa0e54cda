// The battle makes turret templates only through the factory handed in at start-up.
#include <gtest/gtest.h>

#include <vector>

#include "battle/board/TurretFactory.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace {

// Records the ids it is asked for, so a test can see both which kinds were requested and how
// often. Its templates are bare named objects.
class CountingFactory : public TurretFactory {
 public:
  // Three kinds make 0 to 2 the valid indices, which is why the test expects null for 3 and -1.
  int KindCount() const override { return 3; }
  eng::GameObject* MakeTemplate(int id, eng::GameObject* holder) override {
    asked.push_back(id);
    return eng::GameObject::Create("Kind" + std::to_string(id), holder);
  }
  std::vector<int> asked;
};

class TurretPrefabsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The engine is shared by the whole test process, so it is initialised only if no earlier
    // suite has done so.
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      eng::Engine::Get().Init(cfg);
    }
  }
  void SetUp() override {
    before = TurretFactory::Installed();
    holder = eng::GameObject::Create("Holder");
  }
  void TearDown() override {
    // A test installs the address of a factory on its own stack, so the earlier one must be put
    // back before anything else asks for a template.
    TurretFactory::Install(before);
    eng::DestroyImmediate(holder);
  }
  TurretFactory* before = nullptr;
  eng::GameObject* holder = nullptr;
  BattlePrefabs data;
};

}  // namespace

TEST_F(TurretPrefabsTest, TemplatesAreMadeOnceByTheHandedInFactory) {
  CountingFactory f;
  TurretFactory::Install(&f);
  TurretPrefabs p;
  eng::GameObject* first = p.Get(0, holder, data);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(p.Get(0, holder, data), first);
  p.Get(1, holder, data);
  // The repeated calls leave no trace in f.asked: four valid calls give just the ids 1 and 2.
  p.Get(1, holder, data);
  EXPECT_EQ(f.asked, (std::vector<int>{1, 2})) << "index i is kind i + 1, made once";
  EXPECT_EQ(p.Get(3, holder, data), nullptr);
  EXPECT_EQ(p.Get(-1, holder, data), nullptr);
}

TEST_F(TurretPrefabsTest, WithoutAFactoryNoTemplateIsMadeAndTheErrorIsLoggedOnce) {
  TurretFactory::Install(nullptr);
  eng::LogCapture log;
  TurretPrefabs p;
  EXPECT_EQ(p.Get(0, holder, data), nullptr);
  // A different index on the same TurretPrefabs: the error is expected once for both calls, not
  // once per index.
  EXPECT_EQ(p.Get(1, holder, data), nullptr);
  size_t errors = 0;
  // find's comparison adds 1 for a matching line and 0 for others, so unrelated log lines don't
  // disturb the count.
  for (auto& l : log.lines()) errors += l.text.find("no turret kinds were handed") != std::string::npos;
  EXPECT_EQ(errors, 1u);
}
