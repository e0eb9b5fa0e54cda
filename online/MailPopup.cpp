/*
 * Runs the mailbox popup: its texts, the mail count and the button that takes all mail at once.
 * ButtonAllRecv copies the listed mail, sends the request and, on success, calls DeleteAllMail on
 * the local progress and shows the sum it returns. _allRecv is set from the request to its reply.
 * When no answer comes, SettleLostTake, which Mail uses as well, fetches the list again and
 * credits the mail that has gone from it.
 */
#include "online/MailPopup.h"

#include <algorithm>

#include "core/CoreOnlineLink.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "online/CloudReply.h"
#include "online/PlayFabManager.h"

namespace {

void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}

void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}

std::string BackendText(int id) {
  return PlayFabManager::Instance ? PlayFabManager::Instance->GetLocalization(id) : std::string();
}

}  // namespace

MailPopup* MailPopup::Open() {
  auto* ui = UIManager::Instance();
  eng::GameObject* go = ui ? ui->GetScreenObject("MailPopup") : nullptr;
  // An inactive popup counts as closed, so a reply to Mail that comes after closing gets null and
  // shows no result.
  if (!go || !go->activeInHierarchy()) return nullptr;
  return go->GetComponent<MailPopup>();
}

void MailPopup::OnEnable() {
  SetText(_textTitle, BackendText(82));
  SetText(_textAllRecv, BackendText(77));
  std::string title = BackendText(81);
  // Only the first '@' is replaced by text 306; a title without one stays as it is.
  if (auto at = title.find('@'); at != std::string::npos) title.replace(at, 1, XmlLocalization::GetValues(306));
  SetText(_textMailResultTitle, title);
  ShowResultPanel(false);
  // A popup reopened while a request is still out shows the loading panel again.
  ShowLodingPanel(_allRecv);
}

void MailPopup::Update() {
  int count = PlayFabManager::Instance ? static_cast<int>(PlayFabManager::Instance->Progress.listMailData.size()) : 0;
  SetText(_textCount, std::to_string(count) + " / " + std::to_string(kCapacity));
}

bool MailPopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "ButtonAllRecv")
    ButtonAllRecv();
  else if (message == "ButtonClose")
    ButtonClose();
  else if (message == "ButtonResultClose")
    ButtonResultClose();
  else
    return false;
  return true;
}

void MailPopup::ShowResultPanel(bool isShow) { SetActive(_resultPanel, isShow); }
void MailPopup::ShowLodingPanel(bool isShow) { SetActive(_lodingPanel, isShow); }
void MailPopup::SetResultPanelValue(int value) { SetText(_textResultValue, "X" + std::to_string(value)); }

void MailPopup::ButtonAllRecv() {
  auto* pm = PlayFabManager::Instance;
  // An empty mailbox sends nothing, and neither does a press while an earlier request is
  // unanswered.
  if (!pm || pm->Progress.listMailData.empty() || _allRecv) return;
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call) {
    eng::Log::Warning("The mailbox has no backend: the mail stays");
    return;
  }
  _allRecv = true;
  ShowLodingPanel(true);
  // What the player saw: the server takes exactly the mail its last list sent, which is this list.
  std::vector<MailData> listed = pm->Progress.listMailData;
  // The popup may be destroyed before the reply, so the handler holds a handle and tests it before
  // use.
  eng::Handle<MailPopup> self(this);
  call(PlayFabManager::FUNC_DELETE_ALL_MAIL, {}, false,
       [self, listed](const nlohmann::json* result, const std::string* error) {
         MailPopup* me = self.get();
         if (me) {
           // Reset before the result is looked at, so a failure also frees the button and hides
           // the loading panel.
           me->_allRecv = false;
           me->ShowLodingPanel(false);
         }
         if (!result) {
           eng::Log::Warning("DeleteAllMail : {0}", error ? *error : std::string("no answer"));
           SettleLostTake(listed);
           return;
         }
         if (!CloudReply::Succeeded(*result) || !PlayFabManager::Instance) return;
         int sum = PlayFabManager::Instance->Progress.DeleteAllMail();
         // The handle is read again because DeleteAllMail has run since the first look, and the
         // popup may no longer exist.
         if ((me = self.get())) {
           me->SetResultPanelValue(sum);
           me->ShowResultPanel(true);
         }
       });
}

// Settles a take whose outcome is unknown. Pressed mail still in the server's new list was not
// taken; pressed mail missing from it counts as taken and is credited. With mails 5 (10 rubies)
// and 6 (20 rubies) pressed and only 6 still listed, 10 rubies are owed. If this call fails too,
// neither the list nor the rubies change.
void MailPopup::SettleLostTake(std::vector<MailData> pressed) {
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call || pressed.empty()) return;
  call(PlayFabManager::FUNC_GET_MAILLIST, {}, false, [pressed](const nlohmann::json* result, const std::string*) {
    auto* pm = PlayFabManager::Instance;
    if (!result || !pm || !CloudReply::Succeeded(*result)) return;
    // The new list has to be stored first, since the loop compares the pressed mail with
    // listMailData.
    pm->Progress.SetMail(*result);
    long long owed = 0;
    for (const MailData& m : pressed) {
      const auto& now = pm->Progress.listMailData;
      bool kept = std::any_of(now.begin(), now.end(), [&](const MailData& n) { return n.Id == m.Id; });
      if (!kept) owed += m.ItemValue;
    }
    // The sum is kept in a long long and capped at 1 << 30 (1073741824), so the cast to int cannot
    // overflow.
    if (owed > 0) PlayerInfo::Instance()->AddRuby(static_cast<int>(std::min<long long>(owed, 1 << 30)), "MailOpen");
  });
}
