/*
 * Tests the item kit from the inside out: an Item record sits in a Slot with a count and a state,
 * an Inventory component holds a row of slots, and ItemDatas keeps a catalogue of items by
 * identifier. A filled slot is in state WAIT, an equipped one in EQUIP and an empty one in NONE.
 * The types read and write themselves as JSON, and an Inventory also stores itself in PlayerPrefs,
 * which is why its tests run on the CoreTest fixture.
 */
#include <gtest/gtest.h>

#include "core/Item.h"
#include "core/QK/GameHelper/Inventory.h"
#include "core/QK/GameHelper/Item.h"
#include "core/QK/GameHelper/ItemDatas.h"
#include "core/QK/GameHelper/Slot.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using QK::GameHelper::Inventory;
using QK::GameHelper::Item;
using QK::GameHelper::ItemDatas;
using QK::GameHelper::Slot;
using State = Slot::STATE;

// Fields not named here keep their defaults. StackMaxCount therefore stays 100, which is the limit
// the inventory tests count on.
Item MakeItem(std::string id, int type, bool stack, bool consumable = false, bool equip = false) {
  Item i;
  i.ItemID = std::move(id);
  i.ItemType = type;
  i.isStack = stack;
  i.isConsumables = consumable;
  i.isEquipItem = equip;
  return i;
}

Slot Holding(const Item& item, int count, State state = State::WAIT) {
  Slot s;
  s.AddItem(item, count);
  // The state is written after AddItem, so the requested one stands whatever AddItem has set.
  s.State = state;
  return s;
}

TEST(ItemRecord, MissingKeysGiveTheDefaults) {
  Item i;
  ASSERT_TRUE(i.FromJson(R"({"ItemID":"Turruet7","ItemType":2,"Price":35})"));
  EXPECT_EQ(i.ItemID, "Turruet7");
  EXPECT_EQ(i.ItemType, 2);
  EXPECT_EQ(i.Price, 35);
  EXPECT_EQ(i.StackMaxCount, 100);
  EXPECT_TRUE(i.ItemData().empty());
  EXPECT_FALSE(i.isStack);
}

TEST(ItemRecord, TheDataMapIsReadFromKeyAndValueListsAndMergedIntoTheRecord) {
  Item i;
  // Reading merges into this map: Gold changes from 5 to 100, Percent is added and Old survives.
  // The two lists in the JSON are matched by position.
  i.set_ItemData({{"Old", "1"}, {"Gold", "5"}});
  ASSERT_TRUE(i.FromJson(R"({"_itemData":{"m_keys":["Gold","Percent"],"m_values":["100","0.25"]}})"));
  EXPECT_EQ(i.ItemData().at("Gold"), "100");
  EXPECT_EQ(i.ItemData().at("Percent"), "0.25");
  EXPECT_EQ(i.ItemData().at("Old"), "1");

  Item back;
  ASSERT_TRUE(back.FromJson(i.ToJson()));
  EXPECT_EQ(back.ItemData(), i.ItemData());
  EXPECT_EQ(back.ToJson(), i.ToJson());
}

TEST(ItemRecord, ATextThatIsNoRecordChangesNothing) {
  Item i = MakeItem("Keep", 3, true);
  // The cases are broken syntax, a list instead of an object, a price of the wrong type and a key
  // that is not text. A failed read must not leave a half-changed record, so the earlier values
  // are checked each time.
  for (const char* bad : {"{oops", "[1]", R"({"Price":"cheap"})", R"({"_itemData":{"m_keys":[1],"m_values":["a"]}})"}) {
    EXPECT_FALSE(i.FromJson(bad)) << bad;
    EXPECT_EQ(i.ItemID, "Keep") << bad;
    EXPECT_EQ(i.ItemType, 3) << bad;
  }
}

TEST(ItemSlot, UsingTheLastConsumableEmptiesTheSlot) {
  Slot s = Holding(MakeItem("Potion", 1, true, true), 2);
  // The first use lowers the count from 2 to 1 and keeps the slot. The second reaches 0, which
  // also removes the item.
  s.Use();
  EXPECT_EQ(s.Value, 1);
  EXPECT_EQ(s.State, State::WAIT);
  s.Use();
  EXPECT_EQ(s.State, State::NONE);
  EXPECT_FALSE(s.item);

  Slot sword = Holding(MakeItem("Sword", 1, false, false, true), 1);
  sword.Use();
  EXPECT_EQ(sword.State, State::NONE) << "using what is not consumable only empties the state";
  EXPECT_TRUE(sword.item);
  EXPECT_EQ(sword.Value, 1);
}

TEST(ItemSlot, ARoundTripKeepsStateCountAndItem) {
  Slot s = Holding(MakeItem("Sword", 4, false, false, true), 3, State::EQUIP);
  Slot back;
  ASSERT_TRUE(back.FromJson(s.ToJson()));
  EXPECT_EQ(back.State, State::EQUIP);
  EXPECT_EQ(back.Value, 3);
  ASSERT_TRUE(back.item);
  EXPECT_EQ(back.item->ItemID, "Sword");
  EXPECT_FALSE(back._itemJson.empty());
}

class InventoryTest : public coretest::CoreTest {
 protected:
  // The component belongs to the game object it is added to, so the caller gets only a reference.
  // The name matters because it is the key the inventory is stored under.
  Inventory& Make(std::vector<Slot> slots) {
    auto* inv = eng::GameObject::Create("Bag")->AddComponent<Inventory>();
    inv->InventoryName = "Bag";
    inv->_itemSlots = std::move(slots);
    return *inv;
  }
};

TEST_F(InventoryTest, AddingFillsStacksThenTheFirstEmptySlot) {
  Item gem = MakeItem("Gem", 1, true);
  Inventory& inv = Make({Holding(gem, 90), Holding(gem, 95), Slot{}});
  // The 20 gems are spread in slot order: 10 bring the first stack from 90 to 100, 5 bring the
  // second from 95 to 100, and the last 5 go into the empty slot.
  EXPECT_TRUE(inv.AddItem(&gem, 20));
  EXPECT_EQ(inv._itemSlots[0].Value, 100);
  EXPECT_EQ(inv._itemSlots[1].Value, 100);
  EXPECT_EQ(inv._itemSlots[2].Value, 5);
  EXPECT_EQ(inv._itemSlots[2].State, State::WAIT);
  EXPECT_FALSE(inv.AddItem(nullptr, 1));
}

TEST_F(InventoryTest, AddingWithNoStackAndNoEmptySlotChangesNothing) {
  Item gem = MakeItem("Gem", 1, true);
  Item sword = MakeItem("Sword", 2, false);
  Inventory& inv = Make({Holding(gem, 100), Holding(sword, 1)});
  // The whole inventory is compared as JSON, so a change to any stored part would show. The gem
  // stack is full and the sword does not stack, which leaves no room.
  std::string before = inv.ToJson();
  EXPECT_FALSE(inv.AddItem(&sword, 1));
  EXPECT_EQ(inv.ToJson(), before);
}

TEST_F(InventoryTest, EquippingUnequipsOnlyTheSameKind) {
  Item helmA = MakeItem("HelmA", 5, false, false, true);
  Item helmB = MakeItem("HelmB", 5, false, false, true);
  Item ring = MakeItem("Ring", 6, false, false, true);
  Inventory& inv = Make({Holding(helmA, 1, State::EQUIP), Holding(ring, 1, State::EQUIP), Holding(helmB, 1)});
  // Slots 0 and 2 share item type 5, so HelmA goes back to WAIT. The ring is type 6 and stays
  // equipped, which leaves two equipped items.
  inv.Equip(2);
  EXPECT_EQ(inv._itemSlots[0].State, State::WAIT);
  EXPECT_EQ(inv._itemSlots[1].State, State::EQUIP);
  EXPECT_EQ(inv._itemSlots[2].State, State::EQUIP);
  EXPECT_EQ(inv.GetEquipItemsData().size(), 2u);
  inv.Equip(9);  // out of range: nothing
}

TEST_F(InventoryTest, LookupsUseOccupiedSlotsOnly) {
  Item potion = MakeItem("Potion", 1, true, true);
  potion.set_ItemData({{"Heal", "5"}});
  Inventory& inv = Make({Holding(potion, 1), Slot{}});
  EXPECT_EQ(inv.GetItemData(0, "Heal"), "5");
  EXPECT_EQ(inv.GetItemData(0, "Nope"), "");
  // An empty slot and an index past the end are answered with a null pointer or an empty text, not
  // an error.
  EXPECT_EQ(inv.GetItemData(1), nullptr);
  EXPECT_EQ(inv.GetItemData(7, "Heal"), "");
  EXPECT_EQ(inv.GetTypeItemsData(1).size(), 1u);
  EXPECT_FALSE(inv.Use(1));
  EXPECT_TRUE(inv.Use(0));
  EXPECT_EQ(inv._itemSlots[0].State, State::NONE);
}

TEST_F(InventoryTest, TheInventoryIsStoredUnderItsName) {
  Item gem = MakeItem("Gem", 1, true);
  Inventory& inv = Make({Holding(gem, 42), Slot{}});
  inv.LocalSave();
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("Bag"));
  // The slots are cleared so that only the stored text can bring them back. The empty second slot
  // must return too, since positions matter.
  inv._itemSlots.clear();
  EXPECT_TRUE(inv.LocalLoad());
  ASSERT_EQ(inv._itemSlots.size(), 2u);
  EXPECT_EQ(inv._itemSlots[0].Value, 42);
  inv.InventoryName = "Empty";
  EXPECT_FALSE(inv.LocalLoad());
}

TEST(ItemCatalogue, SetItemListReplacesByIdentifier) {
  ItemDatas c;
  c.SetItemList(MakeItem("A", 1, false));
  c.SetItemList(MakeItem("B", 1, false));
  // The same identifier with another type replaces the entry in place: A stays first in the list,
  // and the map is updated with it.
  Item a2 = MakeItem("A", 9, false);
  c.SetItemList(a2);
  ASSERT_EQ(c.listItems.size(), 2u);
  EXPECT_EQ(c.listItems[0].ItemType, 9);
  EXPECT_EQ(c.dicItem.at("A").ItemType, 9);

  ItemDatas other;
  ASSERT_TRUE(other.FromJson(c.ToJson()));
  EXPECT_EQ(other.listItems.size(), 2u);
  EXPECT_TRUE(other.dicItem.empty()) << "reading replaces the list only";
}

// The leading :: selects the global Item, because plain Item means the record here. UpdateItem
// takes a position counted from 0 and keeps it plus one, so 4 becomes 5.
TEST(ListRow, UpdateItemCountsFromOne) {
  ::Item row;
  EXPECT_EQ(row.Index, 0);
  row.UpdateItem(4);
  EXPECT_EQ(row.Index, 5);
}

}  // namespace
