// The start-up routing with the shop's real consent, cross-promotion and advert services bound: which
// first scene a player gets for the phone's network country, the stored answers, the catalogue's state
// and the purchase and first-run flags.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/Initialize.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Adverts.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "shop/ShopBootBinding.h"
#include "shop/VZ/AdmobManager.h"
#include "shop/VZ/GdprManager.h"
#include "shop/VZ/MoreManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The scenes the boot may choose. They are registered empty, because the tests look only at the
// name of the active one.
const char* const kFirstScenes[] = {"AgreeScene", "GdprScene", "MoreScene", "Loading"};

// Runs the boot with the shop's services bound to it. A test sets the stored flags, the locale
// and, if needed, a local catalogue server, then lets the boot choose and compares the scene's
// name.
class BootServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests change LC_ALL for the whole process. The old value is kept here, and no value
    // means that it was not set, in which case TearDown removes it again.
    if (const char* l = std::getenv("LC_ALL")) savedLocale_ = l;
    std::string templ = (fs::temp_directory_path() / "td-boot-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dataDir_ = templ;
    eng::DataDir::Set(dataDir_.string());
    eng::PlayerPrefs::Reload();
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.data = dataDir_.string();
    // A fixed seed gives the engine the same random numbers in each run.
    cfg.seedSet = true;
    cfg.seed = 5;
    cfg.logToFile = false;
    if (const char* r = std::getenv("TD_RESOURCES")) cfg.resources = r;
    ASSERT_TRUE(eng::Engine::Get().Init(cfg));
    eng::SceneManager::Register("Boot", [](eng::Scene&) {});
    for (const char* s : kFirstScenes) eng::SceneManager::Register(s, [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Boot");
    eng::Engine::Get().RunFrames(1);
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    eng::Adverts::Get().Reset();
    // These settings are static and would outlast a test, so they are cleared here and again in
    // TearDown.
    VZ::MoreManager::settings() = {};
    BindShopToBoot();
  }

  void TearDown() override {
    // The bound services are static too, and are removed before the engine and the managers behind
    // them go away.
    Initialize::services() = {};
    VZ::MoreManager::settings() = {};
    // Stopping makes the listening call return, so the join can end. Both must happen before the
    // members are destroyed, because the handlers use them and a thread still joinable at its
    // destruction ends the program.
    if (server_) {
      server_->stop();
      serverThread_.join();
    }
    eng::Engine& e = eng::Engine::Get();
    if (e.initialized()) e.Shutdown();
    eng::MainThread::Drain();
    eng::SceneManager::Reset();
    eng::World::Get().Clear();
    eng::Adverts::Get().Reset();
    eng::PlayerPrefs::Reload();
    if (savedLocale_)
      setenv("LC_ALL", savedLocale_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  // A phone on this network locale and new managers, as at a fresh start of the game.
  void FreshStart(const std::string& locale) {
    // The locale is set first, so the new managers are created under it. Instance makes a manager
    // if there is none, and the frame lets the old ones go before anybody asks for them again.
    setenv("LC_ALL", locale.c_str(), 1);
    eng::Destroy(VZ::GdprManager::Instance()->gameObject());
    eng::Destroy(VZ::MoreManager::Instance()->gameObject());
    eng::Engine::Get().RunFrames(1);
  }

  std::string ActiveScene() const {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }

  // The boot object's whole road: its start, the one-second wait and the first-scene choice.
  std::string Boot() {
    // Going back to the empty scene first means that a scene left over from an earlier boot in the
    // same test cannot be taken for this one's choice.
    eng::SceneManager::LoadScene("Boot");
    eng::Engine::Get().RunFrames(1);
    eng::GameObject::Create("Boot")->AddComponent<Initialize>();
    // The wait is one second; the rest leaves room for the scene change.
    eng::Engine::Get().RunSeconds(1.2);
    return ActiveScene();
  }

  // The catalogue server: the index names this game's category, whose promoted games and rate the
  // test gives.
  void Serve(int rate, int games, const std::string& deny = "empty") {
    // The server is started by the first call and kept. Later calls only replace the category
    // text, which is read at each request. The server's threads read it without a lock, so it may
    // be changed only while no download is running.
    if (!server_) {
      server_ = std::make_unique<httplib::Server>();
      server_->Get("/moregame/main.json", [this](const httplib::Request&, httplib::Response& res) {
        // The address is read when a request comes, not when the handler is registered, so it may
        // be filled in after the port is known.
        json index = {{"APPS", {{VZ::MoreManager::settings().package, "td"}}},
                      {"CATEGORYS", {{"td", base_ + "cat/td.json"}}}};
        res.set_content(index.dump(), "application/json");
      });
      server_->Get("/cat/td.json", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(categoryText_, "application/json");
      });
      // Every picture is the same small PNG.
      server_->Get(R"(/img/[a-z0-9]+\.png)", [](const httplib::Request&, httplib::Response& res) {
        // Four by four pixels of four bytes, which makes rows of 16 bytes. The writer hands over
        // its output in pieces, so the callback appends.
        unsigned char px[4 * 4 * 4] = {};
        std::string png;
        stbi_write_png_to_func([](void* to, void* data,
                                  int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
                               &png, 4, 4, 4, px, 16);
        res.set_content(png, "image/png");
      });
      // Binding before the thread starts makes the port known here, and with it the address that
      // the catalogue's links are built on.
      int port = server_->bind_to_any_port("127.0.0.1");
      ASSERT_GT(port, 0);
      base_ = "http://127.0.0.1:" + std::to_string(port) + "/";
      serverThread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    // The rate is sent as text, not as a number.
    json category = {{"DENY_APPID", deny}, {"RATE", std::to_string(rate)}, {"PACKAGE", json::array()}};
    // The object already has three keys and grows by one in each round, so the pictures are called
    // frame3 to frame9. The links carry no .png, although the server answers only names with it,
    // so the ending is left to the manager to add.
    for (const char* frame : {"BG_IMG_URL_ROW", "BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL",
                              "START_IMG_URL", "X_IMG_URL"})
      category[frame] = base_ + "img/frame" + std::to_string(category.size());
    for (int i = 0; i < games; ++i)
      category["PACKAGE"].push_back({{"AOS_PACKAGE", "com.velstra.other" + std::to_string(i)},
                                     {"iOS_APPID", "empty"},
                                     {"IMG_URL", base_ + "img/icon" + std::to_string(i)},
                                     {"AOS_ALLOW_CONTRY_CODE", "all"},
                                     {"AOS_DENY_CONTRY_CODE", "empty"},
                                     {"IOS_ALLOW_CONTRY_CODE", "all"},
                                     {"IOS_DENY_CONTRY_CODE", "empty"}});
    categoryText_ = category.dump();
  }

  // Fetches the catalogue as the boot's start does and waits (in real time: the server runs on its
  // own threads) until its download and pictures have ended one way or the other.
  VZ::MoreManager* FetchCatalogue() {
    // The address must be set before Init, which starts the download.
    VZ::MoreManager::settings().server = base_;
    VZ::MoreManager* m = VZ::MoreManager::Instance();
    m->Init();
    // The limit counts real time, because the engine's frames can run much faster than the server
    // answers. The short sleep gives the server's threads time between frames.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m->isLoading() && std::chrono::steady_clock::now() < end) {
      eng::Engine::Get().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(m->isLoading());
    return m;
  }

  // The first-scene choice alone, so the catalogue fetched above is the one asked.
  std::string Choose() {
    // The choice is called directly, without the boot's one-second wait. The object is destroyed
    // at once and a frame is run, so no second boot is left over for the next case.
    eng::GameObject* boot = eng::GameObject::Create("Boot");
    std::string scene = boot->AddComponent<Initialize>()->VelstraSceneLoad();
    eng::Destroy(boot);
    eng::Engine::Get().RunFrames(1);
    return scene;
  }

  fs::path dataDir_;
  std::optional<std::string> savedLocale_;
  std::unique_ptr<httplib::Server> server_;
  std::thread serverThread_;
  std::string base_, categoryText_;
};

// One start of the game: the phone's locale and the stored consent flag before it, then the scene
// and both stored flags expected after it.
struct ConsentCase {
  const char* locale;
  int checkOnBefore;  // -1: never stored (a new install)
  const char* scene;
  int checkOnAfter, agreeAfter;
};

TEST_F(BootServices, ConsentIsDueOnlyForAEuropeanNetworkCountryStillToBeAsked) {
  const ConsentCase cases[] = {
      {"de_DE.UTF-8", -1, "GdprScene", 1, 1},
      {"en_GB.UTF-8", -1, "GdprScene", 1, 1},
      {"nb_NO.UTF-8", -1, "GdprScene", 1, 1},
      {"de_De.UTF-8", 1, "GdprScene", 1, 1},
      // Agreed before: settled, no scene.
      {"fr_FR.UTF-8", 0, "Loading", 0, 1},
      // Outside Europe consent does not apply and is settled for good, a stored agreement cleared.
      {"en_US.UTF-8", -1, "Loading", 0, 0},
      {"ja_JP.UTF-8", 1, "Loading", 0, 0},
      // No country at all (not Norway, although the platform's answer begins with "no").
      {"C.UTF-8", -1, "Loading", 0, 0},
      {"en", -1, "Loading", 0, 0},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.locale);
    // All cases share one preferences store, so each begins by emptying it.
    eng::PlayerPrefs::DeleteAll();
    eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
    // An agreement is stored before each case, so that clearing it outside Europe shows as 0,
    // while a European player keeps the 1.
    eng::PlayerPrefs::SetInt("GDPR_AGREE", 1);
    // A negative value leaves the key out altogether, which is not the same as storing a 0 or a 1.
    if (c.checkOnBefore >= 0) eng::PlayerPrefs::SetInt("GDPR_CHECK_ON", c.checkOnBefore);
    FreshStart(c.locale);
    EXPECT_EQ(Boot(), c.scene);
    // The default is 1, so a 0 read here proves that the boot stored it. For a new install in
    // Europe, 1 means that the question is still open.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_CHECK_ON", 1), c.checkOnAfter);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_AGREE", 0), c.agreeAfter);
  }
}

TEST_F(BootServices, AKoreanPlayerOnAEuropeanNetworkAgreesToTheTermsFirstWithConsentStillDue) {
  eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
  // Language and country differ on purpose: ko asks for the terms and DE for the consent, so one
  // start needs both.
  FreshStart("ko_DE.UTF-8");
  EXPECT_EQ(Boot(), "AgreeScene");
  // Choosing the terms first must not use up the consent question.
  EXPECT_TRUE(VZ::GdprManager::Instance()->isGdprPopOn);
  EXPECT_EQ(GameManager::Instance()->myLanguage(), "ko");
  eng::PlayerPrefs::SetInt("ZKX_AGREE_INFO", 1);
  // The managers are the same as in the first boot. Only the stored agreement has changed, so the
  // next scene in line comes up.
  EXPECT_EQ(Boot(), "GdprScene");
}

TEST_F(BootServices, TheStoredCountryIsComparedByItsFirstTwoLettersInAnyCase) {
  FreshStart("en_US.UTF-8");
  VZ::GdprManager* g = VZ::GdprManager::Instance();
  // DEU counts because only its first two letters are compared, and De because case does not
  // matter. A single letter is too short to name a country.
  const std::pair<const char*, bool> cases[] = {{"de", true}, {"De", true}, {"DEU", true}, {"us", false},
                                                {"d", false}, {"", false},  {"no", true}};
  for (auto [code, eu] : cases) {
    VZ::GdprManager::setCountry(code);
    EXPECT_EQ(g->IsEuCountry(), eu) << code;
  }
}

TEST_F(BootServices, WithoutACatalogueServerThePromotionIsNeverOffered) {
  eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
  FreshStart("en_US.UTF-8");
  EXPECT_EQ(Boot(), "Loading");
  // Loading is only a passage, and this is the scene it is to lead to.
  EXPECT_EQ(GameManager::Instance()->NextSceneName, "Login");
  VZ::MoreManager* m = VZ::MoreManager::Instance();
  // Without a server the manager must not stay in its loading state, or whoever waits for it would
  // wait on.
  EXPECT_FALSE(m->isLoading());
  EXPECT_FALSE(m->isMoreViewOk());
}

// One catalogue and one player: the rate and number of games served, the deny text, the two stored
// flags and the scene expected. A firstOpen of 0 means a first run.
struct PromotionCase {
  int rate, games;
  const char* deny;
  int firstOpen, inapp;
  const char* scene;
};

TEST_F(BootServices, ThePromotionOpensOnlyWhenItsCatalogueIsReadyAndNeverOnTheFirstRunOrAfterAPurchase) {
  // The package is read from the settings, so the denied name matches whatever the manager takes
  // as its own.
  const std::string own = VZ::MoreManager::settings().package;
  const PromotionCase cases[] = {
      {100, 12, "empty", 1, 0, "MoreScene"}, {100, 12, "empty", 0, 0, "Loading"},  // first run
      {100, 12, "empty", 1, 1, "Loading"},                                         // after a purchase
      {0, 12, "empty", 1, 0, "Loading"},                                           // the rate roll says no
      {100, 11, "empty", 1, 0, "Loading"},                                         // too few games for the screen
      {100, 12, "", 1, 0, "MoreScene"},
  };
  // One manager serves all the cases, so each Init must allow a new roll of the rate. Otherwise
  // the case with rate 0 would count as a later question and open MoreScene. Rates of 100 and 0
  // leave nothing to chance, and 12 against 11 games marks the smallest number that is enough.
  FreshStart("en_US.UTF-8");
  for (const PromotionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.games) + " " + std::to_string(c.firstOpen) +
                 std::to_string(c.inapp));
    Serve(c.rate, c.games, c.deny);
    eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", c.firstOpen);
    eng::PlayerPrefs::SetInt("InappComplete", c.inapp);
    FetchCatalogue();
    EXPECT_EQ(Choose(), c.scene);
  }
  // A category that names this game among those it must not be promoted in.
  Serve(100, 12, "com.velstra.someother|" + own);
  // Both flags are at the values that allow the promotion, so only the deny list can explain the
  // Loading scene.
  eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
  eng::PlayerPrefs::SetInt("InappComplete", 0);
  EXPECT_FALSE(FetchCatalogue()->m_bDownloadDone);
  EXPECT_EQ(Choose(), "Loading");
}

TEST_F(BootServices, OnlyTheFirstQuestionRollsTheRateLaterOnesAnswerWhetherTheCatalogueIsReady) {
  FreshStart("en_US.UTF-8");
  Serve(0, 12);
  VZ::MoreManager* m = FetchCatalogue();
  // A rate of 0 does not make the download a failure. The catalogue is complete, and only the roll
  // turns the first question down.
  EXPECT_TRUE(m->m_bDownloadDone);
  EXPECT_EQ(m->m_nViewRate, 0);
  EXPECT_FALSE(m->isMoreViewOk());
  // The same question now gives the other answer, since the roll is spent. Code that asks twice at
  // one start would therefore get round the rate.
  EXPECT_TRUE(m->isMoreViewOk());
  EXPECT_TRUE(m->isMoreViewOk());
}

TEST_F(BootServices, ACatalogueFilteredByCountryPromotesOnlyTheGamesAllowedHere) {
  FreshStart("fr_FR.UTF-8");
  Serve(100, 12);
  // The text made by Serve is changed before the fetch, so the server's threads are not reading it
  // yet.
  json category = json::parse(categoryText_);
  // The locale's country is FR. Game 0 is allowed by its list, game 1 is not on its list, and game
  // 2 is denied.
  category["PACKAGE"][0]["AOS_ALLOW_CONTRY_CODE"] = "DE|FR";
  category["PACKAGE"][1]["AOS_ALLOW_CONTRY_CODE"] = "DE|US";
  category["PACKAGE"][2]["AOS_DENY_CONTRY_CODE"] = "FR";
  // The allow list wins over the deny list.
  category["PACKAGE"][3]["AOS_ALLOW_CONTRY_CODE"] = "FR";
  category["PACKAGE"][3]["AOS_DENY_CONTRY_CODE"] = "FR";
  // A game does not promote itself, and the next one is dropped for having no picture.
  category["PACKAGE"][4]["AOS_PACKAGE"] = VZ::MoreManager::settings().package;
  category["PACKAGE"][5]["IMG_URL"] = "empty";
  categoryText_ = category.dump();
  VZ::MoreManager* m = FetchCatalogue();
  std::vector<std::string> kept;
  for (const auto& app : m->m_IconinfoVector) kept.push_back(app.strPackage);
  // Twelve games less numbers 1, 2, 4 and 5 leave eight. The count matters for number 4: its name
  // was replaced above, so looking for the old name alone could not show that it was dropped.
  EXPECT_EQ(kept.size(), 8u);
  for (int dropped : {1, 2, 4, 5})
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "com.velstra.other" + std::to_string(dropped)), 0) << dropped;
  // Eight games are fewer than the twelve the screen needs, so the promotion is not ready although
  // the download itself went well.
  EXPECT_FALSE(m->m_bDownloadDone);
}

TEST_F(BootServices, ABrokenCatalogueLeavesThePromotionOff) {
  FreshStart("en_US.UTF-8");
  // In turn: no JSON at all, an object without any of the fields, a rate that is not a number, and
  // a missing list of games.
  for (const char* text : {"not json", "{}", R"({"DENY_APPID":"empty","RATE":"ten","PACKAGE":[]})",
                           R"({"DENY_APPID":"empty","RATE":100})"}) {
    Serve(100, 12);
    // Serve has just written a good category; this replaces it before the fetch. FetchCatalogue
    // also checks that loading ends, so a broken text must not leave the manager waiting.
    categoryText_ = text;
    EXPECT_FALSE(FetchCatalogue()->m_bDownloadDone) << text;
  }
}

TEST_F(BootServices, AdvertFlagsFollowTheServiceOnceItWasStarted) {
  VZ::AdmobManager* ads = VZ::AdmobManager::Instance();
  // Frames alone must not make anything ready; the loads begin with initAdmob.
  eng::Engine::Get().RunFrames(2);
  EXPECT_FALSE(ads->bInterAdReady);
  EXPECT_FALSE(ads->isRewardReady);
  ads->initAdmob();
  eng::Engine::Get().RunFrames(2);
  EXPECT_TRUE(ads->bInterAdReady);
  EXPECT_TRUE(ads->isRewardReady);
  EXPECT_FALSE(ads->isInterClose);
  // The interstitial is opened through the service and not through the manager, whose flags must
  // follow all the same.
  eng::Adverts::Get().ShowInterstitial();
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(ads->bInterAdReady);
  // Half a second more than the panel stays open, so the close has been reported by then.
  eng::Engine::Get().RunSeconds(eng::Adverts::Get().panelSeconds + 0.5);
  EXPECT_TRUE(ads->isInterClose);
  // Whoever waited clears it; the same close is not reported again.
  ads->isInterClose = false;
  eng::Engine::Get().RunFrames(3);
  EXPECT_FALSE(ads->isInterClose);
}

TEST_F(BootServices, WithAdvertsOffNothingIsEverReady) {
  // The mode is set before the start, so not even the first load runs with adverts on. The test
  // above needed two frames to become ready, and here three bring nothing.
  eng::Adverts::Get().SetMode(eng::Adverts::Mode::Off);
  VZ::AdmobManager* ads = VZ::AdmobManager::Instance();
  ads->initAdmob();
  eng::Engine::Get().RunFrames(3);
  EXPECT_FALSE(ads->bInterAdReady);
  EXPECT_FALSE(ads->isRewardReady);
}

}  // namespace
