/*
 * Checks the item tables shipped with the game and how the box system loads, replaces and serves
 * them, along with the price function the shop gives to the core and the language codes made from
 * locale names. The fixture points the resource root at the source tree and adds the component,
 * after which the public lists are already filled. Each fixture test starts from a newly loaded
 * system, so the one that pushes its own turret records does not disturb the others.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/CoreOnlineLink.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "shop/BoxSystem.h"
#include "shop/ShopCoreBinding.h"
#include "shop/VZ/SupportTools.h"

namespace {

class BoxSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    eng::Resources::SetRoot(std::string(TD_SOURCE_ROOT) + "/resources");
    boxes_ = eng::GameObject::Create("BoxSystem")->AddComponent<BoxSystem>();
  }
  void TearDown() override {
    eng::SceneManager::Reset();
    eng::World::Get().Clear();
    // The link outlives the test, so a price function bound here must not stay behind when its box
    // system is gone.
    CoreOnlineLink::Reset();
  }
  BoxSystem* boxes_ = nullptr;
};

// Expected grade by index from 0: 18 normal, 18 rare, 14 epic and 13 legend make the 63. Index 17,
// Turruet18, is still grade 0 and index 18 is grade 1.
int BandGrade(int index) { return index < 18 ? 0 : index < 36 ? 1 : index < 50 ? 2 : 3; }

TEST_F(BoxSystemTest, TheShippedTurretItemsNameEveryKindWithItsGrade) {
  ASSERT_EQ(BoxSystem::Instance(), boxes_);
  ASSERT_EQ(boxes_->_listTurretItems.size(), 63u);
  for (int i = 0; i < 63; ++i) {
    const auto* item = boxes_->GetTurretItem("Turruet" + std::to_string(i + 1));
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->ItemType, BandGrade(i)) << i;
    EXPECT_GT(item->Price, 0) << i;
    EXPECT_EQ(item->ItemData().count("Percent"), 1u) << i;
  }
  for (int g = 0; g < 4; ++g) {
    EXPECT_GE(boxes_->GetTypeItems(g).size(), 6u) << g;
    EXPECT_GT(boxes_->GetTypeTurretPrice(g), 0) << g;
  }
  // Grades run from 0 to 3; outside them the price is 0.
  EXPECT_EQ(boxes_->GetTypeTurretPrice(4), 0);
  EXPECT_EQ(boxes_->GetTypeTurretPrice(-1), 0);
}

TEST_F(BoxSystemTest, EveryBoxTheGameOpensHasARecord) {
  // A part of the id is enough, as it is when a basic box is opened by name.
  auto contains = [](const std::vector<QK::GameHelper::Item>& table, const std::string& name) {
    for (auto& i : table)
      if (i.ItemID.find(name) != std::string::npos) return true;
    return false;
  };
  for (const char* name :
       {"Freepack", "heropack", "championpack", "StarRankpack", "Diamondpack", "Platinumpack", "Masterpack"})
    EXPECT_TRUE(contains(boxes_->_listBasicItems, name)) << name;
  for (const char* name : {"PvpBronzepack", "PvpSilverpack", "PvpGoldpack"})
    EXPECT_TRUE(contains(boxes_->_listPvpItems, name)) << name;
  ASSERT_EQ(boxes_->_listShopItems.size(), 12u);
  // The shop list is in the order of its kinds, so index 8 is kind 9.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(boxes_->_listShopItems[k].ItemType, k + 1);
  EXPECT_EQ(boxes_->_listShopItems[8].ItemID, "platinumpack_ package");
}

TEST_F(BoxSystemTest, APushWithATextThatIsNoRecordLeavesTheTable) {
  size_t before = boxes_->_listTurretItems.size();
  eng::LogCapture log;
  // The first text can be read and the second cannot; one bad text refuses the whole push.
  EXPECT_FALSE(boxes_->PUSH_TURRET_ITEM({R"({"ItemID":"Turruet1"})", "{broken"}));
  EXPECT_EQ(boxes_->_listTurretItems.size(), before);
  EXPECT_TRUE(log.Contains("not an item record", eng::LogLevel::Error));
  EXPECT_TRUE(boxes_->PUSH_TURRET_ITEM({R"({"ItemID":"Turruet1","ItemType":2,"Price":7})"}));
  // The accepted push replaced the shipped turrets, so the price of grade 2 comes from this single
  // record.
  EXPECT_EQ(boxes_->GetTypeTurretPrice(2), 7);
}

TEST_F(BoxSystemTest, TheCoreAsksTheBoxSystemForCopyPrices) {
  BindShopToCore();
  auto& link = CoreOnlineLink::Get();
  ASSERT_TRUE(link.turretPrice);
  EXPECT_EQ(link.turretPrice(3), boxes_->GetTypeTurretPrice(3));
}

TEST(SupportTools, LanguageCodesFromTheLocale) {
  // The code is the part before the underscore, and an encoding after the dot is ignored. Chinese
  // is split by region, the old code "in" becomes "id", and an empty, C or POSIX locale falls back
  // to English.
  const std::pair<const char*, const char*> cases[] = {
      {"ko_KR.UTF-8", "ko"}, {"zh_CN.UTF-8", "zhs"}, {"zh_TW", "zht"}, {"zh_HK.UTF-8", "zht"},
      {"in_ID", "id"},       {"en_US.UTF-8", "en"},  {"pt_BR", "pt"},  {"", "en"},
      {"C", "en"},           {"C.UTF-8", "en"},      {"POSIX", "en"},  {"de", "de"},
  };
  for (auto [locale, code] : cases) EXPECT_EQ(VZ::SupportTools::LanguageCodeOf(locale), code) << locale;
}

}  // namespace
