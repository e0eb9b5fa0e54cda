// The lobby in the running game: the pages and the bottom bar, the preload chain, the stage list and a
// stage started from it, the ranking page, the back key's quit question, the message box, the social menu
// and a ruby spend against the in-process backend.
#include <filesystem>

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/ButtonManager.h"
#include "lobby/PageRank.h"
#include "lobby/ScreenMain.h"
#include "lobby/ScrollController.h"
#include "lobby/SocalPopup.h"
#include "online/CurrencyManager.h"
#include "online/PlayFabManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// The position in this array is the page index that ScreenMain::PageIndex and
// GameManager::MainPageIndex are compared with, and kBar below runs in the same order. Index 2,
// for example, is PageStage here and ButtonStage there. Reordering one array alone would make a
// test press one button and look at another page; reordering both would break the literal indexes,
// such as kBar[4] for the ranking page.
const char* const kPages[] = {"PageShop", "PageTurret", "PageStage", "PageBattle", "PageRank"};
const char* const kBar[] = {"ButtonShop", "ButtonTurret", "ButtonStage", "ButtonBattle", "ButtonRank"};

class MainScreen : public LobbyTest {
 protected:
  // A player past the tutorial, signed in and in the lobby.
  void EnterLobby(int clearLevel = 1) {
    // A failed ASSERT in a helper returns from the helper only, and the calling test goes on. When
    // a test reports a missing lobby, look first for an earlier failure from these lines.
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    // Tutorial state and clear level are set after the login is reached and before the sign-in,
    // because the lobby picks its opening page and stage row from them when it is created. Set
    // later, they would not change the page already opened.
    PlayerInfo::Instance()->SetTutorialState(3);
    PlayerInfo::Instance()->set_ClearLevel(clearLevel);
    ASSERT_TRUE(SignInAs("Lobbyist"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(5);
  }
  // Presses and releases the key with a frame after each, so the press is seen on its own and the
  // next call starts from a released key. A call costs two frames, which counts in tests that
  // press it during an animation.
  void BackKey() {
    eng::Input::FeedKey(eng::KeyCode::Escape, true);
    RunFrames(1);
    eng::Input::FeedKey(eng::KeyCode::Escape, false);
    RunFrames(1);
  }
  // The horizontal offset of a page from its resting place: about 0 once it has settled, and
  // beyond 1000 to either side when its slide begins. The sign tells the side it comes from.
  float PageX(const char* page) {
    return eng::RectTransform::Of(Find(std::string("UI/Main/Pages/") + page))->anchoredPosition().x;
  }
};

TEST_F(MainScreen, BottomBarShowsOnePageSlidesItInAndSettlesTheBar) {
  EnterLobby();
  ScreenMain* main = ScreenMain::Instance();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->PageIndex, 2) << "the stage page is the default";
  // Starting from page 2, this order alternates the direction: 4 from the right, 0 from the left,
  // 3 from the right, 1 from the left, 2 from the right. Each page is opened once, and none is
  // pressed while it is already open.
  for (int i : {4, 0, 3, 1, 2}) {
    SCOPED_TRACE(kBar[i]);
    // Must be read before the press, which changes PageIndex at once; the expected side of the
    // slide is worked out from it below.
    int before = main->PageIndex;
    ASSERT_TRUE(Press(std::string("UI/Main/BottomBar/") + kBar[i]));
    // No frame has run since the press, so this holds the switch of pages to be immediate. Only
    // the position is animated afterwards.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Active(std::string("UI/Main/Pages/") + kPages[p]), p == i);
    EXPECT_EQ(GameManager::Instance()->MainPageIndex, i);
    RunFrames(1);
    float x = PageX(kPages[i]);
    EXPECT_GT(std::abs(x), 1000) << "the page starts off screen";
    EXPECT_EQ(x > 0, before < i) << "from the right when the page before had a lower index";
    // Seventy frames are a little over a second at 60 frames a second, enough for the page and the
    // bar to come to rest before their positions are compared.
    RunFrames(70);
    EXPECT_NEAR(PageX(kPages[i]), 0, 0.5f);
    for (int b = 0; b < 5; ++b) {
      auto* rt = eng::RectTransform::Of(Find(std::string("UI/Main/BottomBar/") + kBar[b]));
      // The row of kBarX is the open page and the column is the button, since the buttons move
      // aside for the chosen one.
      EXPECT_NEAR(rt->anchoredPosition().x, ScreenMain::kBarX[i][b], 1.0f) << kBar[b];
    }
  }
}

TEST_F(MainScreen, PreloadAsksTheThreeBoardsThenTheMailEvenWhenABoardFails) {
  // The fault has to be in place before the lobby is entered, because the preload starts with the
  // lobby. Failed calls are counted too, so three board calls and one mail call show that the
  // chain went on after each failure.
  SetFault("LoadLeaderBoard", Fault::Transport);
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance() && ScreenMain::Instance()->preloadDone(); }));
  EXPECT_EQ(CallsTo("LoadLeaderBoard"), 3);
  EXPECT_EQ(CallsTo("GetMailList"), 1);
}

// The bar's marks sit on their buttons' icons, and stay there as the bar moves and the chosen icon rises.
TEST_F(MainScreen, BarMarksSitOnTheirButtonsIconsWhereverTheBarMoves) {
  EnterLobby();
  // Reports a missing object and returns zeroed corners, so the loop can go on to the other marks.
  // ASSERT cannot be used here because it needs a function that returns void.
  auto corners = [&](const std::string& path) {
    auto* rt = eng::RectTransform::Of(Find(path));
    EXPECT_NE(rt, nullptr) << path;
    return rt ? rt->GetWorldCorners() : std::array<eng::Vector3, 4>{};
  };
  // Page 2 is the default and comes last, so that opening it is a real move of the bar like the
  // other four.
  for (int page : {0, 1, 3, 4, 2}) {
    SCOPED_TRACE(kBar[page]);
    ASSERT_TRUE(Press(std::string("UI/Main/BottomBar/") + kBar[page]));
    RunFrames(70);
    for (int b = 0; b < 5; ++b) {
      const std::string button = std::string("UI/Main/BottomBar/") + kBar[b];
      const auto icon = corners(button + "/Icon");
      std::vector<std::string> marks = {button + "/Icon/Mark"};
      // Button 1 is the only one checked for a second mark, UpMark, beside the usual Mark.
      if (b == 1) marks.push_back(button + "/Icon/UpMark");
      for (const auto& m : marks) {
        const auto mark = corners(m);
        // Corners 0 and 2 are the lower left and the upper right: the two rectangles overlap.
        EXPECT_TRUE(mark[0].x < icon[2].x && mark[2].x > icon[0].x && mark[0].y < icon[2].y && mark[2].y > icon[0].y)
            << m << " lies beside its icon";
      }
    }
  }
}

// The ranking list lies between the tabs and the player's own row: a full list must hide neither.
TEST_F(MainScreen, RankingListCoversNeitherTheTabsNorThePlayersOwnRow) {
  EnterLobby();
  ASSERT_TRUE(Press(std::string("UI/Main/BottomBar/") + kBar[4]));
  RunFrames(70);
  const std::string page = "UI/Main/Pages/PageRank/";
  auto corners = [&](const std::string& path) {
    auto* rt = eng::RectTransform::Of(Find(page + path));
    EXPECT_NE(rt, nullptr) << path;
    return rt ? rt->GetWorldCorners() : std::array<eng::Vector3, 4>{};
  };
  // The player's own row shows only once a rank entry exists; lay it out as shown.
  ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance() && ScreenMain::Instance()->preloadDone(); }));
  Find(page + "Mine")->SetActive(true);
  RunFrames(2);
  // World y grows upwards, corner 0 is the lower left and corner 2 the upper right. The list's top
  // may therefore reach a tab's lower edge at most, and its bottom may go down no further than the
  // top of the player's own row. Touching edges pass.
  const auto list = corners("List");
  for (const char* other : {"Tabs/ButtonTotal", "Tabs/ButtonPvp", "Tabs/ButtonInfinity", "Tabs/ButtonToolTip"})
    EXPECT_LE(list[2].y, corners(other)[0].y) << "the list reaches over " << other;
  EXPECT_GE(list[0].y, corners("Mine")[2].y) << "the list reaches over the player's own row";
}

// A board that cannot be read is a warning; the same answer cut off by quitting is a quit, and the chain
// stops there.
TEST_F(MainScreen, PreloadFailureWarnsButACallCutOffByQuittingIsLoggedAsAQuit) {
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance()->preloadDone(); }));
  // Set only after the lobby's own preload is done, so the failure belongs to the runs started
  // below. The fault stays on for the second run as well, where the quit must still win over the
  // warning.
  SetFault("LoadLeaderBoard", Fault::Transport);
  {
    // The block ends this capture before the second one is opened. The second expects no line with
    // "failed", which the warning from this run would spoil.
    eng::LogCapture log;
    ScreenMain::Instance()->Preload();
    ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance()->preloadDone(); }));
    EXPECT_TRUE(log.Contains("Lobby preload step 0 failed", eng::LogLevel::Warning));
  }
  // CallsTo counts since earlier runs as well, so the second run is measured against this base.
  // Reaching asked + 1 means that the first board's call is out and the next has not been asked.
  int asked = CallsTo("LoadLeaderBoard");
  eng::LogCapture log;
  ScreenMain::Instance()->Preload();
  // The call has gone out and its answer waits for the next frame when the game quits.
  ASSERT_TRUE(RunUntil([&] { return CallsTo("LoadLeaderBoard") == asked + 1; }));
  // The order matters: the quit is requested first, and only then is the waiting main-thread work
  // drained, so the answer arrives in a game that is already closing. Running frames in between
  // would deliver it as an ordinary failure.
  eng::Engine::Get().Quit();
  eng::MainThread::Drain();
  EXPECT_FALSE(log.Contains("failed")) << "a quit is not a failure";
  EXPECT_TRUE(log.Contains("Lobby preload stopped at step 0", eng::LogLevel::Info));
  EXPECT_EQ(CallsTo("LoadLeaderBoard"), asked + 1) << "nothing more is asked while the game closes";
  // A chain stopped by the quit must also count as done, or code that waits for the preload would
  // wait on.
  EXPECT_TRUE(ScreenMain::Instance()->preloadDone());
}

TEST_F(MainScreen, StageListOpensAtTheHighestStageAndStartsAnOpenStage) {
  EnterLobby(23);
  auto* list = Find("UI/Main/Pages/PageStage/StageList/Content")->GetComponent<ScrollController>();
  // Integer division gives 23 / 5 = 4, and one less is 3. A cell's number is (_index + row) * 5 +
  // slot + 1, so Row1/Stage2 is (3 + 1) * 5 + 2 + 1 = 23, and the current stage stands in the
  // second shown row.
  EXPECT_EQ(list->_index, 3) << "23 / 5 - 1";
  // Row 1 of the shown rows holds stages 21 to 25: 23 is the current one, 24 is locked.
  auto* current = Find("UI/Main/Pages/PageStage/StageList/Content/Row1/Stage2")->GetComponent<ButtonManager>();
  auto* locked = Find("UI/Main/Pages/PageStage/StageList/Content/Row1/Stage3")->GetComponent<ButtonManager>();
  ASSERT_EQ(current->_number, 23);
  EXPECT_TRUE(current->isSizeUp);
  EXPECT_EQ(locked->_number, 24);
  EXPECT_FALSE(Active("UI/Main/Pages/PageStage/StageList/Content/Row1/Stage3/Number")) << "a lock, no number";
  // Press must succeed even on a locked stage; what is tested is that the press has no effect. The
  // frames that follow give a wrong scene change time to show.
  ASSERT_TRUE(Press("UI/Main/Pages/PageStage/StageList/Content/Row1/Stage3"));
  RunFrames(3);
  EXPECT_EQ(ActiveScene(), "Main") << "a locked stage does nothing";
  ASSERT_TRUE(Press("UI/Main/Pages/PageStage/StageList/Content/Row1/Stage2"));
  ASSERT_TRUE(RunUntilScene("Game", 900));
  EXPECT_EQ(GameManager::Instance()->stageLevel, 23);
  EXPECT_EQ(GameManager::Instance()->gameMode, GameManager::GameMode::Stage);
}

TEST_F(MainScreen, StageListFlingDecaysSpringsBackAndRenumbersRowByRow) {
  EnterLobby(1);
  auto* list = Find("UI/Main/Pages/PageStage/StageList/Content")->GetComponent<ScrollController>();
  // With the component off, the Step calls below are the only ones that move the list, so the
  // positions can be checked to a hundredth.
  list->set_enabled(false);  // the test steps it itself
  ASSERT_EQ(list->_index, 0);
  list->_isDrag = false;
  list->_deltaValue = 30;
  // The list moves by its speed and the speed then shrinks to 0.98 of itself: 30, then 30 + 29.4 =
  // 59.4, then 59.4 + 28.812 = 88.212.
  float expect[] = {30, 59.4f, 88.212f};
  for (float y : expect) {
    list->Step(false, false);
    EXPECT_NEAR(list->contentY(), y, 0.01f);
  }
  // Past a whole row the rows are renumbered and the position wraps by one row.
  list->_isDrag = true;  // a finger on the list: no inertia while it moves
  list->DragBy(150);
  list->Step(false, false);
  EXPECT_EQ(list->_index, 1);
  // The drag alone moves the list: 88.212 + 150 = 238.212, less one row height for the wrap. The
  // speed left over from the fling must not be added while _isDrag is set. With _index now 1, the
  // first cell shows 1 * 5 + 1 = 6.
  EXPECT_NEAR(list->contentY(), 88.212f + 150 - list->_height, 0.01f);
  auto* first = Find("UI/Main/Pages/PageStage/StageList/Content/Row0/Stage0")->GetComponent<ButtonManager>();
  EXPECT_EQ(first->_number, 6);
  // Pulled past the start, the list springs back at 50 a frame and snaps to 0.
  list->DragBy(-400);
  // This step takes in the pull while the finger is still down; the spring is tried only after
  // _isDrag is cleared.
  list->Step(false, false);
  list->_isDrag = false;
  // The limit of 20 steps, 1000 units at 50 a step, ends the loop even if the list does not come
  // back, and the checks below then fail. The exact 0 shows that it snaps to the start and does
  // not merely come near it.
  for (int i = 0; i < 20 && list->contentY() < 0; ++i) list->Step(false, false);
  EXPECT_EQ(list->_index, 0);
  EXPECT_FLOAT_EQ(list->contentY(), 0);
}

TEST_F(MainScreen, TutorialStatesOnTheLobbysCreation) {
  struct Case {
    int state;
    int page;
    bool tutorial;
    int copiesAdded;
    // State 1 opens the turret page under the tutorial and adds two copies of turret 0. State 2
    // opens the stage page and is moved on to 3, while 3 stays as it is.
    int after;
  } cases[] = {{1, 1, true, 2, 1}, {2, 2, false, 0, 3}, {3, 2, false, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    PlayerInfo* pi = PlayerInfo::Instance();
    pi->SetTutorialState(c.state);
    // Read before the sign-in, so the later difference counts only what the lobby's creation adds
    // and not what a new player already owns.
    int copies = pi->LoadInventoryTurret(0);
    ASSERT_TRUE(SignInAs("Learner"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(3);
    EXPECT_EQ(ScreenMain::Instance()->PageIndex, c.page);
    EXPECT_EQ(Active("UI/Main/Tutorial0"), c.tutorial);
    EXPECT_EQ(Active("UI/Main/TutorialBg"), c.tutorial);
    EXPECT_EQ(pi->LoadInventoryTurret(0) - copies, c.copiesAdded);
    EXPECT_EQ(pi->GetTutorialState(), c.after);
    // Before the lobby's own tutorial steps are done, its buttons do nothing.
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonRank"));
    EXPECT_EQ(ScreenMain::Instance()->PageIndex, c.state < 2 ? c.page : 4);
    // The game is stopped before its data directory is emptied, so that it cannot write there
    // afterwards. The next case then starts as a new player, without the tutorial state or the
    // turret copies of this one.
    StopGame();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::create_directories(dataDir_);
  }
}

TEST_F(MainScreen, PvpEntryAsksTheServerAndAClosedServerGivesANotice) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/ButtonVs"));
  ASSERT_TRUE(RunUntil([&] { return PopupShown("PvpSearchPopup"); })) << "an open server starts the search";
  EXPECT_EQ(CallsTo("GetMultiPlayCheck"), 1);
  // The search popup of the open case is closed before the closed server is tried, so the next
  // notice is seen on its own.
  UIManager::Instance()->closeAllPopup();
  RunFrames(2);
  SetFault("GetMultiPlayCheck", Fault::Edit, [](nlohmann::json& body) {
    // The whole result is replaced by a successful answer that says the server is closed. That is
    // a different path from the transport fault below, where no usable answer comes at all.
    body["result"] = {{"error", false}, {"isOpen", false}};
  });
  ScreenMain::Instance()->StartVs();
  ASSERT_TRUE(RunUntil([&] { return PopupShown("MessageBoxPopup"); }));
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 4);
  EXPECT_EQ(TextOf("UI/UIPopup/MessageBoxPopup/Panel/BuyComplete/Text"), PlayFabManager::Instance->GetLocalization(78));
  // Without closing this notice, the next wait for MessageBoxPopup would be met at once by the old
  // box.
  ASSERT_TRUE(Press("UI/UIPopup/MessageBoxPopup/Panel/BuyComplete/ButtonX"));
  SetFault("GetMultiPlayCheck", Fault::Transport);
  ScreenMain::Instance()->StartVs();
  ASSERT_TRUE(RunUntil([&] { return PopupShown("MessageBoxPopup"); }));
  EXPECT_FALSE(TextOf("UI/UIPopup/MessageBoxPopup/Panel/BuyComplete/Text").empty()) << "text 380";
}

TEST_F(MainScreen, BackKeyAsksBeforeQuittingAndASecondPressStays) {
  EnterLobby();
  BackKey();
  ASSERT_TRUE(PopupShown("QuitPopup"));
  EXPECT_FALSE(TextOf("UI/UIPopup/QuitPopup/Panel/Text").empty());
  EXPECT_FALSE(eng::Engine::Get().quitRequested());
  BackKey();
  EXPECT_FALSE(PopupShown("QuitPopup"));
  EXPECT_FALSE(eng::Engine::Get().quitRequested());
  // The second press closed the question without quitting, so this third one opens it again, and
  // only its OK button may request the quit.
  BackKey();
  ASSERT_TRUE(Press("UI/UIPopup/QuitPopup/Panel/ButtonOk"));
  EXPECT_TRUE(eng::Engine::Get().quitRequested());
}

TEST_F(MainScreen, MessageBoxShowsThePanelsOfEachKindAndItsConfirmOpensTheShop) {
  EnterLobby();
  GameManager* gm = GameManager::Instance();
  struct Case {
    int kind;
    // Which of the three panels each kind must show. Kinds 0 and 2 share the ruby panel, and 3 and
    // 4 share the plain notice.
    bool rubyBuy, reward, complete;
  } cases[] = {{0, true, false, false},
               {1, false, true, false},
               {2, true, false, false},
               {3, false, false, true},
               {4, false, false, true}};
  const std::string box = "UI/UIPopup/MessageBoxPopup/Panel/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The box takes its kind, text and amount from GameManager, so they are set before it is
    // shown. A zero reward makes kind 1 show its failure part.
    gm->MessegeBoxType = c.kind;
    gm->NotificationMessage = "notice " + std::to_string(c.kind);
    gm->UUID_Reward_Ruby = 0;
    UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
    RunFrames(1);
    EXPECT_EQ(Active(box + "RubyBuy"), c.rubyBuy);
    EXPECT_EQ(Active(box + "Reward"), c.reward);
    EXPECT_EQ(Active(box + "BuyComplete"), c.complete);
    if (c.reward) {
      EXPECT_TRUE(Active(box + "Reward/Fail")) << "no rubies paid shows the failure";
    }
    if (c.complete) {
      EXPECT_EQ(TextOf(box + "BuyComplete/Text"), gm->NotificationMessage);
    }
    if (c.rubyBuy) {
      EXPECT_NE(TextOf(box + "RubyBuy/Text"), "");
    }
    // Each panel has a close button of its own, so the one pressed has to belong to the panel this
    // kind shows.
    ASSERT_TRUE(Press(box + (c.rubyBuy ? "RubyBuy/ButtonX" : c.reward ? "Reward/ButtonX" : "BuyComplete/ButtonX")));
    EXPECT_FALSE(PopupShown("MessageBoxPopup"));
  }
  gm->MessegeBoxType = 0;
  UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
  RunFrames(1);
  ASSERT_TRUE(Press(box + "RubyBuy/ButtonO"));
  RunFrames(2);
  EXPECT_EQ(ScreenMain::Instance()->PageIndex, 0) << "a ruby shortage leads to the shop";
}

TEST_F(MainScreen, ARubyCreditAndSpendGoThroughTheServerAndTheShownBalanceFollows) {
  EnterLobby();
  const std::string ruby = "UI/Main/Pages/PageStage/Header/Ruby/Text";
  ASSERT_TRUE(RunUntil([&] { return TextOf(ruby) == "0"; }));
  // The reward index is chosen before the completion flag is raised, since the flag is what sets
  // off the payment.
  GameManager::Instance()->VideoRewardIndex = 0;
  GameManager::Instance()->VideoComplete = true;  // a watched video pays 30
  ASSERT_TRUE(RunUntil([&] { return TextOf(ruby) == "30"; }));
  bool ok = false, failed = false;
  // The return value tells only that the purchase was taken up; its outcome comes later through
  // one of the two callbacks. Waiting for either makes a refusal show as a failed check of ok
  // instead of a timeout. The balance then goes from 30 to 30 - 10 = 20.
  ASSERT_TRUE(PlayerInfo::Instance()->BuyRuby(
      10, "Platinumpack", [&] { ok = true; }, [&](const std::string&) { failed = true; }));
  ASSERT_TRUE(RunUntil([&] { return ok || failed; }));
  EXPECT_TRUE(ok);
  ASSERT_TRUE(RunUntil([&] { return TextOf(ruby) == "20"; }));
  EXPECT_TRUE(Active("UI/Main/Pages/PageStage/Header/Ruby/Icon")) << "the amount shows with its icon";
}

TEST_F(MainScreen, SocialMenuIgnoresCloseWhileSlidingAndItsSignOutReturnsToTheSignIn) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonGame"));
  // One frame here and the two that BackKey uses keep the test inside the slide-in; twenty more
  // bring it past the end, where _closeAble must be set.
  RunFrames(1);
  ASSERT_TRUE(PopupShown("SocalPopup"));
  BackKey();
  EXPECT_TRUE(PopupShown("SocalPopup")) << "the back key during the slide-in is swallowed";
  RunFrames(20);
  EXPECT_TRUE(Find("UI/UIPopup/SocalPopup")->GetComponent<SocalPopup>()->_closeAble);
  ASSERT_TRUE(Press("UI/UIPopup/SocalPopup/Panel/ButtonLogin"));
  ASSERT_TRUE(RunUntilScene("Login", 300));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login"), 0);
  EXPECT_TRUE(Active("UI/Screen/TapSignin")) << "the sign-in waits for its button again";
}

TEST_F(MainScreen, RankPageShowsThePreloadedBoardsAndTheCountdown) {
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance()->preloadDone(); }));
  // The player's own total score, posted as a battle posts it, comes back through the preload.
  bool posted = false;
  CoreOnlineLink::Get().callCloudFunction("PostToTotalLeaderboard", {"1234", "7|0|1|2|3|4"}, false,
                                          [&](const nlohmann::json*, const std::string*) { posted = true; });
  ASSERT_TRUE(RunUntil([&] { return posted; }));
  // The first preload read the boards before this score was posted, so the chain is run again to
  // fetch it.
  ScreenMain::Instance()->Preload();
  ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance()->preloadDone(); }));
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonRank"));
  RunFrames(2);
  EXPECT_TRUE(Active("UI/Main/Pages/PageRank/List/Content/Row0"));
  EXPECT_FALSE(Active("UI/Main/Pages/PageRank/List/Content/Row1"));
  EXPECT_EQ(TextOf("UI/Main/Pages/PageRank/List/Content/Row0/Name"), "Lobbyist");
  EXPECT_EQ(TextOf("UI/Main/Pages/PageRank/List/Content/Row0/Score"), "1234");
  EXPECT_EQ(TextOf("UI/Main/Pages/PageRank/List/Content/Row0/Place"), "1");
  // The content is as tall as its rows, and 195 is the height for the single entry on the board.
  EXPECT_FLOAT_EQ(eng::RectTransform::Of(Find("UI/Main/Pages/PageRank/List/Content"))->sizeDelta().y, 195);
  EXPECT_EQ(TextOf("UI/Main/Pages/PageRank/Mine/Score"), "1234") << "the own row from the board";
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonRank"));
  RunFrames(2);
  EXPECT_FALSE(Active("UI/Main/Pages/PageRank/Tabs/Time")) << "the total board never restarts";
  ASSERT_TRUE(Press("UI/Main/Pages/PageRank/Tabs/ButtonPvp"));
  RunFrames(2);
  EXPECT_TRUE(Active("UI/Main/Pages/PageRank/Tabs/Time"));
  // The time left depends on the clock, so only the length of the text is checked.
  EXPECT_EQ(TextOf("UI/Main/Pages/PageRank/Tabs/Time").size(), 8u);
}

TEST_F(MainScreen, TheTitleGreetsTheFirstLobbyOfARunThenGoesAndNeverBlocksATap) {
  EnterLobby();
  EXPECT_TRUE(Active("UI/Main/Title"));
  // Taps reach the page beneath it.
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonRank"));
  EXPECT_EQ(ScreenMain::Instance()->PageIndex, 4);
  // The title's time is turned into frames at 60 a second, with two more as a margin.
  RunFrames(static_cast<int>(ScreenMain::kTitleSeconds * 60) + 2);
  EXPECT_FALSE(Active("UI/Main/Title"));
  ScreenMain* first = ScreenMain::Instance();
  UIManager::Instance()->changeScene("Main");
  // Instance() still gives the old lobby until the scene has changed, so a null check alone would
  // pass too early. The old pointer is only compared and never used to reach the object.
  ASSERT_TRUE(RunUntil([first] { return ScreenMain::Instance() && ScreenMain::Instance() != first; }));
  RunFrames(3);
  EXPECT_EQ(ScreenMain::Instance()->PageIndex, 4) << "the lobby reopens on the last page";
  EXPECT_FALSE(Active("UI/Main/Title")) << "not on a later lobby of the same run";
}

}  // namespace
}  // namespace lobbytest
