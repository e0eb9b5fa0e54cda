/*
 * Checks UI geometry against screen coordinates worked out by hand on a 720 by 1280 surface whose
 * origin is at the bottom left. The first tests place rectangles through anchors, pivot and
 * offsets, and compute canvas scale factors. Later ones run the layout pass over a column and a
 * grid and compare where the children end up. The drawing tests measure the renderer's triangle
 * counter before and after a draw, which shows both the shape of an image and whether it was sent
 * at all.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/UiTestFixture.h"

using eng::RectTransform;
using eng::Vector2;

namespace uitest {

class UiRectTest : public UiTest {};

TEST_F(UiRectTest, AnchorsPivotAndOffsetsPlaceTheRectangleOnTheScreen) {
  eng::GameObject* canvas = MakeCanvas();
  // In the third case anchor and pivot are both the top left corner, so {20, -30} puts that corner
  // at {20, 1250} and the 200 by 100 size reaches to {220, 1150}. In the fourth the anchors span
  // the width, so the size is relative: 720 - 40 = 680, from x 20 to 700.
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Vector2 worldMin, worldMax;  // expected screen corners (bottom left, top right)
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615}, {410, 665}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {720, 1280}},
      {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1150}, {220, 1250}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80}, {20, 10}, {700, 90}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {660, 1220}, {710, 1270}},
  };
  for (auto& c : cases) {
    eng::GameObject* go = eng::GameObject::Create("R", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.size);
    rt->set_anchoredPosition(c.pos);
    auto corners = rt->GetWorldCorners();
    // Corners run from the bottom left through the top left to the top right, so 0 and 2 are
    // opposite each other.
    EXPECT_NEAR(corners[0].x, c.worldMin.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.worldMin.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.worldMax.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.worldMax.y, 0.01f);
    eng::DestroyImmediate(go);
  }
}

TEST_F(UiRectTest, OffsetsAndDirectTransformEditsStayConsistent) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* go = eng::GameObject::Create("R", canvas);
  auto* rt = go->AddComponent<RectTransform>();
  rt->FillParent();
  rt->set_offsetMin({10, 20});
  rt->set_offsetMax({-30, -40});
  // The offsets are measured from the parent's edges: x runs from 10 to 690 and y from 20 to 1240.
  EXPECT_EQ(rt->size(), Vector2(720 - 40, 1280 - 60));
  // Code that moves the Transform moves the rectangle's anchored position with it.
  Vector2 before = rt->anchoredPosition();
  go->transform().localPosition += {25, 0, 0};
  EXPECT_NEAR(rt->anchoredPosition().x, before.x + 25, 0.001f);
  rt->Sync();
  // The left edge was at 10 and moved by 25.
  EXPECT_NEAR(rt->GetWorldCorners()[0].x, 35, 0.01f);
  // A rotated, scaled parent carries its children.
  go->transform().localScale = {2, 2, 1};
  eng::GameObject* child = eng::GameObject::Create("C", go);
  auto* crt = child->AddComponent<RectTransform>();
  crt->set_sizeDelta({10, 10});
  // The child reaches 5 from its centre, doubled to 10 by the parent's scale, so an offset of 9 is
  // inside and 11 is outside.
  EXPECT_TRUE(crt->ContainsScreenPoint(go->transform().position() + eng::Vector3{9, 9, 0}));
  EXPECT_FALSE(crt->ContainsScreenPoint(go->transform().position() + eng::Vector3{11, 0, 0}));
}

TEST_F(UiRectTest, CanvasScalerFactorsFollowTheMatchMode) {
  // Not attached to any object, as the factor depends only on these settings and the size passed
  // in.
  eng::CanvasScaler s;
  s.referenceResolution = {720, 1280};
  s.screenMatchMode = eng::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  s.matchWidthOrHeight = 0;
  // Matching the width alone gives 1080 / 720 = 1.5.
  EXPECT_NEAR(s.ScaleFor({1080, 2340}), 1.5f, 1e-5f);
  s.matchWidthOrHeight = 1;
  EXPECT_NEAR(s.ScaleFor({1080, 2340}), 2340.0f / 1280.0f, 1e-5f);
  s.matchWidthOrHeight = 0.5f;
  // The width asks for a factor of 2 and the height for 1. Halfway between them is their geometric
  // mean, about 1.414, and not the average of 1.5.
  EXPECT_NEAR(s.ScaleFor({1440, 1280}), std::sqrt(2.0f), 1e-5f);
  s.screenMatchMode = eng::CanvasScaler::ScreenMatchMode::Expand;
  // The ratios are 1536 / 720 = 2.133 and 2048 / 1280 = 1.6. Expand takes the smaller one and
  // Shrink the larger.
  EXPECT_NEAR(s.ScaleFor({1536, 2048}), 1.6f, 1e-5f);
  s.screenMatchMode = eng::CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_NEAR(s.ScaleFor({1536, 2048}), 2.1333333f, 1e-5f);
}

TEST_F(UiRectTest, LayoutGroupsPlaceActiveChildrenInOrder) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* col = eng::GameObject::Create("Col", canvas);
  auto* crt = col->AddComponent<RectTransform>();
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({0, 1});
  // With the pivot at the top left, a change of height moves the bottom edge and leaves the top in
  // place.
  crt->set_pivot({0, 1});
  // The height of 10 is only a start value; the fitter replaces it with the height of the rows.
  crt->set_sizeDelta({300, 10});
  auto* v = col->AddComponent<eng::VerticalLayoutGroup>();
  v->spacing = 5;
  // In the order left, right, top, bottom, as the checks for 10 from the left and 20 from the top
  // show.
  v->padding = {10, 0, 20, 0};
  auto* fit = col->AddComponent<eng::ContentSizeFitter>();
  fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) {
    auto* c = eng::GameObject::Create("Row" + std::to_string(i), col)->AddComponent<RectTransform>();
    c->set_sizeDelta({100, 40});
  }
  col->GetChild(2)->SetActive(false);
  // Runs the layout at once, so the positions can be read without running a frame.
  eng::UiSystem::LayoutNow();
  // Rows 0, 1, 3 stack down from the top padding; the hidden row takes no room.
  EXPECT_NEAR(RectTransform::Of(col->GetChild(0))->GetWorldCorners()[1].y, 1280 - 20, 0.01f);
  // Each row shown takes 40 plus the spacing of 5, so the next one starts 45 lower.
  EXPECT_NEAR(RectTransform::Of(col->GetChild(1))->GetWorldCorners()[1].y, 1280 - 20 - 45, 0.01f);
  EXPECT_NEAR(RectTransform::Of(col->GetChild(3))->GetWorldCorners()[1].y, 1280 - 20 - 90, 0.01f);
  EXPECT_NEAR(RectTransform::Of(col->GetChild(3))->GetWorldCorners()[0].x, 10, 0.01f);
  // The top padding, three visible rows and the two gaps between them make 150.
  EXPECT_NEAR(crt->size().y, 20 + 3 * 40 + 2 * 5, 0.01f);

  eng::GameObject* grid = eng::GameObject::Create("Grid", canvas);
  auto* grt = grid->AddComponent<RectTransform>();
  grt->set_sizeDelta({560, 400});
  auto* g = grid->AddComponent<eng::GridLayoutGroup>();
  g->cellSize = {100, 120};
  g->spacing = {10, 10};
  g->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 5;
  for (int i = 0; i < 7; ++i) eng::GameObject::Create("Card", grid)->AddComponent<RectTransform>();
  eng::UiSystem::LayoutNow();
  auto topLeft = [&](int i) { return RectTransform::Of(grid->GetChild(i))->GetWorldCorners()[1]; };
  // The grid is centred on the screen at {360, 640}, so half its size of 560 by 400 leads to its
  // top left corner.
  float left = 360 - 280, top = 640 + 200;
  EXPECT_NEAR(topLeft(0).x, left, 0.01f);
  EXPECT_NEAR(topLeft(4).x, left + 4 * 110, 0.01f);
  EXPECT_NEAR(topLeft(5).x, left, 0.01f);
  // Card 5 is the sixth and opens the second row, one cell height and one gap lower: 120 + 10.
  EXPECT_NEAR(topLeft(5).y, top - 130, 0.01f);
  // Seven cards in five columns need two rows. The preferred width of 540 does not depend on the
  // grid's own 560.
  EXPECT_EQ(g->PreferredSize(), Vector2(5 * 100 + 4 * 10, 2 * 120 + 10));
}

TEST_F(UiRectTest, ImagesDrawSlicedFilledAndRadialGeometry) {
  eng::GameObject* canvas = MakeCanvas();
  auto* img = eng::GameObject::Create("I", canvas)->AddComponent<eng::Image>();
  eng::RectTransform::Ensure(img->gameObject())->set_sizeDelta({300, 100});
  img->sprite = eng::SpriteCache::Load("Sprite/UI/Button_Green");
  ASSERT_TRUE(img->sprite);
  // The sliced case below needs borders to cut the picture into nine parts.
  ASSERT_GT(img->sprite->borderLeft, 0) << "the art's SpriteMeta gives buttons their borders";
  eng::Renderer& r = *eng::Engine::Get().renderer();
  // Applies the change, draws, and returns only the triangles that this draw added. The changes
  // stay on the image, so the later calls still have the Filled type and the amount of 0.5.
  auto trianglesOf = [&](auto setup) {
    setup();
    int64_t before = r.trianglesDrawn;
    eng::UiSystem::DrawNow();
    return r.trianglesDrawn - before;
  };
  EXPECT_EQ(trianglesOf([&] { img->type = eng::Image::Type::Simple; }), 2);
  // Nine patches of two triangles each.
  EXPECT_EQ(trianglesOf([&] { img->type = eng::Image::Type::Sliced; }), 18);
  EXPECT_EQ(trianglesOf([&] {
              img->type = eng::Image::Type::Filled;
              img->fillAmount = 0;
            }),
            0);
  // Half filled in a straight line, the image is still a single quad, only a smaller one.
  EXPECT_EQ(trianglesOf([&] { img->fillAmount = 0.5f; }), 2);
  EXPECT_GE(trianglesOf([&] { img->fillMethod = eng::Image::FillMethod::Radial360; }), 24);
  img->SetNativeSize();
  EXPECT_EQ(eng::RectTransform::Of(img->gameObject())->size(), img->sprite->size());
}

// A graphic that would colour no pixel (wholly off the surface, or wholly outside the mask it
// is under) is not sent to the renderer; one that reaches in by any amount still is.
TEST_F(UiRectTest, GraphicsOutsideTheSurfaceOrTheirMaskAreNotSentToTheRenderer) {
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* maskGo = eng::GameObject::Create("M", canvas);
  auto* maskRt = RectTransform::Ensure(maskGo);
  maskRt->set_sizeDelta({200, 200});  // centred: x 260..460, y 540..740 on the 720x1280 surface
  maskGo->AddComponent<eng::RectMask2D>();
  eng::Renderer& r = *eng::Engine::Get().renderer();
  // An image reaches 50 from its centre. At 411 its left edge is at 360 + 411 - 50 = 721, just off
  // the surface, while at 400 it is at 710 and still shows. Under the mask, which ends at x 460,
  // an offset of 200 starts at 510 and is cut away, and 140 starts at 450 and overlaps by 10.
  struct Case {
    const char* what;
    bool masked;
    Vector2 pos;  // the 100x100 image's centre, relative to the screen centre (or the mask's)
    int64_t triangles;
  } cases[] = {
      {"in the middle", false, {0, 0}, 2},
      {"just past the right edge", false, {411, 0}, 0},
      {"reaching 10 pixels in from the right", false, {400, 0}, 2},
      {"below the bottom edge", false, {0, -700}, 0},
      {"above the top edge", false, {0, 700}, 0},
      {"beyond the left edge", false, {-420, 0}, 0},
      {"inside the mask", true, {0, 0}, 2},
      {"beside the mask, on the surface", true, {200, 0}, 0},
      {"overlapping the mask's edge", true, {140, 0}, 2},
  };
  for (const auto& c : cases) {
    eng::GameObject* go = eng::GameObject::Create("I", c.masked ? maskGo : canvas);
    go->AddComponent<eng::Image>();
    auto* rt = RectTransform::Ensure(go);
    rt->set_sizeDelta({100, 100});
    rt->set_anchoredPosition(c.pos);
    // The counter keeps running, so only the difference belongs to this case.
    int64_t before = r.trianglesDrawn;
    eng::UiSystem::DrawNow();
    EXPECT_EQ(r.trianglesDrawn - before, c.triangles) << c.what;
    // Removed before the next case, whose draw would otherwise count this image as well.
    eng::DestroyImmediate(go);
  }
}

}  // namespace uitest
