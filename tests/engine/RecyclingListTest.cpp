// The recycling list: a fixed set of cells covers a window of positions that follows the content as it moves.
#include <map>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "tests/engine/UiTestFixture.h"

namespace uitest {
namespace {

// Sits on the content object beside the list and receives its callbacks. The map is keyed by cell,
// so a cell that is reused overwrites its old position.
class Recorder : public eng::Component, public eng::IRecyclingListSetup {
  ENG_COMPONENT(Recorder)

 public:
  int postSetups = 0;
  std::map<const eng::GameObject*, int> shown;  // cell -> position
  int placements = 0;
  void OnPostSetupItems() override { ++postSetups; }
  void OnUpdateItem(int position, eng::GameObject* cell) override {
    shown[cell] = position;
    ++placements;
  }
};

class RecyclingListTest : public UiTest {};

TEST_F(RecyclingListTest, FourCellsFollowTheContentAndAScrollByOneStepMovesOneCell) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* content = eng::GameObject::Create("Content", canvas);
  auto* rt = eng::RectTransform::Ensure(content);
  // Anchors and pivot at the top centre make anchoredPosition.y zero at rest and positive as the
  // content moves up.
  rt->set_anchorMin({0.5f, 1});
  rt->set_anchorMax({0.5f, 1});
  rt->set_pivot({0.5f, 1});
  eng::GameObject* base = eng::GameObject::Create("Cell", content);
  eng::RectTransform::Ensure(base)->set_sizeDelta({100, 50});
  auto* rec = content->AddComponent<Recorder>();
  auto* list = content->AddComponent<eng::RecyclingList>();
  // Set after AddComponent but before the first frame runs, by the end of which the cells must
  // exist.
  list->itemBase = base;
  list->instantiateItemCount = 4;
  list->itemScale = 50;
  int heard = 0;
  list->onUpdateItem.push_back([&](int, eng::GameObject*) { ++heard; });
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(base->activeSelf()) << "the template stays hidden";
  ASSERT_EQ(list->cells().size(), 4u);
  EXPECT_EQ(rec->postSetups, 1);
  auto positions = [&] {
    std::vector<int> out;
    // operator[] inserts 0 for a cell that was never placed, so a missed placement would read as
    // position 0.
    for (auto& c : list->cells()) out.push_back(rec->shown[c.get()]);
    return out;
  };
  EXPECT_EQ(positions(), (std::vector<int>{0, 1, 2, 3}));
  // Position 2 lies two steps of 50 below the top.
  EXPECT_FLOAT_EQ(eng::RectTransform::Of(list->cells()[2].get())->anchoredPosition().y, -100);
  int before = rec->placements;
  // 60 / 50 rounds down to 1, so the window becomes 1 to 4 and only the cell that held 0 is placed
  // again.
  rt->set_anchoredPosition({0, 60});  // one step and a bit down
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(positions(), (std::vector<int>{4, 1, 2, 3})) << "the top cell went to the bottom";
  EXPECT_EQ(rec->placements - before, 1);
  // 1000 / 50 = 20, a jump far beyond the window, so all four cells get new positions at once.
  rt->set_anchoredPosition({0, 1000});
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(positions(), (std::vector<int>{20, 21, 22, 23}));
  EXPECT_EQ(list->firstPosition(), 20);
  rt->set_anchoredPosition({0, -30});  // pulled past the top: the positions above 0 are the setup's to hide
  eng::Engine::Get().RunFrames(1);
  // -30 / 50 must round down to -1; truncation would give 0.
  EXPECT_EQ(list->firstPosition(), -1);
  EXPECT_EQ(heard, rec->placements);
  before = rec->placements;
  list->Refresh();
  // Refresh places all four cells again although the content has not moved.
  EXPECT_EQ(rec->placements - before, 4);
}

}  // namespace
}  // namespace uitest
