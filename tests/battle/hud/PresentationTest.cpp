// The battle's little animators and scene helpers: shakes that end back at rest, the lifted
// tutorial layer, pop-up and breathing scales, spinning, the trailing picture, the debug clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "battle/GameLinks.h"
#include "battle/effects/Recycle_Obj.h"
#include "battle/effects/UI_LineSprite.h"
#include "battle/effects/Worm.h"
#include "battle/hud/ActiveAction.h"
#include "battle/hud/CamShake.h"
#include "battle/hud/FrameChecker.h"
#include "battle/hud/ObjectLayer_Script.h"
#include "battle/hud/PingPong.h"
#include "battle/hud/PresentationLayouts.h"
#include "battle/hud/RotateObj.h"
#include "battle/hud/ScalePingpong.h"
#include "battle/hud/ShakeBoard.h"
#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {

// Each test builds its objects under a fresh root, and TearDown destroys that root at once, so
// nothing a test leaves there updates during the next one. The engine itself is shared and
// outlives the suite.
class PresentationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The engine is a single shared instance that another suite in the same program may already
    // have started, so Init runs only if nobody did. The fixed seed keeps random values repeatable
    // between runs.
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      cfg.seedSet = true;
      cfg.seed = 5;
      eng::Engine::Get().Init(cfg);
    }
  }
  void SetUp() override { root = eng::GameObject::Create("PresentationTest"); }
  void TearDown() override {
    // The time scale is global: a test that pauses it at 0 would otherwise leave the following
    // ones with frames in which no scaled time passes.
    eng::Time::set_timeScale(1);
    eng::DestroyImmediate(root);
  }
  // Runs whole engine frames, so components get their Start and updates as in play. The numbers
  // below count on 60 frames to a second of unscaled time.
  static void Frames(int n) { eng::Engine::Get().RunFrames(n); }

  eng::GameObject* root = nullptr;
};

void ExpectNear(eng::Vector3 a, eng::Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(PingPongTest, RisesAndFallsWithinItsLength) {
  // The wave has a period of twice its length: at length 1, 2.25 is 0.25 into the second period
  // and gives 0.25. A negative time mirrors, so -0.5 gives 0.5, and a length of 0 gives 0 instead
  // of dividing by it.
  struct Case {
    float t, length, expected;
  } cases[] = {{0, 1, 0},         {0.5f, 1, 0.5f},  {1, 1, 1},          {1.5f, 1, 0.5f}, {2, 1, 0},
               {2.25f, 1, 0.25f}, {-0.5f, 1, 0.5f}, {0.3f, 0.1f, 0.1f}, {7, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f) << c.t << " " << c.length;
}

TEST_F(PresentationTest, CamShakeSwingsAroundItsPlaceAndEndsExactlyThere) {
  auto* go = eng::GameObject::Create("Cam", root);
  const eng::Vector3 start{3, 4, -10};
  go->transform().localPosition = start;
  auto* shake = go->AddComponent<CamShake>();
  const float power = 2, speed = 10;
  shake->Shake(0.5f, power, speed);
  EXPECT_TRUE(shake->mIsPlaying);
  // Asked again mid-shake with a longer time: ignored, so the shake still ends after 0.5 s.
  shake->Shake(5, 7, 1);
  // These 20 frames cover about 0.33 s of the 0.5 s shake. The 40 after the loop bring the total
  // to 1 s, past the first request but well short of the ignored 5 s, so the final check tells the
  // two apart.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    if (!shake->mIsPlaying) break;
    eng::Vector3 p = go->transform().localPosition;
    float now = eng::Time::time();
    // The start coordinate only shifts the phase of the wave and is not added to the result: with
    // power 2 both axes move between -2 and 0 although the rest place is (3, 4). The clock is read
    // after the frame, so it is the same time the shake used.
    EXPECT_NEAR(p.x, -PingPong(now * speed + start.x, power), 1e-4f);
    EXPECT_NEAR(p.y, -PingPong(now * speed + start.y, power), 1e-4f);
    EXPECT_GE(p.x, -power - 1e-4f);
    EXPECT_LE(p.x, 1e-4f);
    EXPECT_EQ(p.z, start.z);
  }
  Frames(40);
  EXPECT_FALSE(shake->mIsPlaying);
  // Compared exactly, without a tolerance: the end of the shake has to put the remembered place
  // back, not merely come near it.
  EXPECT_EQ(go->transform().localPosition, start);
}

TEST_F(PresentationTest, CamShakeCutShortByHidingReturnsToRestAndShakesAgain) {
  auto* go = eng::GameObject::Create("Cam", root);
  go->transform().localPosition = {1, 2, 0};
  auto* shake = go->AddComponent<CamShake>();
  shake->Shake(10, 3, 10);
  Frames(3);
  // No frame runs between hiding and the checks, so the shake must end and restore its place
  // within SetActive itself. If a swung position were left behind, the next shake would take it
  // for its rest place.
  go->SetActive(false);
  EXPECT_FALSE(shake->mIsPlaying);
  EXPECT_EQ(go->transform().localPosition, (eng::Vector3{1, 2, 0}));
  go->SetActive(true);
  shake->Shake(0.1f, 3, 10);
  EXPECT_TRUE(shake->mIsPlaying);
  // Twelve frames are 0.2 s, twice the length of the second shake.
  Frames(12);
  EXPECT_FALSE(shake->mIsPlaying);
  EXPECT_EQ(go->transform().localPosition, (eng::Vector3{1, 2, 0}));
}

TEST_F(PresentationTest, ShakeBoardJumpsBetweenItsTurningPointsAtTheDefaultPower) {
  auto* go = eng::GameObject::Create("Board", root);
  go->transform().localPosition = {50, 20, 0};
  auto* board = go->AddComponent<ShakeBoard>();
  Frames(1);  // Start takes the place
  // The rest place is kept in two dimensions, so a depth is not remembered. The next test starts
  // at z 2 and expects z 0 after the stop for this reason.
  EXPECT_EQ(board->orijinPos, (eng::Vector2{50, 20}));
  board->SetPlay(true, 3);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    xs.push_back(go->transform().position().x);
  }
  // The swing reaches 10 to each side of x 50. At this power a single frame is enough to get from
  // one turning point to the other, so no value between 40 and 60 is seen.
  EXPECT_EQ(xs, (std::vector<float>{40, 60, 40, 60}));
}

TEST_F(PresentationTest, ShakeBoardStopsOnItsStartPointWhateverThePower) {
  for (float power : {3.0f, 0.3f, 0.05f, 0.0f}) {
    auto* go = eng::GameObject::Create("Board", root);
    go->transform().localPosition = {-5, 7, 2};
    auto* board = go->AddComponent<ShakeBoard>();
    Frames(1);
    board->SetPlay(true, power);
    for (int i = 0; i < 9; ++i) {
      Frames(1);
      float x = go->transform().position().x;
      // The same reach of 10 around x -5 gives the bounds -15 and 5. Power changes how the board
      // moves between them, not how far it may go.
      EXPECT_GE(x, -15.0f - 1e-3f) << power;
      EXPECT_LE(x, 5.0f + 1e-3f) << power;
    }
    board->SetPlay(false, power);
    EXPECT_FALSE(board->isPlaying);
    EXPECT_EQ(board->fTime, 0);
    EXPECT_EQ(go->transform().position(), (eng::Vector3{-5, 7, 0})) << power;
    // More frames after the stop show that no later update moves the board off its start point
    // again.
    Frames(3);
    EXPECT_EQ(go->transform().position(), (eng::Vector3{-5, 7, 0})) << power;
    eng::DestroyImmediate(go);
  }
}

TEST_F(PresentationTest, ObjectLayerLiftsTargetsInOrderAboveItsCoverAndPutsThemBack) {
  auto* panelA = eng::GameObject::Create("PanelA", root);
  auto* panelB = eng::GameObject::Create("PanelB", root);
  auto* summon = eng::GameObject::Create("Summon", panelA);
  auto* keep = eng::GameObject::Create("Keep", panelA);
  auto* tile = eng::GameObject::Create("Tile", panelB);
  panelB->transform().localPosition = {100, 0, 0};
  tile->transform().localPosition = {5, 6, 0};
  auto* layerGo = eng::GameObject::Create("Layer", root);
  eng::GameObject::Create("Cover", layerGo);
  auto* layer = layerGo->AddComponent<ObjectLayer_Script>();

  layer->ReturnTargets();  // nothing remembered yet: nothing moves
  EXPECT_EQ(tile->parent(), panelB);

  // The order differs from the order of creation, so the child checks below prove that the list
  // decides who lies on top. Targets are appended after Cover, and later siblings are drawn over
  // earlier ones.
  layer->m_Targets = {tile, summon};
  layer->SetTargets();
  ASSERT_EQ(layerGo->childCount(), 3);
  EXPECT_EQ(layerGo->GetChild(0)->name(), "Cover");
  EXPECT_EQ(layerGo->GetChild(1), tile);
  EXPECT_EQ(layerGo->GetChild(2), summon);
  // The tile's world place is 100 from its panel plus 5 of its own. Changing the parent must
  // recompute the local position, both here and on the way back.
  ExpectNear(tile->transform().position(), {105, 6, 0});  // stays where it is seen
  EXPECT_EQ(panelA->childCount(), 1);

  layer->ReturnTargets();
  EXPECT_EQ(tile->parent(), panelB);
  EXPECT_EQ(summon->parent(), panelA);
  EXPECT_EQ(keep->parent(), panelA);
  ExpectNear(tile->transform().position(), {105, 6, 0});
  EXPECT_EQ(layerGo->childCount(), 1);
}

TEST_F(PresentationTest, ObjectLayerSkipsDestroyedTargetsAndKeepsOrphansOnTheLayer) {
  auto* panelA = eng::GameObject::Create("PanelA", root);
  auto* panelB = eng::GameObject::Create("PanelB", root);
  auto* a = eng::GameObject::Create("A", panelA);
  auto* gone = eng::GameObject::Create("Gone", panelA);
  auto* b = eng::GameObject::Create("B", panelB);
  auto* layerGo = eng::GameObject::Create("Layer", root);
  auto* layer = layerGo->AddComponent<ObjectLayer_Script>();
  // The handle is taken while the object still exists and turns empty once it is destroyed,
  // whereas a raw pointer in the list would dangle.
  eng::Handle<eng::GameObject> goneHandle(gone);
  eng::DestroyImmediate(gone);
  layer->SetTargets({a, goneHandle, b});  // the list form: no ordering asked
  EXPECT_EQ(a->parent(), layerGo);
  EXPECT_EQ(b->parent(), layerGo);
  // The destroyed target keeps an entry too, so the remembered parents stay in step with the
  // targets by index. Dropping it would give b the parent that belongs to another entry.
  ASSERT_EQ(layer->m_OrijinParent.size(), 3u);

  // By now b hangs on the layer, so it survives its old panel and only the remembered parent is
  // lost.
  eng::DestroyImmediate(panelB);
  // The capture has to exist before ReturnTargets runs, or the message about the lost parent would
  // be missed.
  eng::LogCapture log;
  layer->ReturnTargets();
  EXPECT_EQ(a->parent(), panelA);
  EXPECT_EQ(b->parent(), layerGo);  // its parent is gone: not thrown out of the canvas
  EXPECT_TRUE(log.Contains("ObjectLayer_Script"));
}

TEST_F(PresentationTest, ActiveActionGrowsFromNothingToItsOwnSizeEachTimeItIsShown) {
  auto* go = eng::GameObject::Create("Pop", root);
  go->transform().localScale = {2, 3, 1};
  auto* pop = go->AddComponent<ActiveAction>();
  // The size is taken as soon as the component is added, before a frame runs. Hiding sets the
  // scale to zero, so reading the size again on a later showing would make the target size zero;
  // the second round guards against that.
  EXPECT_EQ(pop->m_StartSize, (eng::Vector2{2, 3}));
  for (int round = 0; round < 2; ++round) {
    go->SetActive(false);
    EXPECT_EQ(go->transform().localScale, eng::Vector3::zero());
    go->SetActive(true);
    EXPECT_EQ(pop->time, 0);
    float last = 0;
    // After 6 frames the object must still be below full size and after 16 it must have reached
    // it, so the growth takes between 0.1 and about 0.27 s. The ratio 3 / 2 = 1.5 holds
    // throughout, and z is 0 because the kept size has only two dimensions.
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      eng::Vector3 s = go->transform().localScale;
      EXPECT_GT(s.x, last);
      EXPECT_LT(s.x, 2);
      EXPECT_NEAR(s.y / s.x, 1.5f, 1e-4f);
      EXPECT_EQ(s.z, 0);
      last = s.x;
    }
    Frames(10);  // time passes 1 after 1/speed seconds: the full size exactly
    EXPECT_EQ(go->transform().localScale, (eng::Vector3{2, 3, 0}));
  }
}

TEST_F(PresentationTest, ScalePingpongStaysBetweenItsSizeAndTheSwing) {
  struct Case {
    float size, speed;
    eng::Vector3 origin;
  } cases[] = {{0.1f, 1, {1, 1, 1}}, {0.5f, 3, {2, 0.5f, 1}}, {0.2f, 0.5f, {1, 1, 1}}};
  for (const Case& c : cases) {
    auto* go = eng::GameObject::Create("Breath", root);
    go->transform().localScale = c.origin;
    auto* sp = go->AddComponent<ScalePingpong>();
    sp->pingpongSize = c.size;
    sp->speed = c.speed;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      eng::Vector3 s = go->transform().localScale;
      // The swing is added to each axis, not multiplied: with origin (2, 0.5, 1) and size 0.5, x
      // runs from 2 to 2.5 and y from 0.5 to 1. One offset read from x must therefore fit y and z
      // as well.
      float p = s.x - c.origin.x;
      EXPECT_NEAR(s.y - c.origin.y, p, 1e-5f);
      EXPECT_NEAR(s.z - c.origin.z, p, 1e-5f);
      EXPECT_NEAR(p, PingPong(sp->time * c.speed, c.size), 1e-5f);
      lo = std::min(lo, p);
      hi = std::max(hi, p);
    }
    EXPECT_EQ(sp->originSize(), c.origin);
    EXPECT_GE(lo, 0) << c.size;
    EXPECT_LE(hi, c.size + 1e-5f) << c.size;
    // Over four seconds each wave reaches both ends within a frame's step.
    float step = c.speed / 60.0f;
    // A frame can jump over the exact turning point, so the extremes only have to come within one
    // step of it. At speed 3 that is 3 / 60 = 0.05. The slowest wave lasts 2 x 0.2 / 0.5 = 0.8 s,
    // so the 240 frames hold five of them.
    EXPECT_LE(lo, step) << c.size;
    EXPECT_GE(hi, c.size - step) << c.size;
    go->SetActive(false);
    EXPECT_EQ(sp->time, 0);
    eng::DestroyImmediate(go);
  }
}

TEST_F(PresentationTest, RotateObjTurnsBySpeedPerSecondInItsDirection) {
  for (bool right : {true, false}) {
    auto* go = eng::GameObject::Create("Spin", root);
    go->transform().localRotation = 30;
    auto* r = go->AddComponent<RotateObj>();
    r->isRight = right;
    r->Speed = 90;
    Frames(60);
    // One second at 90 degrees takes 30 to 120 or to -60. The angle is kept as a plain number and
    // is not wrapped to 300.
    EXPECT_NEAR(go->transform().localRotation, right ? 120.0f : -60.0f, 1e-2f);
    eng::DestroyImmediate(go);
  }
}

TEST_F(PresentationTest, FrameCheckerSmoothsTheUnscaledFrameTime) {
  auto* go = eng::GameObject::Create("Fps", root);
  auto* fc = go->AddComponent<FrameChecker>();
  eng::Time::set_timeScale(0);  // a paused battle still counts
  Frames(1);
  const float frame = eng::Time::unscaledDeltaTime();
  // With a frame time of 0 the checks below would hold for a checker that does nothing.
  ASSERT_GT(frame, 0);
  EXPECT_NEAR(fc->deltaTime, frame * 0.1f, 1e-7f);
  Frames(1);
  // Each frame closes a tenth of the gap to the current frame time: 0.1 from zero, then 0.1 + 0.9
  // x 0.1 = 0.19. After 200 more frames the remaining gap, 0.9 to the power 202, is far below the
  // tolerance.
  EXPECT_NEAR(fc->deltaTime, frame * 0.19f, 1e-7f);
  Frames(200);
  EXPECT_NEAR(fc->deltaTime, frame, frame * 1e-4f);
}

TEST_F(PresentationTest, FrameCheckerShowsTheMatchClockOnlyInPvp) {
  GameManager* gm = GameManager::Instance();
  // A manager left by another suite is reused. A new one is hung under root, so TearDown removes
  // it.
  if (!gm) gm = eng::GameObject::Create("GameManager", root)->AddComponent<GameManager>();
  ASSERT_NE(gm, nullptr);
  // The mode and the match clock are shared with other tests, so both are saved here and put back
  // at the end. The clock is replaced by a fixed 12.5 to make the text predictable without a
  // running match.
  const auto savedMode = gm->gameMode;
  auto savedClock = GameLinks::Pvp().networkTime;
  GameLinks::Pvp().networkTime = [] { return 12.5f; };
  auto* fc = eng::GameObject::Create("Fps", root)->AddComponent<FrameChecker>();

  gm->gameMode = GameManager::GameMode::Stage;
  EXPECT_FALSE(fc->OnGUI());
  gm->gameMode = GameManager::GameMode::Infinity;
  EXPECT_FALSE(fc->OnGUI());
  gm->gameMode = GameManager::GameMode::Pvp;
  auto label = fc->OnGUI();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "12.5");
  EXPECT_EQ(label->fontSize, eng::Screen::height() * 6 / 100);
  EXPECT_EQ(label->x, 0);
  EXPECT_EQ(label->y, 0);
  EXPECT_EQ(label->w, static_cast<float>(eng::Screen::width()));
  EXPECT_EQ(label->h, static_cast<float>(label->fontSize));
  EXPECT_EQ(label->color, (eng::Color{0, 0, 0.5f, 1}));

  gm->gameMode = savedMode;
  GameLinks::Pvp().networkTime = savedClock;
}

TEST_F(PresentationTest, WormTrailsItsTargetAndGoesWithIt) {
  auto* target = eng::GameObject::Create("Target", root);
  eng::RectTransform::Ensure(target)->set_sizeDelta({100, 50});
  target->transform().localScale = {2, 2, 1};
  eng::Vector3 tp = target->transform().position();
  auto* follower = eng::GameObject::Create("Worm", root);
  follower->transform().localPosition = {tp.x + 200, tp.y, 5};
  auto* worm = follower->AddComponent<Worm>();
  worm->Init(target, nullptr);
  // This width is also the distance the follower keeps from its target: it comes to rest at tp.x +
  // 40.
  EXPECT_NEAR(worm->mTargetWidth, 40, 1e-4f);
  EXPECT_EQ(follower->transform().localScale, (eng::Vector3{2, 2, 1}));
  worm->UpdateFollow(0.05f);  // half way toward its place behind the target
  // From 200 to 40 is a way of 160, and half of it leaves 120. Since 0.05 s is half way, the full
  // move takes 0.1 s; the next call brings the time to 0.11 s, which is held at the end point
  // instead of overshooting. The depth of 5 is dropped to 0.
  ExpectNear(follower->transform().position(), {tp.x + 120, tp.y, 0});
  worm->UpdateFollow(0.06f);  // past 1: lands on its place, and the timer starts over
  ExpectNear(follower->transform().position(), {tp.x + 40, tp.y, 0});
  EXPECT_EQ(worm->mTime, 0);

  // The worm is about to be destroyed, so its end is checked through a handle and not through the
  // pointer. Without a target, UpdateFollow gives up its own object, and ProcessDestroys carries
  // that out without running a frame.
  eng::Handle<Worm> h(worm);
  eng::DestroyImmediate(target);
  worm->UpdateFollow(0.02f);
  eng::World::Get().ProcessDestroys();
  EXPECT_FALSE(h);
}

class CountingEffect : public Recycle_Obj {
  ENG_COMPONENT(CountingEffect)
 public:
  // Replaces the normal stopping with a count, so a test can see both when the line asks for a
  // stop and that it asks just once.
  void Stop() override { ++stops; }
  int stops = 0;
};

TEST_F(PresentationTest, LineSpriteWithTwoLoopsOfFourStopsItsEffectAfterEightChanges) {
  auto* go = eng::GameObject::Create("Spark", root);
  auto* effect = go->AddComponent<CountingEffect>();
  auto* line = go->AddComponent<UI_LineSprite>();
  line->spriteCount = 4;
  line->recycle_Obj = effect;
  line->SetPoints({{0, 0}, {10, 0}, {10, 10}});
  line->SetLoopCount(2);
  const float dt = 0.05f;  // 25 x 0.05 = 1.25: one sprite change per call
  // Two loops of four sprites make eight changes, and Stop must come with the eighth. The surplus
  // of 0.25 in a call does not bring it forward: by gathered time alone, seven calls would give
  // 8.75 and end it a call early.
  for (int change = 1; change <= 8; ++change) {
    line->LineUpdate(dt);
    EXPECT_EQ(effect->stops, change == 8 ? 1 : 0) << change;
  }
  EXPECT_EQ(line->index, 0);
}

TEST_F(PresentationTest, LayoutsCarryTheHelpersWithTheirFields) {
  // The layout builder finds components by their type name, so the helpers must be registered
  // before Build.
  RegisterPresentationLayouts();
  const auto node = nlohmann::json::parse(R"({
    "name": "Tutorial",
    "children": [
      {"name": "Panel", "children": [{"name": "Summon"}, {"name": "SpUp"}]},
      {"name": "Layer",
       "components": [{"type": "ObjectLayer_Script", "m_Targets": [{"ref": "Panel/SpUp"}, {"ref": "Panel/Summon"}]}],
       "children": [{"name": "Cover"}]},
      {"name": "Spinner", "components": [{"type": "RotateObj", "isRight": true, "Speed": 45}]},
      {"name": "Glow", "components": [{"type": "ScalePingpong", "pingpongSize": 0.3, "speed": 2}]},
      {"name": "Board", "components": [{"type": "ShakeBoard", "shakePower": 0.5}, {"type": "CamShake"}]}
    ]})");
  eng::GameObject* built = eng::Layout::Build(node, "PresentationTest", root);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(eng::Layout::lastErrors(), 0);
  auto* layer = built->Find("Layer")->GetComponent<ObjectLayer_Script>();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->m_Targets.size(), 2u);
  layer->SetTargets();
  // SpUp comes first in the target list but second in Panel, so this order shows that the
  // references were resolved as listed. Child 0 is Cover, which was on the layer before.
  EXPECT_EQ(built->Find("Layer")->GetChild(1)->name(), "SpUp");
  EXPECT_EQ(built->Find("Layer")->GetChild(2)->name(), "Summon");
  auto* spin = built->Find("Spinner")->GetComponent<RotateObj>();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->isRight);
  EXPECT_EQ(spin->Speed, 45);
  auto* glow = built->Find("Glow")->GetComponent<ScalePingpong>();
  ASSERT_NE(glow, nullptr);
  // The value is parsed from decimal text and 0.3 has no exact binary form, hence the float
  // comparison. The whole numbers 45 and 2 can be compared exactly.
  EXPECT_FLOAT_EQ(glow->pingpongSize, 0.3f);
  EXPECT_EQ(glow->speed, 2);
  auto* board = built->Find("Board");
  ASSERT_NE(board->GetComponent<ShakeBoard>(), nullptr);
  EXPECT_FLOAT_EQ(board->GetComponent<ShakeBoard>()->shakePower, 0.5f);
  EXPECT_NE(board->GetComponent<CamShake>(), nullptr);
}

}  // namespace
