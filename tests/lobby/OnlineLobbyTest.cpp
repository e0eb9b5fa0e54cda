// The lobby's online parts in the running game, against the in-process backend: the mailbox with mail the
// operator sends, the PvP page's box slots, the map of the day, the options menu's reward claim through the
// backend's own reward server, and the watchdog with each way it forces the player out.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/platform/Reachability.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/BattleBox.h"
#include "lobby/ScreenMain.h"
#include "lobby/SlidePopup.h"
#include "lobby/UI_MapSetting.h"
#include "online/BackendClient.h"
#include "online/BackendTransport.h"
#include "online/CloudReply.h"
#include "online/Mail.h"
#include "online/MailPopup.h"
#include "online/PlayFabManager.h"
#include "online/PlayfabModule_PingChecker.h"
#include "online/VZ/Reward.h"
#include "server/backend/Backend.h"
#include "shop/VZ/SupportTools.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// The same string goes into the backend's environment and into the serviceKey of SendMail's
// request. The two must match for the mail call to be accepted.
constexpr const char* kOperatorKey = "operator-key-for-the-mail-tests";

// Adds the server's side to the lobby fixture: tests send mail as the operator and read the
// balance straight from the backend, then compare that with what the game shows. The helpers that
// use the player's id or ticket need a signed-in player.
class OnlineLobby : public LobbyTest {
 protected:
  // The key is put in the environment before a test starts the game through EnterLobby, so the
  // backend can find it there.
  void SetUp() override {
    LobbyTest::SetUp();
    ::setenv("TD_BACKEND_ADMIN_KEY", kOperatorKey, 1);
  }
  void TearDown() override {
    // The opener is a hook shared by the boxes, and tests store lambdas in it that hold references
    // to their own local variables. It is cleared first so that nothing during the rest of the
    // tear-down or in a later test can call into variables that are gone.
    BattleBox::Opener() = nullptr;
    LobbyTest::TearDown();
    ::unsetenv("TD_BACKEND_ADMIN_KEY");
  }

  // Pass firstTime as false after a restart, so the tutorial state comes from the saved record.
  // beforeSignIn runs on the login screen, for listeners that must be there before the lobby
  // exists. The helper returns once the preload has ended, so its mail request cannot mix with a
  // test's own.
  void EnterLobby(bool firstTime = true, std::function<void()> beforeSignIn = nullptr) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    if (firstTime) PlayerInfo::Instance()->SetTutorialState(3);
    if (beforeSignIn) beforeSignIn();
    ASSERT_TRUE(SignInAs("Mailman"));
    ASSERT_TRUE(RunUntilScene("Main"));
    ASSERT_TRUE(RunUntil([] { return ScreenMain::Instance() && ScreenMain::Instance()->preloadDone(); }));
    RunFrames(2);
  }

  // Gives direct access to the in-process service, without the game's client in between. The
  // pointer is not checked, so the game must be running against the local backend.
  backend::Backend& Service() { return *BackendTransport::Current().localService(); }

  // The operator's call, as td-server serves it.
  void SendMail(int rubies, int messageIndex = 1, int rank = 0) {
    backend::Request r;
    r.api = backend::api::kSendMail;
    r.serviceKey = kOperatorKey;
    // The mail is addressed to the signed-in player's id, so this works only after the sign-in. It
    // changes the server alone: the phone's list stays as it was until LoadMail or another list
    // request.
    r.body = {{"playerId", PlayFabManager::Instance->Progress.PlayfabId},
              {"messageIndex", messageIndex},
              {"rankIndex", rank},
              {"itemValue", rubies}};
    backend::Response out = Service().Handle(r);
    ASSERT_EQ(out.status, 200) << out.body.dump();
  }

  // The rubies the server holds for the player: the truth the shown balance must follow.
  int64_t ServerRubies() {
    backend::Request r;
    r.api = backend::api::kReadBalances;
    r.ticket = BackendClient::Get().ticket();
    backend::Response out = Service().Handle(r);
    // Two balances are added, so a test need not care which of them a credit went to or a purchase
    // was taken from.
    return out.body["balances"]["FR"].get<int64_t>() + out.body["balances"]["RB"].get<int64_t>();
  }

  // The mail list as the lobby loads it.
  void LoadMail() {
    // done is set for a failed answer as well, which leaves the old list in place and ends the
    // wait. The callback writes to this local variable, so the function must not return before the
    // callback has run.
    bool done = false;
    CoreOnlineLink::Get().callCloudFunction(PlayFabManager::FUNC_GET_MAILLIST, {}, false,
                                            [&](const nlohmann::json* r, const std::string*) {
                                              if (r) PlayFabManager::Instance->Progress.SetMail(*r);
                                              done = true;
                                            });
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }

  // Counts the phone's list and not the server's, so a mail sent after the last load is not
  // included.
  int Mails() { return static_cast<int>(PlayFabManager::Instance->Progress.listMailData.size()); }
  std::string MailCell(int i) { return "UI/UIPopup/MailPopup/Panel/List/Content/Cell" + std::to_string(i); }
  // The cell that shows the mail of a position.
  std::string CellAt(int position) {
    // The list has seven cells that are reused while it scrolls, so a cell's number says nothing
    // lasting about the mail in it. Mail::Index counts from 1, hence position 0 is the active cell
    // with Index 1. If none fits, the returned text is no valid path, and the failure that follows
    // names the position.
    for (int i = 0; i < 7; ++i) {
      eng::GameObject* go = Find(MailCell(i));
      auto* m = go ? go->GetComponent<Mail>() : nullptr;
      if (m && m->Index == position + 1 && go->activeInHierarchy()) return MailCell(i);
    }
    return "<no cell at " + std::to_string(position) + ">";
  }
  // Waits until the server and the phone agree on the amount. It succeeds at once if they already
  // do, so a test that expects no change has to run some frames first.
  bool Settled(int64_t rubies) {
    return RunUntil([&] { return ServerRubies() == rubies && PlayerInfo::Instance()->Ruby() == rubies; }, 600);
  }
};

// The text is split at @, and the parts after the first are the units. 90000 seconds hold one
// whole day, 7199 one whole hour, and 3599 still use the hour unit with 0. A time already past
// gives 1 of the last unit, and a text with too few parts leaves the unit empty.
TEST(MailTimeLeft, WholeDaysThenWholeHoursThenOneOfTheLastUnit) {
  const std::string units = "Left@day(s)@hour(s)@min";
  const struct {
    long long left;
    const char* shown;
  } cases[] = {{90000, "1 day(s)"}, {86400, "1 day(s)"}, {7199, "1 hour(s)"}, {3599, "0 hour(s)"}, {-1, "1 min"}};
  for (const auto& c : cases) EXPECT_EQ(Mail::FormatTimeLeft(c.left, units), c.shown) << c.left;
  EXPECT_EQ(Mail::FormatTimeLeft(-5, "Left@d"), "1 ") << "a text with too few parts shows no unit";
}

TEST_F(OnlineLobby, MailboxTakesPayWhatTheTakenMailOwedOnceEach) {
  EnterLobby();
  // Sent in this order and shown newest first, the mailbox reads 5, 30, 20, 10. The later steps
  // rely on that order when they take the cell at position 0.
  for (int v : {10, 20, 30}) SendMail(v);
  SendMail(5, 9, 3);
  LoadMail();
  ASSERT_EQ(Mails(), 4);
  // The base for the balances below, read before anything is taken: +5 after the first mail, +35
  // after the second, +65 after take all and +1065 after the late one.
  int64_t rubies = ServerRubies();
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonMail"));
  RunFrames(3);
  ASSERT_TRUE(PopupShown("MailPopup"));
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Count"), "4 / 100");
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Title"), PlayFabManager::Instance->GetLocalization(82));
  // Newest first: the rank mail names its place right after the kind's text.
  EXPECT_EQ(TextOf(CellAt(0) + "/Active/Message"),
            XmlLocalization::GetValues(9) + " 3" + XmlLocalization::GetValues(366));
  EXPECT_EQ(TextOf(CellAt(0) + "/Active/Value/Text"), "X 5");
  EXPECT_FALSE(Active(CellAt(4) + "/Active")) << "positions past the mail show nothing";

  // A take pressed twice before the answer sends one request and pays once.
  std::string top = CellAt(0);
  // No frame runs between the two presses, so the second one meets a request that is still waiting
  // for its answer.
  ASSERT_TRUE(Press(top + "/Active/ButtonOpen"));
  ASSERT_TRUE(Press(top + "/Active/ButtonOpen"));
  ASSERT_TRUE(RunUntil([&] { return Mails() == 3; }));
  EXPECT_EQ(CallsTo("DeleteOpenMail"), 1);
  ASSERT_TRUE(Settled(rubies + 5));
  EXPECT_TRUE(Active("UI/UIPopup/MailPopup/Panel/Result"));
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Result/Box/Amount/Text"), "X5");
  ASSERT_TRUE(Press("UI/UIPopup/MailPopup/Panel/Result/Box/ButtonResultClose"));

  // A lost answer: the server took the mail, the phone never heard; the mailbox is read again and the
  // mail's rubies are collected once.
  SetFault("DeleteOpenMail", Fault::LostAnswer);
  // The 30 ruby mail is now at the top. Its payment must come from reading the mailbox again, as
  // the answer to this take does not arrive.
  ASSERT_TRUE(Press(CellAt(0) + "/Active/ButtonOpen"));
  ASSERT_TRUE(RunUntil([&] { return Mails() == 2; }));
  ASSERT_TRUE(Settled(rubies + 5 + 30));
  ClearFaults();

  // Mail that arrives after the list stays for the next one: take all pays only what the player saw.
  SendMail(1000);
  RunFrames(2);
  // The list has not been loaded again, so the phone still shows the 20 and the 10. Take all
  // therefore reports X30, and the 1000 must stay on the server.
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Count"), "2 / 100");
  ASSERT_TRUE(Press("UI/UIPopup/MailPopup/Panel/ButtonAllRecv"));
  EXPECT_TRUE(Active("UI/UIPopup/MailPopup/Panel/Loding"));
  // The second press falls into the running request and must not send another, which the count of
  // one call below confirms.
  ASSERT_TRUE(Press("UI/UIPopup/MailPopup/Panel/ButtonAllRecv"));
  ASSERT_TRUE(RunUntil([&] { return Mails() == 0 && Active("UI/UIPopup/MailPopup/Panel/Result"); }));
  EXPECT_EQ(CallsTo("DeleteAllMail"), 1);
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Result/Box/Amount/Text"), "X30");
  ASSERT_TRUE(Settled(rubies + 5 + 30 + 30));
  RunFrames(2);
  EXPECT_EQ(TextOf("UI/UIPopup/MailPopup/Panel/Count"), "0 / 100");
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Active(MailCell(i) + "/Active")) << i;

  // The late mail is still there, and its take pays just it; a take-all of an empty box sends nothing.
  LoadMail();
  ASSERT_EQ(Mails(), 1);
  RunFrames(2);
  ASSERT_TRUE(Press(CellAt(0) + "/Active/ButtonOpen"));
  ASSERT_TRUE(RunUntil([&] { return Mails() == 0; }));
  ASSERT_TRUE(Settled(rubies + 1065));
  ASSERT_TRUE(Press("UI/UIPopup/MailPopup/Panel/ButtonAllRecv"));
  RunFrames(5);
  EXPECT_EQ(CallsTo("DeleteAllMail"), 1);
  // A credit the server owes nothing for pays nothing.
  PlayerInfo::Instance()->AddRuby(500, "MailOpen");
  // The balance is already right before the refused credit, so Settled alone would pass at once.
  // These frames give a wrong payment time to appear.
  RunFrames(30);
  EXPECT_TRUE(Settled(rubies + 1065));
}

TEST_F(OnlineLobby, MailboxListGrowsWithANewListAndScrollsOverManyMails) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonMail"));
  RunFrames(2);
  // The amounts rise from 1 to 12 and the newest mail comes first, so position p holds 12 - p
  // rubies: position 5 shows X 7 and position 11 shows X 1. The popup is already open, so the list
  // has to grow from empty under it.
  for (int i = 0; i < 12; ++i) SendMail(i + 1);
  LoadMail();
  RunFrames(2);
  auto* content = eng::RectTransform::Of(Find("UI/UIPopup/MailPopup/Panel/List/Content"));
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 12 * 160.0f) << "the list is as long as the mailbox";
  // Scrolled down by five cells, the cells show positions 5 to 11, and the last mail is the oldest.
  content->set_anchoredPosition({0, 5 * 160.0f});
  RunFrames(2);
  EXPECT_EQ(TextOf(CellAt(11) + "/Active/Value/Text"), "X 1");
  EXPECT_EQ(TextOf(CellAt(5) + "/Active/Value/Text"), "X 7");
}

// ---------------------------------------------------------------- the PvP page's box slots

struct SlotCase {
  const char* what;
  int kind;
  int secondsLeft;  // against the server clock
  // The parts of the slot that must be visible, and whether it can be opened. The texts below are
  // compared only when their part is shown, so the other rows leave them empty.
  bool box, countdown, price, open;
  const char* minutes;
  const char* seconds;
  const char* priceText;
};

TEST_F(OnlineLobby, BoxSlotsShowTheirStateAndCountdownAgainstTheServerClock) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  // The edge lies between 0 and -1 seconds: at 0 the box is still locked, and at -1 it is ready.
  // Minutes are not turned into hours, so 36000 seconds read 600:00, while 125 read 02:05. The
  // locked box of kind 0 shows no price, as a video opens that one and not rubies.
  const SlotCase cases[] = {
      {"empty", -1, 0, false, false, false, false, "", "", ""},
      {"0 s left is still locked", 0, 0, true, true, false, false, "00", "00", ""},
      {"locked silver", 1, 125, true, true, true, false, "02", "05", "200"},
      {"ready", 1, -1, true, false, false, true, "", "", ""},
      {"36000 s of gold", 2, 36000, true, true, true, false, "600", "00", "400"},
  };
  PlayerInfo* pi = PlayerInfo::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pi->SaveBattleBoxSlots(0, c.kind);
    // The unlock time is in server seconds; the slot is drawn in the same frame, on the same clock.
    pi->SaveBattleBoxTime(0, c.secondsLeft);
    const std::string slot = "UI/Main/Pages/PageBattle/Boxes/Box0";
    auto* box = Find(slot)->GetComponent<BattleBox>();
    // Called directly without running a frame, so no time passes between setting the timer and
    // reading it, and 125 seconds cannot already show as 02:04.
    box->Update();
    EXPECT_EQ(Active(slot + "/Box"), c.box);
    EXPECT_EQ(Active(slot + "/Minute"), c.countdown);
    EXPECT_EQ(Active(slot + "/Price"), c.price);
    EXPECT_EQ(box->isOpen, c.open);
    if (c.countdown) {
      EXPECT_EQ(TextOf(slot + "/Minute"), c.minutes);
      EXPECT_EQ(TextOf(slot + "/Second"), c.seconds);
    }
    if (c.price) {
      EXPECT_EQ(TextOf(slot + "/Price"), c.priceText);
    }
  }
  EXPECT_EQ(BattleBox::Price(1), 200);
  EXPECT_EQ(BattleBox::Price(2), 400);
}

TEST_F(OnlineLobby, AnOpenedBoxIsNotOfferedAgainAfterARestart) {
  EnterLobby();
  std::vector<std::string> opened;
  // Stands in for the pack opening: it notes the name asked for and returns true, so the slot is
  // treated as opened. The list then shows exactly which boxes were paid out and in what order.
  BattleBox::Opener() = [&](const std::string& name) {
    opened.push_back(name);
    return true;
  };
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SaveBattleBoxSlots(0, 2);
  pi->SaveBattleBoxTime(0, -10);  // ready
  pi->SaveBattleBoxSlots(1, 1);
  pi->SaveBattleBoxTime(1, 3600);  // locked silver: paid with rubies
  pi->SaveBattleBoxSlots(2, 0);
  pi->SaveBattleBoxTime(2, 3600);  // locked bronze: a video ends its timer
  pi->SaveProgress();
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  RunFrames(2);
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box0"));
  // The slot must be empty as soon as the press returns, before any frame runs. -1 is the value of
  // an empty slot.
  EXPECT_EQ(pi->LoadBattleBoxSlots(0), -1);
  // Not enough rubies for the silver box: the message box, nothing else.
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box1"));
  EXPECT_TRUE(RunUntil([&] { return PopupShown("MessageBoxPopup"); }));
  EXPECT_EQ(pi->LoadBattleBoxSlots(1), 1);
  UIManager::Instance()->closeAllPopup();
  // The bronze box's video pays by ending the slot's timer.
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box2"));
  EXPECT_EQ(GameManager::Instance()->VideoRewardIndex, BattleBox::kVideoReward);
  EXPECT_EQ(GameManager::Instance()->VideoBattleBoxIndex, 2);
  // Raising the flag is enough, since the reward index and the slot number were set by the press.
  // The video only ends the timer; the box still needs another press to open.
  GameManager::Instance()->VideoComplete = true;
  ASSERT_TRUE(RunUntil([&] { return Find("UI/Main/Pages/PageBattle/Boxes/Box2")->GetComponent<BattleBox>()->isOpen; }));
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box2"));
  // Kind 2 gives the gold pack and kind 0 the bronze one. The silver box was refused for lack of
  // rubies, so its pack must be missing here.
  EXPECT_EQ(opened, (std::vector<std::string>{"PvpGoldpack", "PvpBronzepack"}));
  RunFrames(10);
  // The test's own save was made before the boxes were opened. What the restart finds therefore
  // depends on the game having kept the emptied slots by itself.
  StopGame();

  EnterLobby(false);
  // The old pointer belonged to the game that was stopped, so the record is fetched anew from the
  // running one.
  pi = PlayerInfo::Instance();
  EXPECT_EQ(pi->LoadBattleBoxSlots(0), -1) << "the opened gold box stays opened";
  EXPECT_EQ(pi->LoadBattleBoxSlots(2), -1);
  EXPECT_EQ(pi->LoadBattleBoxSlots(1), 1);
}

TEST_F(OnlineLobby, APaidSilverBoxOpensSpendsTheTablePriceAndStaysEmptiedAfterARestart) {
  EnterLobby();
  std::vector<std::string> opened;
  BattleBox::Opener() = [&](const std::string& name) {
    opened.push_back(name);
    return true;
  };
  // Rubies from the operator's mail, the one road that pays this much.
  SendMail(250);
  LoadMail();
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonMail"));
  RunFrames(2);
  ASSERT_TRUE(Press("UI/UIPopup/MailPopup/Panel/ButtonAllRecv"));
  // The mail must be paid on both sides before the box is pressed, as the balance decides between
  // opening it and showing the message box.
  ASSERT_TRUE(Settled(250));
  UIManager::Instance()->closeAllPopup();
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SaveBattleBoxSlots(3, 1);
  pi->SaveBattleBoxTime(3, 3600);
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  RunFrames(2);
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box3"));
  // The box opens at the press, while the spending is still awaited below. Silver costs 200, so
  // 250 leaves 50.
  EXPECT_EQ(opened, std::vector<std::string>{"PvpSilverpack"});
  EXPECT_EQ(pi->LoadBattleBoxSlots(3), -1);
  ASSERT_TRUE(Settled(50)) << "the table's price is spent";
  StopGame();
  EnterLobby(false);
  EXPECT_EQ(PlayerInfo::Instance()->LoadBattleBoxSlots(3), -1);
}

// Sets no opener of its own, unlike the two tests above, so the press goes through the one the
// main screen provides.
TEST_F(OnlineLobby, AReadyBoxOpensThroughTheMainScreensBoxOpener) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SaveBattleBoxSlots(0, 0);
  pi->SaveBattleBoxTime(0, -10);
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  RunFrames(2);
  ASSERT_TRUE(Press("UI/Main/Pages/PageBattle/Boxes/Box0"));
  EXPECT_EQ(pi->LoadBattleBoxSlots(0), -1);
}

// ---------------------------------------------------------------- the map of the day

TEST(MapPreview, TheDayOfTheMonthPicksTheMapAndNeighboursPickThePiece) {
  // The map is the day modulo 7: 14 gives 0, 31 gives 3 and 1 gives 1.
  EXPECT_EQ(UI_MapSetting::MapOfDay(14), 0);
  EXPECT_EQ(UI_MapSetting::MapOfDay(31), 3);
  EXPECT_EQ(UI_MapSetting::MapOfDay(1), 1);
  using C = UI_MapSetting::Cell;
  // Three cells that follow one another on a path, and the picture for the middle one. 0 and 1 are
  // the straight pieces along x and y, and 2 to 5 are the four corners. From (4,5) over (5,5) to
  // (5,6), for example, the path comes in along x and leaves along y, which is corner 3.
  const struct {
    C p, c, n;
    int sprite;
  } cases[] = {
      {{4, 5}, {5, 5}, {5, 6}, 3}, {{5, 6}, {5, 5}, {6, 5}, 2}, {{4, 5}, {5, 5}, {6, 5}, 0},
      {{5, 4}, {5, 5}, {5, 6}, 1}, {{4, 5}, {5, 5}, {5, 4}, 4}, {{6, 5}, {5, 5}, {5, 4}, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(UI_MapSetting::PieceSprite(c.p, c.c, c.n), c.sprite);
  EXPECT_EQ(UI_MapSetting::Cells("T|1,2|x,3|10,0"), (std::vector<C>{{1, 2}, {10, 0}})) << "a bad cell is dropped";
  // The angle is 0 towards rising y and turns negative clockwise, so rising x is -90.
  EXPECT_FLOAT_EQ(UI_MapSetting::Facing({0, 0}, {0, 1}), 0);
  EXPECT_FLOAT_EQ(UI_MapSetting::Facing({0, 0}, {1, 0}), -90);
}

TEST_F(OnlineLobby, ThePvpPageDrawsTheMapOfTheDayAndNamesItForTheMatch) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonBattle"));
  RunFrames(2);
  auto* map = Find("UI/Main/Pages/PageBattle/MapPreview")->GetComponent<UI_MapSetting>();
  ASSERT_TRUE(map->isMapSetting);
  // The day is taken from the server's clock and not the device's, as the page does, so that both
  // players of a match get the same map.
  auto days = std::chrono::floor<std::chrono::days>(PlayFabManager::Instance->ServerDateTime());
  int day = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(days).day()));
  EXPECT_EQ(GameManager::Instance()->pvpMapIndex, day % 7);
  auto text = eng::Resources::LoadText("PvpMap/" + GameManager::Instance()->PvpMaps[day % 7]);
  ASSERT_TRUE(text);
  auto sections = std::vector<std::string>();
  size_t at = 0;
  // Cuts the map text at each @ into four parts. The last one may have no @ behind it: find then
  // gives npos, and substr takes the rest of the text. Only parts 1, the tiles, and 3, the path,
  // are used below.
  for (int i = 0; i < 4; ++i) {
    size_t next = text->find('@', at);
    sections.push_back(text->substr(at, next - at));
    at = next + 1;
  }
  auto path = UI_MapSetting::Cells(sections[3]);
  ASSERT_GE(path.size(), 3u);
  int pieces = 0;
  // A piece needs a cell before it and one after it, so a path of five cells gives three pieces at
  // most. Only neighbours that have a picture, an index of 0 or more, are counted.
  for (size_t i = 0; i + 2 < path.size(); ++i)
    pieces += UI_MapSetting::PieceSprite(path[i], path[i + 1], path[i + 2]) >= 0;
  EXPECT_EQ(static_cast<int>(map->m_ListMoveLine.size()), pieces);
  int shown = 0;
  for (auto& t : map->m_Tiles) shown += t.get() && t->gameObject()->activeSelf();
  // At least the listed tiles must be visible; the check leaves room for the page to show more.
  EXPECT_GE(shown, static_cast<int>(UI_MapSetting::Cells(sections[1]).size()));
  map->Reflash();
  EXPECT_EQ(static_cast<int>(map->m_ListMoveLine.size()), pieces) << "a second drawing adds nothing";
}

// ---------------------------------------------------------------- the options menu and the reward claim

TEST_F(OnlineLobby, OptionsMenuSlidesInBeforeItClosesAndSavesOnce) {
  EnterLobby();
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonOption"));
  RunFrames(1);
  ASSERT_TRUE(PopupShown("SlidePopup"));
  auto* menu = Find("UI/UIPopup/SlidePopup")->GetComponent<SlidePopup>();
  // Pressed one frame after the menu appears, while it is still sliding in. The popup must still
  // be there three frames later.
  ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/ButtonClose"));
  RunFrames(3);
  EXPECT_TRUE(PopupShown("SlidePopup")) << "a close during the slide-in does nothing";
  RunFrames(20);
  EXPECT_TRUE(menu->_closeAble);
  EXPECT_FALSE(Active("UI/UIPopup/SlidePopup/Panel/ButtonDelete")) << "the deletion request stays hidden";
  EXPECT_FALSE(Active("UI/UIPopup/SlidePopup/Panel/Gdpr")) << "no consent button outside the consent countries";
  EXPECT_EQ(TextOf("UI/UIPopup/SlidePopup/Panel/Version"), std::string("Version ") + TD_VERSION);
  bool bgm = PlayerInfo::Instance()->isBgmOn();
  ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/Bgm"));
  EXPECT_NE(PlayerInfo::Instance()->isBgmOn(), bgm);
  ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/ButtonClose"));
  // At 60 frames a second the slide-out of 0.2 s takes 12 frames. After 6 the menu is still
  // showing, and after 16 it must be gone.
  RunFrames(6);
  EXPECT_TRUE(PopupShown("SlidePopup")) << "it slides out over 0.2 s";
  RunFrames(10);
  EXPECT_FALSE(PopupShown("SlidePopup"));
}

TEST(OptionsMenu, PicturesFollowTheLanguageAndOnlyADecimalIsAReward) {
  EXPECT_EQ(SlidePopup::VariantMain("ja"), 2);
  EXPECT_EQ(SlidePopup::VariantHelp("ja"), 1);
  EXPECT_EQ(SlidePopup::VariantMain("ko"), 1);
  EXPECT_EQ(SlidePopup::VariantMain("de"), 0);
  // A line end after the number is accepted, but a space before it or other text behind it is not.
  // Negative numbers must parse, because the server answers -1 for a campaign already paid.
  // 99999999999 does not fit an int and has to give no value rather than a wrapped one.
  EXPECT_EQ(SlidePopup::ParseReward("150"), 150);
  EXPECT_EQ(SlidePopup::ParseReward("0\r\n"), 0);
  EXPECT_EQ(SlidePopup::ParseReward("-5"), -5);
  for (const char* bad : {"abc", "", "15 rubies", "1e3", "99999999999", " 7"})
    EXPECT_FALSE(SlidePopup::ParseReward(bad).has_value()) << bad;
}

TEST_F(OnlineLobby, TheRewardClaimPaysTheCampaignOnceThroughTheBackendsRewardServer) {
  EnterLobby();
  auto claim = [&] {
    // Closes the menu and any message box left from the claim before, so the check after the
    // second claim cannot see the first one's box.
    UIManager::Instance()->closeAllPopup();
    ASSERT_TRUE(Press("UI/Main/TopBar/ButtonOption"));
    RunFrames(20);
    ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/Reward"));
    ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/Reward")) << "a second press while one claim runs";
    // The VZ::Reward component sits on the popup while a claim runs, so its absence means that the
    // claim has ended, whatever the result. The second press must not add a payment, which the
    // balance of 100 shows afterwards.
    ASSERT_TRUE(RunUntil([&] { return !Find("UI/UIPopup/SlidePopup")->GetComponent<VZ::Reward>(); }, 900));
    RunFrames(3);
  };
  claim();
  ASSERT_TRUE(PopupShown("MessageBoxPopup"));
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 1);
  EXPECT_EQ(GameManager::Instance()->UUID_Reward_Ruby, 100);
  ASSERT_TRUE(Settled(100));
  // The campaign was paid: the server answers -1 and nothing changes.
  GameManager::Instance()->UUID_Reward_Ruby = 0;
  claim();
  EXPECT_FALSE(PopupShown("MessageBoxPopup"));
  EXPECT_EQ(GameManager::Instance()->UUID_Reward_Ruby, 0);
  // A second credit under the reward's reason is refused by the server.
  PlayerInfo::Instance()->AddRuby(100, "Reward_UUID");
  RunFrames(30);
  EXPECT_TRUE(Settled(100));
}

// A reward server that answers what the test says, after a delay.
class ScriptedRewardServer {
 public:
  // The body and the delay are copied into the handler because it runs later on the server's own
  // threads. The port is bound before the listening thread starts, so url() is valid as soon as
  // the constructor returns.
  ScriptedRewardServer(std::string body, int delayMs) {
    server_.Post("/GameReward.aspx", [this, body, delayMs](const httplib::Request& req, httplib::Response& res) {
      // The lock is held through the delay, so a call to form() made meanwhile waits until the
      // delay is over.
      std::lock_guard<std::mutex> lock(mu_);
      form_ = req.body;
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      res.set_content(body, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ScriptedRewardServer() {
    // Listening ends only when the server is stopped, so stopping must come before the join. The
    // thread has to be joined here, since destroying a running std::thread ends the program.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/GameReward.aspx"; }
  std::string form() const {
    std::lock_guard<std::mutex> lock(mu_);
    return form_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::string form_;
};

TEST_F(OnlineLobby, ARewardReplyThatIsNoNumberOrComesTooLatePaysNothing) {
  EnterLobby();
  const struct {
    const char* body;
    int delayMs;
  } cases[] = {{"abc", 0}, {"150", 1500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A new server for each case, and with it a new port, so the claim's address is set again
    // before the button is pressed. It lives until the end of the loop body, after the claim has
    // finished.
    ScriptedRewardServer server(c.body, c.delayMs);
    VZ::Reward::settings().url = server.url();
    VZ::Reward::settings().timeoutSeconds = 0.5;
    UIManager::Instance()->closeAllPopup();
    ASSERT_TRUE(Press("UI/Main/TopBar/ButtonOption"));
    RunFrames(20);
    ASSERT_TRUE(Press("UI/UIPopup/SlidePopup/Panel/Reward"));
    ASSERT_TRUE(RunUntil([&] { return !Find("UI/UIPopup/SlidePopup")->GetComponent<VZ::Reward>(); }, 900));
    RunFrames(3);
    EXPECT_FALSE(PopupShown("MessageBoxPopup"));
    EXPECT_EQ(PlayerInfo::Instance()->Ruby(), 0);
    // The request is compared only for the undelayed server, where the claim has waited for the
    // answer and the form is sure to be stored.
    if (c.delayMs == 0) {
      EXPECT_EQ(server.form(), "idx=" + VZ::SupportTools::UUID_SHORT() + "&gameid=" + VZ::ConstantData::GAME_ID());
    }
  }
}

// ---------------------------------------------------------------- the watchdog

struct OutCase {
  const char* what;
  const char* call;  // the scripted reply
  // The field of the reply's result that is overwritten with the value below. It is null together
  // with call in the row without a network, where no reply is changed.
  const char* key;
  bool value;
  // The code the listener must hear and GameManager::PlayfabOutType must hold afterwards.
  int mode;
};

TEST_F(OnlineLobby, EachOutModeOfTheBackendReachesTheWatchdogsListener) {
  const OutCase cases[] = {
      {"another device", "CheckPing", "outDevice", true, PlayfabModule_PingChecker::ERROR_OVERLAB},
      {"server closed at the ping", "CheckPing", "isServerOpen", false, PlayfabModule_PingChecker::ERROR_SERVER_CLOSE},
      {"old version at the ping", "CheckPing", "isVersionOut", true, PlayfabModule_PingChecker::ERROR_VERSION},
      {"banned", "CheckPing", "isBan", true, PlayfabModule_PingChecker::ERROR_BAN_USER},
      {"server closed at the start", "ConnectChecker", "isServerOpen", false,
       PlayfabModule_PingChecker::ERROR_SERVER_CLOSE},
      {"old version at the start", "ConnectChecker", "isVersionOut", true, PlayfabModule_PingChecker::ERROR_VERSION},
      {"no network", nullptr, nullptr, false, PlayfabModule_PingChecker::ERROR_INTERNET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the changed reply of the case before, which would otherwise force the player out for
    // the wrong reason.
    ClearFaults();
    // Set before the game starts, so that the check made at the start gets the changed reply as
    // well as the later ping.
    if (c.call)
      SetFault(c.call, Fault::Edit,
               [key = std::string(c.key), v = c.value](nlohmann::json& body) { body["result"][key] = v; });
    // Belongs to one case only. The listener writes to it by reference, so the game is stopped at
    // the end of the loop body, before the list goes away.
    std::vector<int> heard;
    // The listener is there before the lobby, where the watchdog starts.
    EnterLobby(
        true, [&] { PlayfabModule_PingChecker::GetOrCreate()->del_PingStart.Add([&](int e) { heard.push_back(e); }); });
    auto* watchdog = PlayfabModule_PingChecker::Instance();
    ASSERT_NE(watchdog, nullptr);
    // The network is cut only now, because the sign-in and the lobby's preload need it.
    if (!c.call) eng::Reachability::Get().SetReachable(false);
    // The first ping goes 15 s after the start.
    RunFrames(16 * 60);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty() && heard.back() == c.mode; }, 300));
    EXPECT_EQ(GameManager::Instance()->PlayfabOutType, c.mode);
    EXPECT_FALSE(PopupShown("PlayfabOutPopup")) << "a listener hears it instead of the popup";
    EXPECT_FALSE(watchdog->_isThreedPlaying);
    StopGame();
  }
}

TEST_F(OnlineLobby, AForcedExitShowsItsReasonThenSavesAndEndsTheGame) {
  SetFault("CheckPing", Fault::Edit, [](nlohmann::json& body) {
    body["result"]["outDevice"] = true;
    body["result"]["isBan"] = true;  // the other device wins
  });
  EnterLobby();
  // Changes the record without saving it here, so the comparison after the restart shows whether
  // the forced exit saved it.
  PlayerInfo::Instance()->AddCoin(777);
  // The first ping goes 15 s after the start.
  ASSERT_TRUE(RunUntil([&] { return PopupShown("PlayfabOutPopup"); }, 17 * 60));
  EXPECT_EQ(GameManager::Instance()->PlayfabOutType, PlayfabModule_PingChecker::ERROR_OVERLAB);
  EXPECT_EQ(TextOf("UI/UIPopup/PlayfabOutPopup/Panel/Text"), PlayFabManager::Instance->GetLocalization(19));
  // Four seconds after the notice the game must still run, and 70 frames later, 310 in all or a
  // little over 5 s, the quit must have been requested. The player thus has time to read the
  // reason.
  RunFrames(4 * 60);
  EXPECT_FALSE(eng::Engine::Get().quitRequested());
  RunFrames(70);
  EXPECT_TRUE(eng::Engine::Get().quitRequested());
  // Read before the game stops, because PlayerInfo belongs to the running game.
  int coins = PlayerInfo::Instance()->Coin();
  StopGame();
  // Without this, the restarted game would get the same changed ping and could be forced out
  // again.
  ClearFaults();
  EnterLobby(false);
  EXPECT_EQ(PlayerInfo::Instance()->Coin(), coins) << "the record was saved before the end";
}

TEST_F(OnlineLobby, SignOutStopsThePingsAndTheNetworkNoticeFollowsReachability) {
  EnterLobby();
  auto* watchdog = PlayfabModule_PingChecker::Instance();
  ASSERT_NE(watchdog, nullptr);
  // Lets the first ping go out before the sign-out, so the count of 1 shows that the watchdog was
  // really running and was then stopped.
  RunFrames(16 * 60);
  ASSERT_TRUE(RunUntil([&] { return CallsTo("CheckPing") == 1; }, 300));
  ASSERT_TRUE(Press("UI/Main/TopBar/ButtonGame"));
  RunFrames(20);
  ASSERT_TRUE(Press("UI/UIPopup/SocalPopup/Panel/ButtonLogin"));
  ASSERT_TRUE(RunUntilScene("Login", 300));
  // 40 s is well beyond the 15 s before a first ping, so a watchdog still running or started again
  // would raise the count.
  RunFrames(40 * 60);
  EXPECT_EQ(CallsTo("CheckPing"), 1) << "no ping after the sign-out";
  EXPECT_FALSE(Active("UI/Screen/InternetCheck"));
  // The notice must follow the network both ways while the login screen stays open, with two
  // frames for the screen to notice each change.
  eng::Reachability::Get().SetReachable(false);
  RunFrames(2);
  EXPECT_TRUE(Active("UI/Screen/InternetCheck"));
  eng::Reachability::Get().SetReachable(true);
  RunFrames(2);
  EXPECT_FALSE(Active("UI/Screen/InternetCheck"));
}

}  // namespace
}  // namespace lobbytest
