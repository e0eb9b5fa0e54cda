#pragma once
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "online/MailData.h"

namespace eng {
class Text;
class GameObject;
}  // namespace eng

// The mailbox: the player's mail in a recycling list of `Mail` cells, taken one by one or all at once, with
// the count line and the panel that shows what was received.
class MailPopup : public UIScreen {
  ENG_COMPONENT(MailPopup)

 public:
  static constexpr int kCapacity = 100;  // the count line's figure; the list holds every mail the server sends

  eng::Handle<eng::Text> _textCount;
  eng::Handle<eng::Text> _textTitle;
  eng::Handle<eng::Text> _textAllRecv;
  eng::Handle<eng::GameObject> _lodingPanel;
  eng::Handle<eng::GameObject> _resultPanel;
  eng::Handle<eng::Text> _textResultValue;
  eng::Handle<eng::Text> _textMailResultTitle;

  // The open mailbox (the object named "MailPopup"), or null.
  static MailPopup* Open();

  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  void ButtonAllRecv();
  void ButtonClose() { close(); }
  void ButtonResultClose() { ShowResultPanel(false); }
  void ShowResultPanel(bool isShow);
  void ShowLodingPanel(bool isShow);
  void SetResultPanelValue(int value);
  bool allRecvRunning() const { return _allRecv; }

  // A take whose answer was lost may still have deleted the mail on the server, which then owes its rubies:
  // the mailbox is read again, and each of these mails that is gone from it is credited (the server pays
  // only what a deleted mail owes, so a mail that merely expired pays nothing).
  static void SettleLostTake(std::vector<MailData> pressed);

 private:
  bool _allRecv = false;
};
