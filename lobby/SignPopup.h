#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Text;
class Image;
class InputField;
}  // namespace eng
struct LoginResult;
struct BackendError;
struct DisplayNameResult;
struct FunctionCallResult;

// The screen of scene "Login": game-services sign-in, backend login, a nickname for an account without
// one, "StartLoadData" (server clock and the server copy of the record), the pending-deletion check and
// the daily reset, then scene "Main". Every failure ends on the error panel with a backend text.
class SignPopup : public UIScreen {
  ENG_COMPONENT(SignPopup)

 public:
  enum class Mode { SIGNIN = 0, NICKNAME = 1, MESSAGE = 2, LOADING = 3 };

  // What a nickname check answers: accepted, or the text id of its refusal.
  static constexpr int kNameOk = 0;
  static constexpr int kMaxNameInput = 8;
  // How long "StartLoadData" may take before the player is offered a retry.
  static constexpr float kStartLoadTimeout = 15;

  eng::Handle<eng::GameObject> _TAP_Signin;
  eng::Handle<eng::GameObject> _TAP_NickName;
  eng::Handle<eng::GameObject> _TAP_Loading;
  eng::Handle<eng::GameObject> _ERROR_Message;
  eng::Handle<eng::Text> _textMessage;
  eng::Handle<eng::InputField> inputField;
  std::string _adultDirtyNames;  // the forbidden-word list (a text asset, one word a line)
  eng::Handle<eng::Text> _textBtnSign;
  eng::Handle<eng::Image> _imgPlaformIcon;
  eng::SpritePtr _sprSignGoogle;
  eng::SpritePtr _sprSignGameCenter;
  eng::Handle<eng::Text> _textNickNameInfo;
  eng::Handle<eng::GameObject> _trRotation;
  eng::Handle<eng::GameObject> _internetCheck;
  eng::Handle<eng::GameObject> _internetIcon;
  eng::Handle<eng::Text> _textInterNet;
  int _errorType = -1;
  std::string _myLanguage = "ko";
  bool _isLogin = false;
  eng::Handle<eng::GameObject> _deleteAccountMessage;
  eng::Handle<eng::Text> _textDeleteAccount;
  std::string nickName;

  void Start() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  // Bound to the layout's buttons by name.
  void ButtonSignin();
  void ButtonNickname();
  void ButtonErrorMessage();
  void ButtonCancelDeleteStart();
  void ButtonCloseDeleteMessage();

  void Result_SocialSignIn(bool success);
  // A guest login's outcome: the guest is named from the device id and the road goes on as after a login.
  // Nothing starts a guest login in this game; it is kept for a platform without game services.
  void Result_PlayfabGuestSignInSuccess(const LoginResult* result);
  std::string GetLocalize(int value) const;

  void ErrorServerClose();
  void ErrorSignin();
  void ErrorPlayFabSignin();
  void ErrorDirtyName();
  void ErrorSameName();
  void ErrorShortName();
  void ErrorPlayfabSeverSlow();
  void ErrorOverlabConnect();
  void ErrorBanUser();
  void ErrorStoreVersion();
  void ErrorInternet();

  // The nickname rules in order: a forbidden word (32), 2 code points or fewer (31), more than 10 (32), a
  // character outside digits, Latin letters, Hangul syllables, hiragana and katakana (32).
  static int CheckNickname(const std::string& name, const std::string& dirtyList);
  static bool isAdultDirtyName(const std::string& userName, const std::string& dirtyList);

  Mode mode() const { return mode_; }
  // Whether a failed step is waiting for the error panel's button to run again (tests).
  bool hasRetry() const { return static_cast<bool>(retry_); }

 private:
  void changeMode(Mode mode);
  void SignInSocial();
  void SignInPlayFab();
  void Result_PlayfabSignIn(const LoginResult* result, const BackendError* error);
  void request_UpdateNickName(const std::string& name);
  void Result_UpdateNickName(const DisplayNameResult* result, const BackendError* error);
  void startLoadDealay(float delay);
  void RequestStartLoad();
  void Result_StartLoad(const FunctionCallResult* result, const BackendError* error);
  void GameStart();
  void EnterMain();
  void ShowError(int errorType, int textId, Mode tab, std::function<void()> retry = nullptr);

  Mode mode_ = Mode::SIGNIN;
  float startLoadIn_ = -1;    // seconds to the "StartLoadData" call; negative: none due
  float startLoadWait_ = -1;  // seconds the call in flight has waited; negative: none in flight
  int startLoadCall_ = 0;     // tells a late answer of an abandoned call from the current one
  std::function<void()> retry_;
  bool leaving_ = false;
  bool signingIn_ = false;
};
