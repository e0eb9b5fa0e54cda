/*
 * Starts a search for an opponent and waits for GameManager's isReadyForStart before moving on to
 * the loading scene. Update runs two things side by side: the clips, stepped by mAnim_Mode from 0
 * to 3, and the match state. m_bMatchFinish joins them, since it releases the success clip and
 * also locks the cancel button.
 */
#include "online/PvpSearchPopup.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "online/Adapter.h"
#include "online/VZ/PhotonManager.h"

namespace {
constexpr const char* kStart = "Battle_Matching_Start";
constexpr const char* kIdle = "Battle_Matching_Idle";
constexpr const char* kSuccess = "Battle_Matching_Success";
}  // namespace

void PvpSearchPopup::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (gm) {
    // Cleared before connect, so that leftovers of an earlier match cannot start this one.
    gm->QueueData.clear();
    gm->isReadyForStart = false;
    gm->isHost = false;
  }
  eng::PlayerPrefs::SetString(VZ::PhotonManager::ROOM_NAME, "");
  eng::PlayerPrefs::SetInt("CONET_CNT", 0);
  VZ::PhotonManager::Instance()->connect(gm ? gm->PvpMyData() : std::string());
  if (gm) {
    gm->AiMode = false;
    gm->isPvpContinue = false;
  }
  m_bMatchFinish = false;
  if (eng::GameObject* b = mBtnCancel.get()) b->SetActive(true);
  fStartDelay = 0;
  mAnim_Mode = 0;
  if (eng::UiAnimation* a = mAnim.get()) a->Play(kStart);
  if (eng::Text* t = m_Text_State.get()) t->set_text(XmlLocalization::GetValues(52));
  SoundManager::PlayEffLoop(_searchingClip, 1);
  _timer = 0;
}

void PvpSearchPopup::Update() {
  const float dt = eng::Time::deltaTime();
  _timer += dt;
  eng::UiAnimation* a = mAnim.get();
  bool startPlaying = a && a->IsPlaying(kStart);
  // Each frame takes at most one step, and the success clip has to wait for the idle step even
  // when the match is ready early. With no animation set, the steps simply run through.
  if (mAnim_Mode == 0 && !startPlaying) {
    mAnim_Mode = 1;
  } else if (mAnim_Mode == 1 && !startPlaying) {
    mAnim_Mode = 2;
    if (a) a->Play(kIdle);
  } else if (mAnim_Mode == 2 && m_bMatchFinish) {
    mAnim_Mode = 3;
    if (a) a->Play(kSuccess);
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->isReadyForStart) {
    fStartDelay += dt;
    m_bMatchFinish = true;
    // In the first ready frame the success clip has not begun, because the step above sees
    // m_bMatchFinish only on the next frame. The delay bridges that gap; after it, a clip still
    // playing holds the scene change back.
    if (fStartDelay > DELAY_TIME && !(a && a->IsPlaying(kSuccess))) {
      SoundManager::StopEffLoop();
      gm->isPvpConnect = true;
      gm->gameMode = GameManager::GameMode::Pvp;
      gm->NextSceneName = "Pvp";
      // Lowered so that the next frame does not ask for the scene change again.
      gm->isReadyForStart = false;
      UIManager::Instance()->changeScene("Loading");
    }
  } else if (_timer > 25) {
    VZ::PhotonManager::Instance()->SetAi();
  }
}

bool PvpSearchPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  // The message counts as handled even when it carries no button name.
  return true;
}

void PvpSearchPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name != "ButtonCancel" || m_bMatchFinish) return;
  // The flag may have been raised since the last Update, when cancelling was still allowed, so it
  // is withdrawn here.
  if (GameManager* gm = GameManager::Instance()) gm->isReadyForStart = false;
  if (Adapter* ad = Adapter::Instance()) ad->send(MESSAGE::LEFT_ROOM);
  SoundManager::StopEffLoop();
  close();
}
