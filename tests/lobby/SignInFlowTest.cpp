// The sign-in road in the running game, headless against the in-process backend: a fresh player's first
// run, a returning player and the server copy of the record, the account deletion and its cancel, the
// daily reset, and every error path of the road.
#include <filesystem>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "lobby/SignPopup.h"
#include "online/PlayFabManager.h"
#include "server/backend/Protocol.h"
#include "shop/VZ/SupportTools.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

namespace fs = std::filesystem;

const char* const kError = "UI/Screen/ErrorMessage";
const char* const kErrorText = "UI/Screen/ErrorMessage/Panel/Text";

std::string Backend(int id) { return PlayFabManager::Instance->GetLocalization(id); }

SignPopup* Screen(LobbyTest&) {
  auto* s = eng::SceneManager::GetActiveScene();
  auto* ui = s ? s->FindRoot("UI") : nullptr;
  auto* go = ui ? ui->Find("Screen") : nullptr;
  return go ? go->GetComponent<SignPopup>() : nullptr;
}

class SignInFlow : public LobbyTest {
 protected:
  // Signs a new player in up to the nickname tab.
  void ToNickname() {
    ASSERT_TRUE(ReachLogin());
    ASSERT_TRUE(Active("UI/Screen/TapSignin")) << "a first run waits for the sign-in button";
    ASSERT_TRUE(Press("UI/Screen/TapSignin/ButtonSignin"));
    ASSERT_TRUE(RunUntil([&] { return Active("UI/Screen/TapNickName"); }));
  }
};

TEST_F(SignInFlow, FreshPlayerAgreesNamesHimselfAfterRefusalsAndEntersTheTutorialStage) {
  ASSERT_TRUE(StartGame({"--lang", "ko"}));
  ASSERT_TRUE(RunUntilScene("AgreeScene", 300)) << "a Korean first run starts at the agreement";
  ToNickname();
  EXPECT_EQ(TextOf("UI/Screen/TapNickName/Info"), Backend(27));

  struct Case {
    const char* name;
    int text;
  } refused[] = {{"", 31}, {"ab", 31}, {"a b", 32}, {"a-b", 32}, {"sex1", 32}, {"a|b|c", 32}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Type("UI/Screen/TapNickName/Input", c.name);
    ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
    EXPECT_TRUE(Active(kError));
    EXPECT_EQ(TextOf(kErrorText), Backend(c.text));
    EXPECT_FALSE(Backend(c.text).empty());
    ASSERT_TRUE(Press("UI/Screen/ErrorMessage/Panel/ButtonErrorMessage"));
    EXPECT_FALSE(Active(kError));
    EXPECT_TRUE(Active("UI/Screen/TapNickName"));
  }
  Type("UI/Screen/TapNickName/Input", "용사123");
  ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() != "Login"; }, 900));
  EXPECT_EQ(*PlayFabManager::Instance->Progress.DisplayName, "용사123");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login"), 1);
  EXPECT_GT(PlayFabManager::Instance->UnixTimeStamp(), 1700000000) << "the server clock is set";
  // A new player goes through the lobby straight into the tutorial stage.
  ASSERT_TRUE(RunUntilScene("Game", 900));
  EXPECT_EQ(GameManager::Instance()->stageLevel, 1);
}

TEST_F(SignInFlow, ReturningPlayerSignsInWithoutATapAndTakesTheNewerServerRecord) {
  ASSERT_TRUE(StartGame());
  ToNickname();
  Type("UI/Screen/TapNickName/Input", "Keeper");
  ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() != "Login"; }, 900));
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(3);
  pi->set_ClearLevel(23);
  ASSERT_TRUE(pi->SaveProgress());
  RunUntil([] { return false; }, 200);  // the upload answers
  StopGame();

  // The same player on a new phone: only the game-services identity and the backend's records are left,
  // so the server's record has more playing time than the fresh local one.
  for (const auto& e : fs::directory_iterator(dataDir_)) {
    std::string name = e.path().filename().string();
    if (name != "gameservices-identity.json" && name != "backend.db") fs::remove_all(e.path());
  }
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(Active("UI/Screen/TapSignin")) << "a new phone waits for the sign-in button";
  ASSERT_TRUE(Press("UI/Screen/TapSignin/ButtonSignin"));
  ASSERT_TRUE(RunUntilScene("Main", 900)) << "a player with a name goes on without the nickname tab";
  EXPECT_EQ(PlayerInfo::Instance()->ClearLevel(), 23);
  EXPECT_EQ(PlayerInfo::Instance()->GetTutorialState(), 3);
  PlayerInfo::Instance()->set_ClearLevel(24);
  ASSERT_TRUE(PlayerInfo::Instance()->SaveProgress());
  RunUntil([] { return false; }, 200);
  StopGame();

  // The next start signs in by itself; the local record, as new as the server's, stays.
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(RunUntilScene("Main", 900)) << "\"QK_First_Login\" 1 signs in without a tap";
  EXPECT_EQ(PlayerInfo::Instance()->ClearLevel(), 24);
}

// Nothing in the game starts a guest login; its outcome handler is driven directly.
TEST_F(SignInFlow, GuestPathNamesTheGuestFromTheDeviceIdAndGoesOn) {
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  SignPopup* screen = Screen(*this);
  ASSERT_NE(screen, nullptr);
  const std::string guest = "Guest_" + VZ::SupportTools::UUID_SHORT();

  // The first sign-in on this device: the guest name goes to the backend as the display name. Its rules
  // refuse that name (the underscore, the length), which shows as a name the server would not take.
  ASSERT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login", 0), 0);
  int names = CallsTo(backend::api::kSetDisplayName);
  screen->Result_PlayfabGuestSignInSuccess(nullptr);
  EXPECT_EQ(screen->nickName, guest);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_LoginType"), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login"), 1);
  EXPECT_EQ(CallsTo(backend::api::kSetDisplayName), names + 1);
  ASSERT_TRUE(RunUntil([&] { return Active(kError); }));
  EXPECT_EQ(TextOf(kErrorText), Backend(30));
  ASSERT_TRUE(Press("UI/Screen/ErrorMessage/Panel/ButtonErrorMessage"));

  // Signed in before: the snapshot takes the guest name and the data load follows a second later.
  int loads = CallsTo(PlayFabManager::FUNC_START_LOAD);
  screen->Result_PlayfabGuestSignInSuccess(nullptr);
  EXPECT_EQ(PlayFabManager::Instance->Progress.DisplayName.value_or(""), guest);
  EXPECT_EQ(screen->mode(), SignPopup::Mode::LOADING);
  RunFrames(30);
  EXPECT_EQ(CallsTo(PlayFabManager::FUNC_START_LOAD), loads) << "not before the second is up";
  ASSERT_TRUE(RunUntil([&] { return CallsTo(PlayFabManager::FUNC_START_LOAD) > loads; }, 60));
}

TEST_F(SignInFlow, DeletionRequestShowsItsDaysOnTheNextStartAndItsCancelLeadsToTheLobby) {
  ASSERT_TRUE(StartGame());
  ToNickname();
  PlayerInfo::Instance()->SetTutorialState(3);
  Type("UI/Screen/TapNickName/Input", "Leaver");
  ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
  ASSERT_TRUE(RunUntilScene("Main", 900));
  RunFrames(2);
  UIManager::Instance()->showPopup("AccountDeletePopup", 0, false);
  RunFrames(2);
  ASSERT_TRUE(PopupShown("AccountDeletePopup"));
  ASSERT_TRUE(Press("UI/UIPopup/AccountDeletePopup/Panel/ButtonRequest"));
  ASSERT_TRUE(Press("UI/UIPopup/AccountDeletePopup/Panel/ButtonRequest")) << "a second tap sends nothing";
  ASSERT_TRUE(RunUntilScene("Login", 600));
  EXPECT_EQ(CallsTo("registDeletePlayerAccount"), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login"), 0);

  // Signing in again finds the pending deletion: 7 days of grace show as 8 in the second of the request,
  // 7 a moment later (whole days left, plus one).
  ASSERT_TRUE(Press("UI/Screen/TapSignin/ButtonSignin"));
  ASSERT_TRUE(RunUntil([&] { return Active("UI/Screen/DeleteAccount"); }, 900));
  std::string text = TextOf("UI/Screen/DeleteAccount/Panel/Text");
  EXPECT_TRUE(text.find('7') != std::string::npos || text.find('8') != std::string::npos) << text;
  EXPECT_EQ(text.find("{0}"), std::string::npos);
  ASSERT_TRUE(Press("UI/Screen/DeleteAccount/Panel/ButtonCancelDeleteStart"));
  ASSERT_TRUE(RunUntilScene("Main", 900));
  EXPECT_EQ(CallsTo("cancelDeletePlayerAccount"), 1);
}

TEST_F(SignInFlow, LeavingThePendingDeletionSignsOutAndGoesBackToTheFirstScene) {
  SetFault("joinToCheckDeletePlayerAccount", Fault::Edit, [](nlohmann::json& body) {
    body["result"] = {{"error", false}, {"isDelete", true}, {"remainingTime", 86400}};
  });
  ASSERT_TRUE(StartGame());
  ToNickname();
  Type("UI/Screen/TapNickName/Input", "Goer");
  ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
  ASSERT_TRUE(RunUntil([&] { return Active("UI/Screen/DeleteAccount"); }, 900));
  EXPECT_NE(TextOf("UI/Screen/DeleteAccount/Panel/Text").find('2'), std::string::npos) << "86,400 s show 2 days";
  ASSERT_TRUE(Press("UI/Screen/DeleteAccount/Panel/ButtonCloseDeleteMessage"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_First_Login"), 1 - 1);
  EXPECT_FALSE(PlayFabManager::Instance->isLogin());
  EXPECT_FALSE(eng::GameServices::Get().authenticated());
  ASSERT_TRUE(RunUntilScene("Preload", 300));
}

TEST_F(SignInFlow, NewDayClearsTheDailyCountersAndSavesThem) {
  SetFault(backend::api::kSignIn, Fault::Edit,
           [](nlohmann::json& body) { body["profile"]["playerData"]["isNewDay"] = "1"; });
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  PlayerInfo::Instance()->Save_ClearQuest(0, 5);
  ToNickname();
  Type("UI/Screen/TapNickName/Input", "Daily");
  ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() != "Login"; }, 900));
  EXPECT_EQ(PlayerInfo::Instance()->LoadClearQuest(0), 0);
}

// Each way the road can fail, the panel it ends on and how the player goes on.
TEST_F(SignInFlow, EveryErrorPathShowsItsTextAndLeavesAWayOn) {
  struct Case {
    const char* what;
    const char* call;
    Fault fault;
    int text;
    SignPopup::Mode tab;
    bool retries;  // the panel's button runs the failed step again
  } cases[] = {
      {"no network at the login", backend::api::kSignIn, Fault::Transport, 22, SignPopup::Mode::SIGNIN, false},
      {"a refused login", backend::api::kSignIn, Fault::Refuse, 22, SignPopup::Mode::SIGNIN, false},
      {"a banned account", backend::api::kSignIn, Fault::Banned, 13, SignPopup::Mode::SIGNIN, false},
      {"a name taken", backend::api::kSetDisplayName, Fault::Refuse, 30, SignPopup::Mode::NICKNAME, false},
      {"no network at StartLoadData", "StartLoadData", Fault::Transport, 79, SignPopup::Mode::LOADING, true},
      {"a key missing in StartLoadData", "StartLoadData", Fault::Edit, 22, SignPopup::Mode::LOADING, true},
      {"a server that never answers", "StartLoadData", Fault::NeverAnswer, 79, SignPopup::Mode::LOADING, true},
      {"the deletion check fails", "joinToCheckDeletePlayerAccount", Fault::Transport, 79, SignPopup::Mode::LOADING,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFaults();
    SetFault(c.call, c.fault, [](nlohmann::json& body) { body["result"].erase("timeSecond"); });
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    ASSERT_TRUE(Press("UI/Screen/TapSignin/ButtonSignin"));
    ASSERT_TRUE(RunUntil([&] { return Active("UI/Screen/TapNickName") || Active(kError); }, 600));
    if (!Active(kError)) {
      Type("UI/Screen/TapNickName/Input", "Trier");
      ASSERT_TRUE(Press("UI/Screen/TapNickName/ButtonNickname"));
    }
    int frames = c.fault == Fault::NeverAnswer ? 60 * 40 : 900;
    ASSERT_TRUE(RunUntil([&] { return Active(kError); }, frames));
    EXPECT_EQ(TextOf(kErrorText), Backend(c.text));
    SignPopup* s = Screen(*this);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mode(), c.tab);
    EXPECT_EQ(s->hasRetry(), c.retries);
    EXPECT_EQ(ActiveScene(), "Login");
    if (c.retries) {
      // Once the backend is back, the retry goes on to the lobby.
      ClearFaults();
      ASSERT_TRUE(Press("UI/Screen/ErrorMessage/Panel/ButtonErrorMessage"));
      EXPECT_TRUE(RunUntil([&] { return ActiveScene() != "Login"; }, 900));
    }
    StopGame();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    fs::create_directories(dataDir_);
  }
}

}  // namespace
}  // namespace lobbytest
