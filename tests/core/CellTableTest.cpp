#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QK/XML/CellTable.h"

namespace {

using QK::XML::CellTable;

TEST(CellTable, TextsHandedOutStayValidWhileTheTableGrows) {
  CellTable t(64);  // far too small a first block: later texts go to blocks of their own
  t.Add("1", "Name", "first");
  std::string_view early = *t.Find("1", "Name");
  // Enough records and cells to grow both indexes and the cell array many times over.
  for (int i = 0; i < 5000; ++i)
    t.Add(std::to_string(i % 700), "Attr" + std::to_string(i / 700), "value " + std::to_string(i));
  t.Set("1", "Extra", std::string(10000, 'x'));
  EXPECT_EQ(early, "first");
  EXPECT_EQ(t.size(), 700u);
  for (int i = 0; i < 5000; ++i) {
    auto v = t.Find(std::to_string(i % 700), "Attr" + std::to_string(i / 700));
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(*v, "value " + std::to_string(i));
  }
  EXPECT_FALSE(t.Find("700", "Attr0"));
  EXPECT_FALSE(t.Find("1", "Attr8"));
  // A table moved away keeps its texts where they were.
  CellTable moved = std::move(t);
  EXPECT_EQ(early, "first");
  EXPECT_EQ(moved.Find("1", "Extra")->size(), 10000u);
}

TEST(CellTable, TextsInsideItsSourceAreViewedThereAndOthersCopied) {
  auto owned = std::make_unique<std::string>("7 Atk 15 Hp");
  const std::string_view source = *owned;
  CellTable t(std::move(owned));
  auto inside = [&](std::string_view v) {
    return v.data() >= source.data() && v.data() < source.data() + source.size();
  };
  t.Add(source.substr(0, 1), source.substr(2, 3), source.substr(6, 2));
  std::string outside = "99";
  t.Add("7", source.substr(9, 2), outside);
  // A view that ends at the source's end is inside; one that runs on past it (here over the
  // terminating zero) is copied.
  t.Add("8", "End", source.substr(9));
  t.Add("8", "Past", std::string_view(source.data() + 9, 3));
  outside = "xx";
  EXPECT_TRUE(inside(*t.Find("7", "Atk")));
  EXPECT_EQ(t.Find("7", "Atk"), "15");
  EXPECT_EQ(t.FindRecord("7")->id().data(), source.data());
  EXPECT_EQ(t.Find("7", "Hp"), "99");
  EXPECT_FALSE(inside(*t.Find("7", "Hp")));
  EXPECT_TRUE(inside(*t.Find("8", "End")));
  EXPECT_EQ(t.Find("8", "Past"), std::string_view("Hp\0", 3));
  EXPECT_FALSE(inside(*t.Find("8", "Past")));
  // Moving the table keeps the source where it was.
  CellTable moved = std::move(t);
  EXPECT_EQ(moved.source().data(), source.data());
  EXPECT_EQ(moved.Find("7", "Atk"), "15");
  // Handed on to a table read again from the start.
  CellTable again(moved.TakeSource());
  EXPECT_TRUE(moved.source().empty());
  EXPECT_EQ(again.source(), "7 Atk 15 Hp");
}

TEST(CellTable, SetAndEraseRestoreWhatTheTableHeld) {
  // The order a test writes and then puts back cells in: overwrite, add, remove, add again.
  CellTable t;
  t.Add("7", "Atk", "15");
  t.Add("7", "Hp", "3");
  EXPECT_EQ(t.Set("7", "Atk", "99"), "15");
  EXPECT_EQ(t.Set("7", "Speed", "2"), std::nullopt);
  EXPECT_EQ(t.Set("8", "Atk", "1"), std::nullopt);  // a new record
  EXPECT_EQ(t.FindRecord("7")->size(), 3u);
  t.Erase("7", "Speed");
  t.Erase("7", "Speed");    // twice is nothing
  t.Erase("9", "Atk");      // nor is a miss
  t.Erase("7", "Nothing");  // of either kind
  EXPECT_FALSE(t.Find("7", "Speed"));
  EXPECT_EQ(t.FindRecord("7")->size(), 2u);
  EXPECT_EQ(t.Set("7", "Speed", "4"), std::nullopt);  // an erased cell held nothing
  EXPECT_EQ(t.Find("7", "Speed"), "4");
  EXPECT_EQ(t.Set("7", "Atk", "15"), "99");
  using Cells = std::vector<std::pair<std::string_view, std::string_view>>;
  EXPECT_EQ(t.FindRecord("7")->Cells(), (Cells{{"Atk", "15"}, {"Hp", "3"}, {"Speed", "4"}}));
  // A repeated attribute added later keeps the first text, unlike a write.
  t.Add("7", "Hp", "5");
  EXPECT_EQ(t.Find("7", "Hp"), "3");
  // Records in the order they first appeared, ids and empty texts kept as given.
  t.Add("", "Note", "");
  std::vector<std::string_view> ids;
  for (const auto& r : t.Records()) ids.push_back(r.id());
  EXPECT_EQ(ids, (std::vector<std::string_view>{"7", "8", ""}));
  EXPECT_EQ(t.Find("", "Note"), "");
  t.Clear();
  EXPECT_TRUE(t.empty());
  EXPECT_FALSE(t.Find("7", "Atk"));
}

TEST(CellTable, RecordsSharingAttributesInAnyOrderKeepTheirOwnCells) {
  // Records mostly list one set of attributes in one order; these also skip, reorder, repeat
  // and bring in names of their own, so every way of matching a name to its cell is taken.
  using Cells = std::vector<std::pair<std::string_view, std::string_view>>;
  const std::vector<std::pair<std::string, Cells>> records = {
      {"1", {{"Name", "a"}, {"Atk", "1"}, {"Hp", "2"}}},
      {"2", {{"Name", "b"}, {"Atk", "3"}, {"Hp", "4"}}},
      {"3", {{"Hp", "5"}, {"Name", "c"}}},
      {"4", {{"Atk", "6"}, {"Atk", "7"}, {"Speed", "8"}, {"Name", "d"}}},
      {"5", {{"Speed", "9"}, {"Hp", "10"}, {"Atk", "11"}}},
      {"6", {}},
  };
  CellTable t;
  for (const auto& [id, cells] : records)
    for (const auto& [attribute, value] : cells) t.Add(id, attribute, value);
  t.Add("6", "Name", "e");    // a record's cells need not come in a row
  t.Add("1", "Speed", "12");  // nor come back next to the record's first cells
  t.Add("1", "Speed", "13");
  t.Add("3", "Name", "x");  // repeats of cells out of the records' common order
  t.Add("5", "Hp", "14");
  EXPECT_EQ(t.size(), 6u);
  const std::vector<std::pair<std::string, Cells>> expected = {
      {"1", {{"Name", "a"}, {"Atk", "1"}, {"Hp", "2"}, {"Speed", "12"}}},
      {"2", {{"Name", "b"}, {"Atk", "3"}, {"Hp", "4"}}},
      {"3", {{"Hp", "5"}, {"Name", "c"}}},
      {"4", {{"Atk", "6"}, {"Speed", "8"}, {"Name", "d"}}},
      {"5", {{"Speed", "9"}, {"Hp", "10"}, {"Atk", "11"}}},
      {"6", {{"Name", "e"}}},
  };
  for (const auto& [id, cells] : expected) {
    auto record = t.FindRecord(id);
    ASSERT_TRUE(record) << id;
    EXPECT_EQ(record->Cells(), cells) << id;
    for (const auto& [attribute, value] : cells) {
      EXPECT_EQ(t.Find(id, attribute), value) << id << " " << attribute;
      EXPECT_EQ(record->Find(attribute), value) << id << " " << attribute;
    }
  }
  // A record that comes back when the table has grown to where its cell of an attribute would
  // stand in the common order, that cell having been added earlier out of that order.
  CellTable back;
  for (const char* attribute : {"x", "y", "z", "w"}) back.Add("B", attribute, "b");
  back.Add("A", "x", "1");
  back.Add("A", "w", "first");
  back.Add("C", "x", "2");
  back.Add("A", "w", "second");
  EXPECT_EQ(back.Find("A", "w"), "first");
  EXPECT_EQ(back.FindRecord("A")->Cells(), (Cells{{"x", "1"}, {"w", "first"}}));
  EXPECT_EQ(back.Set("A", "w", "third"), "first");
  EXPECT_EQ(back.FindRecord("A")->size(), 2u);
  // A name another record has is still a miss here, as is a name no record has.
  EXPECT_FALSE(t.Find("3", "Atk"));
  EXPECT_FALSE(t.FindRecord("6")->Find("Hp"));
  EXPECT_FALSE(t.Find("1", "Range"));
}

}  // namespace
