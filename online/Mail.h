#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/Item.h"
#include "engine/object/Handle.h"
#include "online/MailData.h"

namespace eng {
class Text;
class GameObject;
}  // namespace eng

// One cell of the mailbox list: shows the mail at its position (Index - 1) and takes it on its button.
class Mail : public Item {
  ENG_COMPONENT(Mail)

 public:
  eng::Handle<eng::Text> _textMessage;
  eng::Handle<eng::Text> _textValue;
  eng::Handle<eng::Text> _textRecevie;
  eng::Handle<eng::Text> _textExpireTime;
  eng::Handle<eng::GameObject> _Active;
  std::optional<MailData> _mail;
  bool _isOpen = false;
  int _index = -1;

  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void ButtonOpen();
  void Refalsh() override;

  // The time-left text of a mail expiring at `expiredTime` (server seconds).
  static std::string FomatTimeSeconds(int expiredTime);
  // The same for a number of seconds left, with the units of text 364 ("label@day@hour@minute").
  static std::string FormatTimeLeft(long long left, const std::string& units);
  // The mail's message: kinds 4 and 9 name the place the reward is for.
  static std::string MessageText(const MailData& mail);

 private:
  void Draw();
};
