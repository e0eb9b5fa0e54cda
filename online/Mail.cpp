/*
 * Draws one mailbox cell and takes its mail on the button. Update finds the entry of listMailData
 * for Index, copies a newly met mail into _mail and draws it, and ButtonOpen sends that mail's id
 * to the server. Rubies are credited only after a successful reply names the deleted mail and the
 * local list has dropped it; when no answer comes, MailPopup::SettleLostTake sorts it out. The
 * cell may be gone or reused by then, so the reply works with a handle and a copy of the mail.
 */
#include "online/Mail.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CoreOnlineLink.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "online/CloudReply.h"
#include "online/ItemControllerLimited.h"
#include "online/MailPopup.h"
#include "online/PlayFabManager.h"

namespace {

void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}

std::vector<MailData>* Mailbox() {
  return PlayFabManager::Instance ? &PlayFabManager::Instance->Progress.listMailData : nullptr;
}

}  // namespace

std::string Mail::FormatTimeLeft(long long left, const std::string& units) {
  auto parts = eng::Split(units, '@');
  // Padding to four parts lets a text with too few units give an empty unit, not a read past the
  // end.
  parts.resize(std::max<size_t>(parts.size(), 4));
  if (left < 0) return "1 " + parts[3];
  if (left < 86400) return std::to_string(left / 3600) + " " + parts[2];
  // Division drops the remainder: 180000 seconds are 2 days, and 7200 seconds, handled above, are
  // 2 hours.
  return std::to_string(left / 86400) + " " + parts[1];
}

std::string Mail::FomatTimeSeconds(int expiredTime) {
  int now = PlayFabManager::Instance ? PlayFabManager::Instance->UnixTimeStamp() : 0;
  // Widened before the subtraction, so the difference of two ints cannot overflow.
  return FormatTimeLeft(static_cast<long long>(expiredTime) - now, XmlLocalization::GetValues(364));
}

std::string Mail::MessageText(const MailData& mail) {
  if (mail.MessageIndex == 4 || mail.MessageIndex == 9)
    return XmlLocalization::GetValues(mail.MessageIndex) + " " + std::to_string(mail.RankIndex) +
           XmlLocalization::GetValues(366);
  return XmlLocalization::GetValues(mail.MessageIndex);
}

void Mail::Update() {
  if (PlayFabManager::Instance) SetText(_textRecevie, PlayFabManager::Instance->GetLocalization(76));
  auto* box = Mailbox();
  int pos = Index - 1;
  // An unset Index of 0 gives position -1, which hides the cell just like a position past the end
  // of the list.
  if (!box || pos < 0 || pos >= static_cast<int>(box->size())) {
    if (auto* a = _Active.get()) a->SetActive(false);
    return;
  }
  if (auto* a = _Active.get()) a->SetActive(true);
  const MailData& m = (*box)[pos];
  // The texts are drawn when a mail enters the cell, so the time left is the one of that moment.
  if (_mail && _mail->Id == m.Id) return;
  _mail = m;
  Draw();
}

void Mail::Draw() {
  if (!_mail) return;
  SetText(_textMessage, MessageText(*_mail));
  SetText(_textValue, "X " + std::to_string(_mail->ItemValue));
  SetText(_textExpireTime, FomatTimeSeconds(_mail->ExpiredTime));
}

void Mail::Refalsh() {
  _index = -1;
  auto* box = Mailbox();
  int pos = Index - 1;
  if (box && pos >= 0 && pos < static_cast<int>(box->size())) {
    _mail = (*box)[pos];
    Update();
  }
}

bool Mail::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "ButtonOpen") return false;
  ButtonOpen();
  return true;
}

void Mail::ButtonOpen() {
  // While a request is unanswered, _isOpen keeps a second press on this cell from sending another
  // one.
  if (!_mail || _isOpen) return;
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call) {
    eng::Log::Warning("The mailbox has no backend: the mail stays");
    return;
  }
  // Set before the call, so that even a reply arriving during it finds the flag to clear.
  _isOpen = true;
  // The outcome belongs to the mail pressed, even when the cell shows another one by then.
  MailData pressed = *_mail;
  eng::Handle<Mail> self(this);
  call(PlayFabManager::FUNC_OPEN_MAIL, {std::to_string(pressed.Id)}, false,
       [self, pressed](const nlohmann::json* result, const std::string* error) {
         // Cleared on every outcome, ahead of the early returns, so a failed take can be tried
         // again.
         if (Mail* me = self.get()) me->_isOpen = false;
         if (!result) {
           eng::Log::Warning("DeleteOpenMail : {0}", error ? *error : std::string("no answer"));
           // Without an answer it is unknown whether the server took the mail, so a fresh list
           // decides.
           MailPopup::SettleLostTake({pressed});
           return;
         }
         // A refusal by the server leaves the mail in the list and credits nothing.
         if (!CloudReply::Succeeded(*result)) return;
         if (auto* popup = MailPopup::Open()) {
           popup->SetResultPanelValue(pressed.ItemValue);
           popup->ShowResultPanel(true);
         }
         auto id = result->contains("deleteId") ? CloudReply::Int((*result)["deleteId"]) : std::nullopt;
         auto* pm = PlayFabManager::Instance;
         // The credit below depends on DeleteMail reporting success, so a reply for a mail it does
         // not remove adds no rubies.
         if (!id || !pm || !pm->Progress.DeleteMail(*id)) return;
         PlayerInfo::Instance()->AddRuby(pressed.ItemValue, "MailOpen");
         if (Mail* me = self.get()) {
           eng::GameObject* parent = me->gameObject()->parent();
           if (auto* c = parent ? parent->GetComponent<ItemControllerLimited>() : nullptr) {
             // Shortens the list at once; MailLimited would otherwise do it when its next Update
             // sees the new count.
             c->max = static_cast<int>(pm->Progress.listMailData.size());
             c->Reflash();
           }
         }
       });
}
