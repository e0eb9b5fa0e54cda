/*
 * Runs the login as a chain of asynchronous steps, each started by the result of the one before. A
 * step hooks up its callback, sends its request and goes on in a Result_ method or in the callback
 * itself; callbacks hold a Handle and do nothing once the popup is gone. Update sends the delayed
 * "StartLoadData" call and watches its timeout. Failures go through ShowError, which can keep a
 * retry for the panel's button to run. EnterMain is the one way into scene "Main".
 */
#include "lobby/SignPopup.h"

#include "core/LocalizingManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "online/AccountDelete.h"
#include "online/FirebaseManager.h"
#include "online/PlayFabManager.h"
#include "online/QK/PlayfabCloudScript.h"
#include "online/SocialManager.h"
#include "online/StartLoadReply.h"
#include "shop/VZ/SupportTools.h"

namespace {

constexpr const char* kFirstLogin = "QK_First_Login";
// The backend's error code for a banned account.
constexpr int kBanned = 1002;

void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}

void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}

// Spaces, punctuation and single Hangul jamo fall outside these ranges, so a name holding one is
// refused.
bool Allowed(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3042 && c <= 0x3093) || (c >= 0x30A2 && c <= 0x30F3);
}

}  // namespace

void SignPopup::Start() {
  UIManager::Instance()->registScreen("Login", this);
  eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
  // The flag is set by an earlier successful sign-in and cleared by ButtonCloseDeleteMessage. A
  // returning player therefore goes straight to SignInSocial without pressing the button.
  _isLogin = eng::PlayerPrefs::GetInt(kFirstLogin, 0) == 1;
  if (auto* f = inputField.get()) f->characterLimit = kMaxNameInput;
  PlayFabManager* pm = PlayFabManager::GetOrCreate();
  SetText(_textNickNameInfo, pm->GetLocalization(27));
  SetText(_textInterNet, pm->GetLocalization(21));
  SetText(_textBtnSign, pm->GetLocalization(7));
  if (auto* i = _imgPlaformIcon.get()) i->set_sprite(_sprSignGoogle);
  SetActive(_ERROR_Message, false);
  SetActive(_deleteAccountMessage, false);
  if (!_isLogin) {
    changeMode(Mode::SIGNIN);
    return;
  }
  changeMode(Mode::LOADING);
  SignInSocial();
}

void SignPopup::Update() {
  float dt = eng::Time::deltaTime();
  bool offline = !LobbyLinks::Reachable();
  SetActive(_internetCheck, offline);
  // Unscaled time doubled and cut to a whole number changes every half second: 1.2 s gives 2 and
  // shows the icon, 1.7 s gives 3 and hides it.
  if (offline)
    if (auto* icon = _internetIcon.get()) icon->SetActive(static_cast<int>(eng::Time::unscaledTime() * 2) % 2 == 0);
  if (mode_ == Mode::LOADING)
    if (auto* r = _trRotation.get()) r->transform().localRotation -= dt * 100;
  // A delay of 0 still passes this test and drops below zero in the first Update with a positive
  // dt, which sends the call. The negative value then switches the countdown off.
  if (startLoadIn_ >= 0) {
    startLoadIn_ -= dt;
    if (startLoadIn_ < 0) RequestStartLoad();
  }
  if (startLoadWait_ >= 0) {
    startLoadWait_ += eng::Time::unscaledDeltaTime();
    if (startLoadWait_ > kStartLoadTimeout) {
      // A server that never answers: the call is abandoned and the player may try again.
      eng::Log::Warning("StartLoadData had no answer in {0} s", kStartLoadTimeout);
      startLoadWait_ = -1;
      // Raising the number makes the abandoned call's callback fail its comparison. If call 1
      // times out the counter becomes 2 and the retry is call 3, so a late answer to 1 is dropped.
      ++startLoadCall_;
      ShowError(10, 79, Mode::LOADING, [this] { startLoadDealay(0); });
    }
  }
}

bool SignPopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "ButtonSignin")
    ButtonSignin();
  else if (message == "ButtonNickname")
    ButtonNickname();
  else if (message == "ButtonErrorMessage")
    ButtonErrorMessage();
  else if (message == "ButtonCancelDeleteStart")
    ButtonCancelDeleteStart();
  else if (message == "ButtonCloseDeleteMessage")
    ButtonCloseDeleteMessage();
  else
    return false;
  return true;
}

// MESSAGE has no tab of its own: asking for it leaves the current mode and tabs as they are. The
// error panel is a separate object that ShowError puts up over a tab.
void SignPopup::changeMode(Mode mode) {
  if (mode != Mode::SIGNIN && mode != Mode::NICKNAME && mode != Mode::LOADING) return;
  mode_ = mode;
  SetActive(_TAP_Signin, mode == Mode::SIGNIN);
  SetActive(_TAP_NickName, mode == Mode::NICKNAME);
  SetActive(_TAP_Loading, mode == Mode::LOADING);
}

void SignPopup::ButtonSignin() {
  eng::Log::Info("ButtonSignin");
  changeMode(Mode::LOADING);
  SignInSocial();
}

void SignPopup::SignInSocial() {
  // One sign-in at a time: a second tap while the first is out is not a second login.
  if (signingIn_) return;
  signingIn_ = true;
  SocialManager* social = SocialManager::Instance();
  // A player who is already authenticated needs no callback, so the result is handled directly.
  if (social->Authenticate()) {
    Result_SocialSignIn(true);
    return;
  }
  eng::Handle<SignPopup> self(this);
  // Add returns the id only after the lambda has been built, so the lambda reads it through shared
  // storage. It removes itself when called, or a second sign-in would also run the callback of the
  // first. It is added before SignIn so that even an immediate answer is caught.
  auto id = std::make_shared<int>(0);
  *id = social->del_SignIn.Add([self, id](bool ok) {
    if (auto* s = SocialManager::Instance()) s->del_SignIn.Remove(*id);
    if (auto* me = self.get()) me->Result_SocialSignIn(ok);
  });
  social->SignIn(false);
}

void SignPopup::Result_SocialSignIn(bool success) {
  // Cleared for success and failure alike; otherwise a failed attempt would block every later tap
  // in SignInSocial.
  signingIn_ = false;
  if (!success) {
    ErrorSignin();
    return;
  }
  // Stored before the backend has answered, so the next start skips the sign-in button even if the
  // backend login fails.
  eng::PlayerPrefs::SetInt(kFirstLogin, 1);
  SignInPlayFab();
}

void SignPopup::SignInPlayFab() {
  eng::Log::Info("SignInPlayFab");
  PlayFabManager* pm = PlayFabManager::GetOrCreate();
  eng::Handle<SignPopup> self(this);
  auto id = std::make_shared<int>(0);
  *id = pm->del_SignIn.Add([self, id](const LoginResult* r, const BackendError* e) {
    if (PlayFabManager::Instance) PlayFabManager::Instance->del_SignIn.Remove(*id);
    if (auto* me = self.get()) me->Result_PlayfabSignIn(r, e);
  });
  pm->SignIn();
}

// A null result means failure, and only then does the error code matter, to tell a ban from the
// rest. On success the store hook runs first, if one is set, whether or not the account still
// needs a nickname.
void SignPopup::Result_PlayfabSignIn(const LoginResult* result, const BackendError* error) {
  if (!result) {
    if (error && error->code == kBanned)
      ErrorBanUser();
    else
      ErrorPlayFabSignin();
    return;
  }
  if (auto& init = LobbyLinks::Get().initStore) init();
  if (PlayFabManager::Instance->Progress.DisplayName)
    startLoadDealay(0);
  else
    changeMode(Mode::NICKNAME);
}

void SignPopup::Result_PlayfabGuestSignInSuccess(const LoginResult*) {
  nickName = "Guest_" + VZ::SupportTools::UUID_SHORT();
  eng::PlayerPrefs::SetInt("QK_LoginType", 1);
  // A device that has logged in before only sets the name locally and loads after one second. A
  // first login sends the name to the backend, and loading starts from Result_UpdateNickName.
  if (eng::PlayerPrefs::GetInt(kFirstLogin, 0) != 0) {
    PlayFabManager::GetOrCreate()->Progress.DisplayName = nickName;
    startLoadDealay(1);
    return;
  }
  eng::PlayerPrefs::SetInt(kFirstLogin, 1);
  if (auto& init = LobbyLinks::Get().initStore) init();
  request_UpdateNickName(nickName);
  changeMode(Mode::LOADING);
}

// Matches a listed word anywhere in the name, with case counting. With the list "ab\r\ncd", the
// name "xcdy" is caught by its second word.
bool SignPopup::isAdultDirtyName(const std::string& userName, const std::string& dirtyList) {
  size_t at = 0;
  while (at <= dirtyList.size()) {
    size_t end = dirtyList.find('\n', at);
    if (end == std::string::npos) end = dirtyList.size();
    std::string word = dirtyList.substr(at, end - at);
    // A list with Windows line ends leaves a '\r' on each word, which would keep it from matching.
    // Blank lines must be skipped too, because an empty word is found in every name.
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (!word.empty() && userName.find(word) != std::string::npos) return true;
    at = end + 1;
  }
  return false;
}

int SignPopup::CheckNickname(const std::string& name, const std::string& dirtyList) {
  if (isAdultDirtyName(name, dirtyList)) return 32;
  // Length is counted in code points, not bytes: three Hangul syllables are 9 bytes in UTF-8 but
  // count as 3 and pass.
  std::u32string cps = eng::utf8::Decode(name);
  if (cps.size() <= 2) return 31;
  if (cps.size() > 10) return 32;
  for (char32_t c : cps)
    if (!Allowed(c)) return 32;
  return kNameOk;
}

void SignPopup::ButtonNickname() {
  std::string name = inputField.get() ? inputField->text() : std::string();
  int refusal = CheckNickname(name, _adultDirtyNames);
  if (refusal == 31) {
    ErrorShortName();
    return;
  }
  if (refusal != kNameOk) {
    ErrorDirtyName();
    return;
  }
  // Kept in the member because Result_UpdateNickName copies it to Progress once the backend has
  // accepted it.
  nickName = name;
  request_UpdateNickName(name);
  changeMode(Mode::LOADING);
}

void SignPopup::request_UpdateNickName(const std::string& name) {
  PlayFabManager* pm = PlayFabManager::GetOrCreate();
  eng::Handle<SignPopup> self(this);
  auto id = std::make_shared<int>(0);
  *id = pm->del_UpdateDisplayName.Add([self, id](const DisplayNameResult* r, const BackendError* e) {
    if (PlayFabManager::Instance) PlayFabManager::Instance->del_UpdateDisplayName.Remove(*id);
    if (auto* me = self.get()) me->Result_UpdateNickName(r, e);
  });
  pm->UpdateDisplayName(name);
}

// On a null result the nickname tab comes back, so the player can enter another name.
// Progress.DisplayName is left untouched in that case.
void SignPopup::Result_UpdateNickName(const DisplayNameResult* result, const BackendError*) {
  if (!result) {
    ErrorSameName();
    return;
  }
  if (auto* f = FirebaseManager::Instance()) f->LogEvent("NickName");
  PlayFabManager::Instance->Progress.DisplayName = nickName;
  startLoadDealay(0);
}

// Sends nothing itself: it arms the countdown that Update runs down. A second call before the
// countdown ends replaces the delay, so one request goes out, not two.
void SignPopup::startLoadDealay(float delay) {
  changeMode(Mode::LOADING);
  startLoadIn_ = delay;
}

void SignPopup::RequestStartLoad() {
  auto* caller = PlayFabManager::GetOrCreate()->GetCloudScriptObject();
  eng::Handle<SignPopup> self(this);
  int call = ++startLoadCall_;
  // Starts the timeout clock before the request goes out, so that an answer arriving within the
  // request can still set it back to -1.
  startLoadWait_ = 0;
  caller->del_CloudScript.Add([self, call](const FunctionCallResult* r, const BackendError* e) {
    auto* me = self.get();
    if (!me || call != me->startLoadCall_) return;
    me->startLoadWait_ = -1;
    me->Result_StartLoad(r, e);
  });
  caller->RequestCloudScript(PlayFabManager::FUNC_START_LOAD, true);
}

void SignPopup::Result_StartLoad(const FunctionCallResult* result, const BackendError* error) {
  // A closed server leads back to the sign-in tab with no retry. A failed call and a malformed
  // answer both keep the loading tab and give the panel's button a new "StartLoadData" call to
  // make.
  switch (StartLoadReply::Apply(result, error)) {
    case StartLoadReply::Outcome::CallFailed:
      // No answer at all: the player is offered the call again rather than a spinner that never ends.
      ShowError(10, 79, Mode::LOADING, [this] { startLoadDealay(0); });
      return;
    case StartLoadReply::Outcome::ServerClosed:
      ErrorServerClose();
      return;
    case StartLoadReply::Outcome::Malformed:
      ShowError(0, 22, Mode::LOADING, [this] { startLoadDealay(0); });
      return;
    case StartLoadReply::Outcome::Loaded:
      GameStart();
      return;
  }
}

void SignPopup::GameStart() {
  changeMode(Mode::LOADING);
  eng::Handle<SignPopup> self(this);
  AccountDelete::JoinToCheck([self](const JoinToCheckModel* m) {
    auto* me = self.get();
    if (!me) return;
    if (!m || m->error) {
      // A failed check is offered again; it never forces a rename.
      me->ShowError(10, 79, Mode::LOADING, [self] {
        if (auto* again = self.get()) again->GameStart();
      });
      return;
    }
    // With a deletion pending, the chain stops at this panel. It goes on through
    // ButtonCancelDeleteStart or ends in a sign-out through ButtonCloseDeleteMessage.
    if (m->isDelete) {
      std::string text = LocalizingManager::Instance()->GetValue("2");
      std::string days = std::to_string(m->DaysLeft());
      // Fills in each "{0}": with 7 days left, "{0} days" becomes "7 days". The search resumes
      // behind the inserted number, so replaced text is not scanned again.
      for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + days.size()))
        text.replace(at, 3, days);
      SetText(me->_textDeleteAccount, text);
      SetActive(me->_deleteAccountMessage, true);
      return;
    }
    me->EnterMain();
  });
}

void SignPopup::EnterMain() {
  // Both the deletion check and a cancelled deletion lead here, and a double tap on cancel can
  // bring two answers. The flag keeps the daily reset and the scene change to one run.
  if (leaving_) return;
  leaving_ = true;
  PlayFabManager* pm = PlayFabManager::Instance;
  if (pm) {
    // A missing entry or a value other than "1" leaves the daily counters alone. The reset comes
    // before changeScene, so it is done when "Main" is requested.
    auto it = pm->Progress.U_ReadOnlyData.find("isNewDay");
    if (it != pm->Progress.U_ReadOnlyData.end() && it->second == "1") {
      PlayerInfo* pi = PlayerInfo::Instance();
      pi->ClearDaily();
      // Saved at once, so a kill before the next save does not bring yesterday's counters back.
      pi->SaveProgress();
    }
  }
  UIManager::Instance()->changeScene("Main");
  eng::PlayerPrefs::SetInt(kFirstLogin, 1);
}

void SignPopup::ButtonCancelDeleteStart() {
  eng::Handle<SignPopup> self(this);
  AccountDelete::CancelDelete([self](const ResultDeleteAccountModel* m) {
    auto* me = self.get();
    if (!me) return;
    if (!m || m->error) {
      // No retry is stored, but the deletion panel is still active, so the player can press its
      // button again.
      me->ShowError(10, 79, Mode::LOADING, nullptr);
      return;
    }
    me->EnterMain();
  });
}

void SignPopup::ButtonCloseDeleteMessage() {
  if (PlayFabManager::Instance) PlayFabManager::Instance->Signout();
  SocialManager::Instance()->SignOut();
  // Without this, the next visit to "Login" would sign in by itself instead of showing the button.
  eng::PlayerPrefs::SetInt(kFirstLogin, 0);
  SetActive(_deleteAccountMessage, false);
  UIManager::Instance()->changeScene("Preload");
}

void SignPopup::ButtonErrorMessage() {
  SetActive(_ERROR_Message, false);
  if (_errorType == 9) {
    if (auto& open = LobbyLinks::Get().openStorePage) open("");
  }
  // The retry is moved out before it runs because it may fail at once and store a new one through
  // ShowError, which clearing afterwards would erase. A moved-from std::function has no guaranteed
  // state, hence the explicit null that hasRetry relies on.
  if (auto retry = std::move(retry_)) {
    retry_ = nullptr;
    retry();
  }
}

std::string SignPopup::GetLocalize(int value) const { return PlayFabManager::GetOrCreate()->GetLocalization(value); }

// The tab set here is what the player sees after closing the panel. Storing the retry even when it
// is null drops one left from an earlier error, so the button cannot run an outdated step.
void SignPopup::ShowError(int errorType, int textId, Mode tab, std::function<void()> retry) {
  changeMode(tab);
  _errorType = errorType;
  retry_ = std::move(retry);
  SetText(_textMessage, GetLocalize(textId));
  SetActive(_ERROR_Message, true);
}

// In these calls the first number is the error type and the second the text id: ErrorSignin is
// type 1 with text 12. Type 9 is the one ButtonErrorMessage treats differently, by opening the
// store page.
void SignPopup::ErrorServerClose() { ShowError(0, 22, Mode::SIGNIN); }
void SignPopup::ErrorSignin() { ShowError(1, 12, Mode::SIGNIN); }
void SignPopup::ErrorPlayFabSignin() { ShowError(2, 22, Mode::SIGNIN); }
void SignPopup::ErrorDirtyName() { ShowError(3, 32, Mode::NICKNAME); }
void SignPopup::ErrorSameName() { ShowError(4, 30, Mode::NICKNAME); }
void SignPopup::ErrorShortName() { ShowError(5, 31, Mode::NICKNAME); }
void SignPopup::ErrorPlayfabSeverSlow() { ShowError(6, 79, Mode::SIGNIN); }
void SignPopup::ErrorOverlabConnect() { ShowError(7, 72, Mode::LOADING); }
void SignPopup::ErrorBanUser() { ShowError(8, 13, Mode::SIGNIN); }
void SignPopup::ErrorStoreVersion() { ShowError(9, 39, Mode::NICKNAME); }
void SignPopup::ErrorInternet() { ShowError(10, 79, Mode::NICKNAME); }
