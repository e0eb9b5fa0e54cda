/*
 * Stops engine time while the review request is enabled and then always moves on to the stage
 * result. Both buttons and the back key end in LeadOn, so the player reaches the result whichever
 * way is taken.
 */
#include "battle/popups/ReviewPopup.h"

#include "core/Button_Script.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"

void ReviewPopup::OnEnable() { eng::Time::set_timeScale(0); }
// Sets the scale to 1 and does not restore an earlier value, so any other scale in force before
// the popup is lost.
void ReviewPopup::OnDisable() { eng::Time::set_timeScale(1); }

bool ReviewPopup::backkey() {
  LeadOn();
  return true;
}

bool ReviewPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void ReviewPopup::LeadOn() {
  close();
  UIManager::Instance()->showPopup("ResultStagePopup", 0, false);
}

void ReviewPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonReview") {
    // The flag records the tap on the button, not a finished review, and is set before the store
    // page opens. Closing or the back key leaves it untouched.
    eng::PlayerPrefs::SetInt("QK_Review", 1);
    PlayerInfo::Instance()->SaveProgress();
    eng::Application::OpenURL(VZ::ConstantData::StorePageOf(VZ::ConstantData::PACKAGE_NAME()));
    LeadOn();
  } else if (name == "ButtonClose") {
    LeadOn();
  }
}
