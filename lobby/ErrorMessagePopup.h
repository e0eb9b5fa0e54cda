#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// One sign-in error text in a popup of its own.
class ErrorMessagePopup : public UIScreen {
  ENG_COMPONENT(ErrorMessagePopup)

 public:
  enum class ErrorType {
    DirtyName = 0,
    SameName = 1,
    ShortName = 2,
    SocialLoginFailed = 3,
    ServerSolcialLoginFailed = 4,
    ServerGuestLoginFailed = 5,
    OverlabConnect = 6,
    BanUser = 7,
    Internet = 8,
    StoreVersion = 9,
    ServerClose = 10,
  };

  eng::Handle<eng::Text> _textErrorMessage;
  std::string _errorMessage;
  ErrorType _type = ErrorType::DirtyName;

  // The backend text id of an error kind; 0 for a value outside the table.
  static int TextIdOf(ErrorType type);
  void SetError(ErrorType type);
  void ButtonClick() { close(); }
  std::string GetLocalize(int value) const;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
