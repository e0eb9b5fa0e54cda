/*
 * Draws one reward slot every frame and turns a press on it into an opened box. Update reads the
 * slot's kind and ready time from PlayerInfo and leaves its verdict in isOpen, which the press
 * handler relies on instead of reading the clock again. A press opens a ready box, asks for a
 * video or spends rubies. The slot is emptied only after OpenBox reports success, so a box that
 * cannot be shown is kept.
 */
#include "lobby/BattleBox.h"

#include <algorithm>
#include <cstdio>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"

namespace {

void Show(const eng::Handle<eng::Image>& i, bool on) {
  if (auto* img = i.get()) img->gameObject()->SetActive(on);
}
void Show(const eng::Handle<eng::Text>& t, bool on) {
  if (auto* text = t.get()) text->gameObject()->SetActive(on);
}
// The text is set only when it differs, since Update calls this every frame, often with the same
// words.
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* text = t.get(); text && text->text() != s) text->set_text(s);
}
void SetSprite(const eng::Handle<eng::Image>& i, const eng::SpritePtr& s) {
  if (auto* img = i.get()) img->set_sprite(s);
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Without a PlayFabManager the clock reads 0, so a slot with a later saved time counts as locked
// rather than ready.
int ServerNow() { return PlayFabManager::Instance ? PlayFabManager::Instance->UnixTimeStamp() : 0; }

}  // namespace

const char* BattleBox::BoxName(int kind) {
  switch (kind) {
    case 0:
      return "PvpBronzepack";
    case 1:
      return "PvpSilverpack";
    case 2:
      return "PvpGoldpack";
    default:
      return "";
  }
}

// Negative times count as 0. With 3725 seconds left, Minutes gives "62" and Seconds gives "05".
std::string BattleBox::Minutes(int secondsLeft) { return TwoDigits(std::max(secondsLeft, 0) / 60); }
std::string BattleBox::Seconds(int secondsLeft) { return TwoDigits(std::max(secondsLeft, 0) % 60); }

// Silver (1) reads row "2" and every other kind reads row "3", so the caller has to deal with
// bronze first.
int BattleBox::Price(int kind) {
  return QK::XML::ReaderXmlJson::GetIntValue("PvpReward", kind == 1 ? "2" : "3", "Cost");
}

// Returned by reference, so assigning to the result installs an opener for all slots, and
// assigning an empty function hands the job back to the main screen.
std::function<bool(const std::string&)>& BattleBox::Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

void BattleBox::Update() {
  PlayerInfo* pi = PlayerInfo::Instance();
  int kind = pi->LoadBattleBoxSlots(index);
  if (kind < 0) {
    SetSprite(m_Img_Btn, m_Spr_BtnEmpty);
    Show(m_Img_Box, false);
    Show(m_Text_TimerMinute, false);
    Show(m_Text_TimerSecond, false);
    Show(m_ImgState, false);
    Show(m_TextRubyPrice, false);
    isOpen = false;
    return;
  }
  Show(m_Img_Box, true);
  if (kind < static_cast<int>(m_Spr_Boxs.size())) SetSprite(m_Img_Box, m_Spr_Boxs[kind]);
  SetSprite(m_Img_Btn, m_Spr_BtnAct);
  // The saved time is the moment the box becomes ready. Saved 1000 and now 940 leave 60, shown as
  // "01" and "00"; at 1000 the slot is still locked, and at 1001 it is open.
  int left = pi->LoadBattleBoxTime(index) - ServerNow();
  if (left >= 0) {
    Show(m_ImgState, true);
    Show(m_Text_TimerMinute, true);
    Show(m_Text_TimerSecond, true);
    if (kind == 0) {
      SetSprite(m_ImgState, m_Spr_StateVideo);
      Show(m_TextRubyPrice, false);
    } else {
      // The label shows the fixed price; what is charged is the table's.
      Show(m_TextRubyPrice, true);
      SetText(m_TextRubyPrice, kind == 1 ? "200" : "400");
      SetSprite(m_ImgState, m_Spr_StateRuby);
    }
    SetText(m_Text_TimerMinute, Minutes(left));
    SetText(m_Text_TimerSecond, Seconds(left));
    isOpen = false;
  } else {
    SetSprite(m_Img_Btn, m_Spr_BtnOpen);
    Show(m_ImgState, true);
    SetSprite(m_ImgState, m_Spr_StateOpen);
    Show(m_Text_TimerMinute, false);
    Show(m_Text_TimerSecond, false);
    Show(m_TextRubyPrice, false);
    isOpen = true;
  }
}

bool BattleBox::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

bool BattleBox::OpenBox(int kind) {
  if (auto& opener = Opener()) return opener(BoxName(kind));
  ScreenMain* main = m_Main.get() ? m_Main.get() : ScreenMain::Instance();
  if (!main) {
    eng::Log::Warning("BattleBox : no main screen to open the box; the {0} stays in slot {1}", BoxName(kind), index);
    return false;
  }
  main->OpenBox(BoxName(kind));
  return true;
}

void BattleBox::Empty() {
  PlayerInfo::Instance()->SaveBattleBoxSlots(index, -1);
  SetSprite(m_Img_Btn, m_Spr_BtnEmpty);
  Show(m_Img_Box, false);
  Show(m_Text_TimerMinute, false);
  Show(m_Text_TimerSecond, false);
  isOpen = false;
}

void BattleBox::BUTTON_UP_EVENT(const std::string&) {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  int kind = pi->LoadBattleBoxSlots(index);
  if (kind < 0) return;
  if (isOpen) {
    // A kind above 2 has no box name, so it is never opened and stays in the slot.
    if (kind <= 2 && OpenBox(kind)) Empty();
    pi->SaveProgress();
    return;
  }
  if (kind == 0) {
    // The slot is noted in GameManager before the video is requested, and it is not emptied here.
    gm->VideoRewardIndex = kVideoReward;
    gm->VideoBattleBoxIndex = index;
    LobbyLinks::Receive(SHOW_ADMOB_REWARD);
    return;
  }
  int price = Price(kind);
  // Checked before opening, because the spend below comes when the box is already open. Holding
  // exactly the price is enough.
  if (pi->Ruby() < price) {
    gm->MessegeBoxType = 0;
    UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
    return;
  }
  if (!OpenBox(kind)) return;
  // The box is open before the server has answered the spend, as the shop's other paid boxes are.
  pi->BuyRuby(
      price, "BattleBox", [] {}, [](const std::string&) {});
  Empty();
  // Saved at once: an emptied slot that is not saved would give the box again after a restart.
  pi->SaveProgress();
}
