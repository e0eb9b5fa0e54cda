#pragma once
#include <initializer_list>

// The object names each lobby handler answers, by the layout that must hold them. A button whose name a
// handler does not know does nothing, silently, so the content lint checks every name here exists.
struct LobbyButtonNames {
  const char* layout;
  const char* handler;
  std::initializer_list<const char*> names;
};

inline constexpr std::initializer_list<LobbyButtonNames> kLobbyButtonNames = {
    {"Scenes/Login",
     "SignPopup",
     {"ButtonSignin", "ButtonNickname", "ButtonErrorMessage", "ButtonCancelDeleteStart", "ButtonCloseDeleteMessage"}},
    {"Scenes/Main",
     "ScreenMain",
     {"ButtonShop", "ButtonTurret", "ButtonStage", "ButtonBattle", "ButtonRank", "ButtonQuest", "ButtonOption",
      "ButtonGame", "UserInfo", "ButtonMail", "ButtonInfinity", "ButtonRubyCoin", "ButtonRewardBox", "ButtonVs"}},
    {"Scenes/Main", "PageRank", {"ButtonTotal", "ButtonPvp", "ButtonInfinity", "ButtonToolTip"}},
    {"Prefab/Popup/MessageBoxPopup", "MessageBoxPopup", {"ButtonO", "ButtonX"}},
    {"Prefab/Popup/QuitPopup", "QuitPopup", {"ButtonOk", "ButtonClose", "ButtonMore"}},
    {"Prefab/Popup/SocalPopup",
     "SocalPopup",
     {"ButtonLogin", "ButtonAchi", "ButtonLeader", "ButtonClose", "ButtonStepReward"}},
    {"Prefab/Popup/ErrorMessagePopup", "ErrorMessagePopup", {"ButtonClick"}},
    {"Prefab/Popup/AccountDeletePopup", "AccountDeletePopup", {"ButtonRequest", "ButtonClose"}},
    {"Prefab/Popup/JoinAccountDeletePopup", "JoinAccountDeletePopup", {"ButtonCancelDelete", "ButtonClose"}},
    {"Prefab/Popup/SlidePopup",
     "SlidePopup",
     {"Bgm", "Effect", "Share", "Review", "Help", "Gdpr", "Reward", "ButtonClose", "ButtonDelete"}},
    {"Prefab/Popup/MailPopup", "MailPopup", {"ButtonAllRecv", "ButtonClose", "ButtonResultClose", "ButtonOpen"}},
    {"Prefab/Popup/PlayfabOutPopup", "PlayfabOutPopup", {"ButtonGameQuit"}},
};
