#include <gtest/gtest.h>

#include <string>

#include "battle/board/BoardView.h"

TEST(BoardViewTest, EachTurretKindIsDrawnWithItsOwnPicture) {
  // The turret pictures count from 0, like the deck slots that show turret index = kind - 1.
  struct Case {
    int kind;
    const char* picture;
  };
  const Case cases[] = {
      {1, "Sprite/Turret/Turret_00"}, {5, "Sprite/Turret/Turret_04"}, {63, "Sprite/Turret/Turret_62"}};
  for (const auto& c : cases) EXPECT_EQ(BoardView::TurretPicture(c.kind), c.picture) << "kind " << c.kind;
}
