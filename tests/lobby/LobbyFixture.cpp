/*
 * Runs the game headless inside a test and lets the test play it by object path. StartGame boots
 * the engine, applies the command line, puts SwitchTransport in front of the in-process backend
 * and loads the first scene; from there the game moves only when RunFrames or RunUntil runs
 * frames. Faults and call counts sit in one process-wide SwitchState, which the transport reads on
 * each Send, so a test can change a rule while the game runs. That state outlives a game run and
 * the fixture object, so SetUp clears it before each test.
 */
#include "tests/lobby/LobbyFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>

#include "app/GameSetup.h"
#include "app/UiSetup.h"
#include "core/Button_Script.h"
#include "core/CoreOnlineLink.h"
#include "core/NativeLanguage.h"
#include "core/ScenePath.h"
#include "core/UIManager.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/World.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/GameRestart.h"
#include "lobby/LobbyLinks.h"
#include "online/BackendClient.h"
#include "online/BackendTransport.h"
#include "online/InProcessBackendTransport.h"
#include "online/OnlineCoreLink.h"
#include "shop/NewAgreeScene.h"

namespace lobbytest {

namespace fs = std::filesystem;

namespace {

struct Rule {
  Fault fault = Fault::None;
  std::function<void(nlohmann::json&)> edit;
};

struct SwitchState {
  std::map<std::string, Rule> rules;
  std::map<std::string, int> calls;
};

SwitchState& State() {
  static SwitchState s;
  return s;
}

// Rules and counts share this key. A cloud function call whose body holds "function": "Foo" is
// known as "Foo"; when that field is missing or not a string, the call goes by its api name like
// any other.
std::string CallName(const backend::Request& r) {
  if (r.api == backend::api::kCallFunction) {
    auto it = r.body.find("function");
    if (it != r.body.end() && it->is_string()) return it->get<std::string>();
  }
  return r.api;
}

// The in-process backend behind a switch: a call named in the rules fails, is refused, never answers, or
// has its answer edited.
class SwitchTransport final : public BackendTransport {
 public:
  explicit SwitchTransport(std::unique_ptr<BackendTransport> inner) : inner_(std::move(inner)) {}
  void Send(backend::Request request, Callback callback) override {
    // The name is taken before the request is moved on, and the call is counted before its rule is
    // looked up, so CallsTo includes calls that fail or are never answered.
    std::string name = CallName(request);
    ++State().calls[name];
    auto it = State().rules.find(name);
    // Copied out of the map, so a later SetFault or ClearFaults does not touch a call already
    // under way.
    Rule rule = it == State().rules.end() ? Rule{} : it->second;
    switch (rule.fault) {
      case Fault::None:
        inner_->Send(std::move(request), std::move(callback));
        return;
      case Fault::Transport:
        // The error is posted to the main thread instead of being called from inside Send. The
        // inner backend never sees the request, so its state stays as it was; the next two cases
        // work the same way.
        eng::MainThread::Post(
            [callback] { callback(backend::Response::Error(backend::ErrorCode::kTransport, "no network")); });
        return;
      case Fault::Refuse:
        eng::MainThread::Post(
            [callback] { callback(backend::Response::Error(backend::ErrorCode::kForbidden, "refused")); });
        return;
      case Fault::Banned:
        eng::MainThread::Post(
            [callback] { callback(backend::Response::Error(backend::ErrorCode::kAccountBanned, "banned")); });
        return;
      case Fault::NeverAnswer:
        // The callback is dropped, so the caller waits until its own timeout, if it has one.
        return;
      case Fault::LostAnswer:
        inner_->Send(std::move(request), [callback](backend::Response) {
          callback(backend::Response::Error(backend::ErrorCode::kTransport, "the answer was lost"));
        });
        return;
      case Fault::Edit:
        inner_->Send(std::move(request), [callback, edit = rule.edit](backend::Response r) {
          // Only the body is edited, after the backend has done its work; without an edit function
          // the answer passes unchanged.
          if (edit) edit(r.body);
          callback(std::move(r));
        });
        return;
    }
  }
  std::string Describe() const override { return "test switch over " + inner_->Describe(); }
  std::shared_ptr<backend::Backend> localService() const override { return inner_->localService(); }

 private:
  std::unique_ptr<BackendTransport> inner_;
};

}  // namespace

void LobbyTest::SetUp() {
  std::string templ = (fs::temp_directory_path() / "td-lobby-test-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in templ, so dataDir_ is taken from it only
  // afterwards.
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  dataDir_ = templ;
  ClearFaults();
}

void LobbyTest::TearDown() {
  StopGame();
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of TearDown.
  fs::remove_all(dataDir_, ec);
}

bool LobbyTest::StartGame(const std::vector<std::string>& args) {
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.logToFile = false;
  cfg.seedSet = true;
  cfg.seed = 7;
  cfg.data = dataDir_.string();
  if (const char* r = std::getenv("TD_RESOURCES")) cfg.resources = r;
  if (!eng::Engine::Get().Init(cfg)) {
    ADD_FAILURE() << "the engine did not start";
    return false;
  }
  // A data folder made again under the same name is a new install: nothing of the last one is kept.
  eng::PlayerPrefs::Reload();
  eng::SecurePrefs::Reload();
  // Written after the reloads, which would otherwise replace these values with what the data
  // folder holds.
  for (const auto& [key, v] : presetPrefs_) eng::PlayerPrefs::SetInt(key, v);
  eng::SceneManager::asyncFrames = 2;

  std::vector<std::string> argv = {"td"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<const char*> cargs;
  // The pointers lead into argv's strings, so argv must be complete first and stay unchanged until
  // Parse is done.
  for (auto& a : argv) cargs.push_back(a.c_str());
  eng::CommandLine cl;
  GameSetup::Declare(cl);
  UiSetup::Declare(cl);
  if (!cl.Parse(static_cast<int>(cargs.size()), cargs.data())) {
    ADD_FAILURE() << cl.error();
    return false;
  }
  std::string error;
  if (!UiSetup::Start(cl, error) || !GameSetup::Start(cl, error)) {
    ADD_FAILURE() << error;
    return false;
  }
  UiSetup::AfterGameStart(cl);
  // Installed before "Preload" is loaded, so calls made by the first scene already pass through
  // the switch.
  BackendTransport::SetCurrent(std::make_unique<SwitchTransport>(InProcessBackendTransport::OpenDefault(clock_)));
  eng::SceneManager::LoadScene("Preload");
  RunFrames(2);
  return true;
}

// TearDown calls this even when the test has stopped the game itself, so it has to bear a second
// call. The device locale is reset so that one test's setting does not reach the next.
void LobbyTest::StopGame() {
  EndGameRun();
  NativeLanguage::SetDeviceLocale(std::nullopt);
}

std::string LobbyTest::ActiveScene() const {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  return s ? s->name() : "";
}

// The condition is checked before each frame and once more after the last, so a limit of 0 still
// checks once. It runs up to maxFrames + 1 times, and may itself press buttons, as in ReachLogin.
bool LobbyTest::RunUntil(const std::function<bool()>& cond, int maxFrames) {
  // The backend answers from its own thread: each frame gives it a moment of real time, so a loaded
  // machine does not run out of frames before an answer that a player would see at once.
  for (int f = 0; f < maxFrames; ++f) {
    if (cond()) return true;
    eng::Engine::Get().RunFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(1500));
  }
  return cond();
}

bool LobbyTest::RunUntilScene(const std::string& name, int maxFrames) {
  return RunUntil([&] { return ActiveScene() == name; }, maxFrames);
}

void LobbyTest::RunFrames(int n) { eng::Engine::Get().RunFrames(n); }

eng::GameObject* LobbyTest::Find(const std::string& path) const { return ScenePath::Find(path); }

bool LobbyTest::Active(const std::string& path) const { return ScenePath::Shown(path); }

bool LobbyTest::Press(const std::string& path) { return ScenePath::Press(path); }

std::string LobbyTest::TextOf(const std::string& path) const {
  eng::GameObject* go = Find(path);
  eng::Text* t = go ? go->GetComponent<eng::Text>() : nullptr;
  // A missing object or Text gives this marker instead of an empty string, so a failed comparison
  // names the path.
  return t ? t->text() : std::string("<no text at ") + path + ">";
}

void LobbyTest::Type(const std::string& path, const std::string& text) {
  eng::GameObject* go = Find(path);
  ASSERT_NE(go, nullptr) << path;
  auto* f = go->GetComponent<eng::InputField>();
  ASSERT_NE(f, nullptr) << path;
  f->set_text(text);
}

bool LobbyTest::PopupShown(const std::string& name) const { return Active("UI/UIPopup/" + name); }

bool LobbyTest::ReachLogin() {
  // The first-run gates are answered as a player who agrees to everything.
  bool reached = RunUntil(
      [&] {
        std::string s = ActiveScene();
        if (s == "AgreeScene")
          if (auto* a = Find("UI/Screen") ? Find("UI/Screen")->GetComponent<NewAgreeScene>() : nullptr) {
            // The condition runs again each frame while the scene lasts, so a box is pressed only
            // while its flag is off.
            if (!a->_agreeUse) Press("UI/Screen/Use/Box");
            if (!a->_agreeInfo) Press("UI/Screen/Info/Box");
            Press("UI/Screen/ButtonStart");
          }
        if (s == "GdprScene") Press("UI/Screen/ButtonAgree");
        return s == "Login";
      },
      900);
  if (!reached) return false;
  RunFrames(2);  // the screen starts before a player can press anything
  return true;
}

bool LobbyTest::SignInAs(const std::string& nickname) {
  if (Active("UI/Screen/TapSignin")) {
    if (!Press("UI/Screen/TapSignin/ButtonSignin")) return false;
  }
  // Ends either way: the nickname tab opens, or an account that is not asked for a name leaves
  // "Login" directly. The scene is therefore checked again before typing.
  if (!RunUntil([&] { return Active("UI/Screen/TapNickName") || ActiveScene() != "Login"; }, 600)) return false;
  if (ActiveScene() == "Login" && Active("UI/Screen/TapNickName")) {
    Type("UI/Screen/TapNickName/Input", nickname);
    if (!Press("UI/Screen/TapNickName/ButtonNickname")) return false;
  }
  return RunUntil([&] { return ActiveScene() != "Login"; }, 900);
}

void LobbyTest::SetFault(const std::string& call, Fault fault, std::function<void(nlohmann::json&)> edit) {
  // One rule per name: a new one replaces the last, and Fault::None lets the call through again.
  State().rules[call] = Rule{fault, std::move(edit)};
}

void LobbyTest::ClearFaults() {
  State().rules.clear();
  State().calls.clear();
}

int LobbyTest::CallsTo(const std::string& call) const {
  // Looked up with find, so asking about a call that was never made adds no entry. Counts run from
  // the last ClearFaults.
  auto it = State().calls.find(call);
  return it == State().calls.end() ? 0 : it->second;
}

}  // namespace lobbytest
