// The advert manager over the advert stand-in: a finished video pays its reward exactly once or reports
// VideoFailed, whichever order the network reports the reward and the close in; "loaded now" is what a screen
// may offer; failed loads are tried again; the interstitial and the middle banner load as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Adverts.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "shop/VZ/AdmobManager.h"

namespace fs = std::filesystem;
using Order = eng::Adverts::EventOrder;

namespace {

// Runs the real manager in a headless engine with an empty data folder. The tests see its
// decisions in two places: the codes sent to the receive callback, collected in codes_, and the
// VideoFailed flag of the GameManager made here.
class AdmobManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "td-admob-test-XXXXXX").string();
    // mkdtemp replaces the X letters in the string itself, so templ holds the real path only after
    // this call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dataDir_ = templ;
    // The folder is set before the preferences are reloaded, so that they come from the new folder
    // and not from an earlier test's.
    eng::DataDir::Set(dataDir_.string());
    eng::PlayerPrefs::Reload();
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.data = dataDir_.string();
    cfg.logToFile = false;
    if (const char* r = std::getenv("TD_RESOURCES")) cfg.resources = r;
    ASSERT_TRUE(eng::Engine::Get().Init(cfg));
    eng::SceneManager::Register("Ads", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Ads");
    eng::Engine::Get().RunFrames(1);
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    eng::Adverts::Get().Reset();
    // A panel of half a second fits, even with the longest reward lag used below, into the two
    // seconds that Watch runs.
    eng::Adverts::Get().panelSeconds = 0.5f;
    // The callback is static and holds this fixture's address, so TearDown must clear it before
    // the fixture is gone.
    VZ::AdmobManager::receive() = [this](int code) { codes_.push_back(code); };
  }
  void TearDown() override {
    VZ::AdmobManager::receive() = nullptr;
    eng::Engine& e = eng::Engine::Get();
    // TearDown also runs when an assertion in SetUp failed, so the engine may not have been
    // started.
    if (e.initialized()) e.Shutdown();
    eng::MainThread::Drain();
    eng::SceneManager::Reset();
    eng::World::Get().Clear();
    eng::Adverts::Get().Reset();
    eng::PlayerPrefs::Reload();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  // Starts the manager and waits until both a video and an interstitial are loaded. A wait that
  // runs out is reported but does not end the test, and the manager is returned all the same.
  VZ::AdmobManager* Started() {
    auto* m = VZ::AdmobManager::Instance();
    m->initAdmob();
    EXPECT_TRUE(eng::Engine::Get().RunUntil([&] { return m->rewardLoadedNow() && m->bInterAdReady; }, 30));
    return m;
  }
  // Shows a video and runs until the manager has decided (or two seconds have passed).
  void Watch(VZ::AdmobManager* m, bool skip = false) {
    // A failed assertion leaves only this helper. The calling test goes on with its own checks.
    ASSERT_TRUE(m->showRewardAd());
    if (skip) {
      // Two frames let the panel open, and closing it then is well before its half second is over.
      eng::Engine::Get().RunFrames(2);
      eng::Adverts::Get().ClosePanel();
    }
    // The slowest case needs 0.5 seconds of panel and 1.0 of lag, so at 1.5 seconds even a late
    // reward has arrived before the test counts.
    eng::Engine::Get().RunSeconds(2.0);
  }
  // Code 53 is the one counted as a paid reward; other codes are collected but ignored.
  int Rewards() const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), 53)); }

  fs::path dataDir_;
  GameManager* gm_ = nullptr;
  std::vector<int> codes_;
};

TEST_F(AdmobManagerTest, AWatchedVideoPaysOnceInEitherEventOrderAndAnUnwatchedOneFails) {
  struct Case {
    const char* what;
    Order order;
    float lag;
    bool skip;
    eng::Adverts::Mode mode;
    int rewards;
    bool failed;
  } cases[] = {
      {"reward then close", Order::EarnedThenClosed, 0, false, eng::Adverts::Mode::On, 1, false},
      {"close, reward within the grace", Order::ClosedThenEarned, 0.2f, false, eng::Adverts::Mode::On, 1, false},
      {"close, reward too late", Order::ClosedThenEarned, 1.0f, false, eng::Adverts::Mode::On, 0, true},
      {"closed early by the player", Order::EarnedThenClosed, 0, true, eng::Adverts::Mode::On, 0, true},
      {"the network never pays", Order::EarnedThenClosed, 0, false, eng::Adverts::Mode::Fail, 0, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The codes and the flag are cleared for each case, so the expected numbers are per case and
    // do not add up.
    codes_.clear();
    gm_->VideoFailed = false;
    eng::Adverts::Get().eventOrder = k.order;
    eng::Adverts::Get().earnedLag = k.lag;
    eng::Adverts::Get().SetMode(k.mode);
    auto* m = Started();
    Watch(m, k.skip);
    EXPECT_EQ(Rewards(), k.rewards);
    EXPECT_EQ(gm_->VideoFailed, k.failed);
    // A reward that came too late never pays the next video.
    if (k.failed) {
      // In this mode the second video earns nothing itself, so an additional reward code could
      // only be the late one of the first. The codes are not cleared here, and the count must stay
      // at the case's 0.
      eng::Adverts::Get().SetMode(eng::Adverts::Mode::Fail);
      gm_->VideoFailed = false;
      ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return m->rewardLoadedNow(); }, 30));
      Watch(m);
      EXPECT_EQ(Rewards(), k.rewards) << "the next video paid a reward it was not given";
      EXPECT_TRUE(gm_->VideoFailed);
    }
    // The next case needs a new manager. The frame lets the destruction take effect before
    // Instance is asked again, and the panel time is set anew after the reset.
    eng::Destroy(m->gameObject());
    eng::Engine::Get().RunFrames(1);
    eng::Adverts::Get().Reset();
    eng::Adverts::Get().panelSeconds = 0.5f;
  }
}

TEST_F(AdmobManagerTest, LoadedNowIsFalseWhileAVideoIsShownOrReloadingButTheOldFlagStays) {
  // With a load of one second, the three frames below are far too few to finish it.
  eng::Adverts::Get().loadDelay = 1.0f;
  auto* m = VZ::AdmobManager::Instance();
  m->initAdmob();
  eng::Engine::Get().RunFrames(3);
  EXPECT_FALSE(m->rewardLoadedNow()) << "still loading";
  EXPECT_FALSE(m->showRewardAd());
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return m->rewardLoadedNow(); }, 120));
  EXPECT_TRUE(gm_->isRewardAdReady);
  ASSERT_TRUE(m->showRewardAd());
  EXPECT_FALSE(m->rewardLoadedNow());
  EXPECT_FALSE(eng::Adverts::Get().isRewardReady()) << "what the continue popup asks";
  // The panel closes after 0.5 seconds, which leaves 0.3 for the next load. That load needs 1.0,
  // so it is still running.
  eng::Engine::Get().RunSeconds(0.8);
  EXPECT_FALSE(m->rewardLoadedNow()) << "the next one is loading";
  // This flag keeps its old value during the reload, so it cannot tell whether a video can be
  // shown now; rewardLoadedNow can.
  EXPECT_TRUE(m->isRewardReady);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return m->rewardLoadedNow(); }, 120));
  EXPECT_EQ(Rewards(), 1);
}

TEST_F(AdmobManagerTest, AFailedVideoLoadIsTriedAgainAfterAGrowingWait) {
  auto& ads = eng::Adverts::Get();
  // Six failed attempts: the middle banner, the interstitial and the video fail at once, then the banner and
  // the video after one second, then the banner after two more; the video loads at its third attempt.
  for (int i = 0; i < 6; ++i) ads.failLoads.push_back(true);
  auto* m = VZ::AdmobManager::Instance();
  m->initAdmob();
  eng::Engine::Get().RunSeconds(0.5);
  EXPECT_FALSE(m->rewardLoadedNow());
  // By now only the first three attempts have been made, as the shortest wait is a whole second.
  const int early = ads.loadsStarted;
  // Waits of 1 and 2 seconds: loaded after about 3.
  EXPECT_TRUE(eng::Engine::Get().RunUntil([&] { return m->rewardLoadedNow(); }, 60 * 6));
  // More than two further loads are needed: banner and video after one second, and at least the
  // video's third attempt after that.
  EXPECT_GT(ads.loadsStarted, early + 2);
  EXPECT_TRUE(m->showRewardAd());
}

TEST_F(AdmobManagerTest, AnInterstitialAskedForBeforeItIsReadyOnlyLoadsAndReloadsAfterItsClose) {
  auto& ads = eng::Adverts::Get();
  // The list is used up in the order in which the loads start, so an additional load at start-up
  // would shift the failure to another advert.
  ads.failLoads = {false, true, false};  // the middle banner, then the interstitial fails once
  auto* m = VZ::AdmobManager::Instance();
  m->initAdmob();
  eng::Engine::Get().RunFrames(5);
  EXPECT_FALSE(m->bInterAdReady);
  // The interstitial is not loaded, so this request only starts a new load. Five frames later it
  // is ready, yet nothing has been shown.
  m->fullOnlyView();
  eng::Engine::Get().RunFrames(5);
  EXPECT_EQ(ads.shownInterstitials, 0) << "a request while not ready is never shown later";
  EXPECT_TRUE(m->bInterAdReady);
  m->fullOnlyView();
  EXPECT_TRUE(ads.isShowing());
  // One second covers the half-second panel and the load that follows its close.
  eng::Engine::Get().RunSeconds(1.0);
  EXPECT_TRUE(m->isInterClose);
  EXPECT_TRUE(m->bInterAdReady) << "loaded again after the close";
}

TEST_F(AdmobManagerTest, TheMiddleBannerLoadsOnceMoreAtItsFirstShowOnly) {
  auto& ads = eng::Adverts::Get();
  auto* m = Started();
  EXPECT_FALSE(ads.bannerShown());
  // Taken after the start-up loads, so the difference at the end counts only what the shows
  // caused.
  const int loads = ads.loadsStarted;
  m->middleOnlyView(true);
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(m->mRequestCount, 1);
  eng::Engine::Get().RunFrames(2);
  m->middleOnlyView(false);
  EXPECT_FALSE(ads.bannerShown());
  m->middleOnlyView(true);
  eng::Engine::Get().RunFrames(2);
  // Two shows and one hide added a single load, the one of the first show.
  EXPECT_EQ(ads.loadsStarted, loads + 1);
}

}  // namespace
