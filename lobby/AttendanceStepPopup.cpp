/*
 * Shows one page of step rewards and claims the current one. OnEnable works out the current step
 * from the last claim and the server's date, fills the page and stores the step in targetItem, so
 * it must run before a claim. ButtonBoxOpen sends that item and hands out the reward only after
 * the server confirms it. _targetIdx is a position on the page, while ItemIndex counts over the
 * whole list of steps.
 */
#include "lobby/AttendanceStepPopup.h"

#include <chrono>
#include <cstdio>

#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/MainBoxLink.h"
#include "lobby/StepBox.h"
#include "online/CloudReply.h"
#include "online/PlayFabManager.h"
#include "online/QK/Server/ServerCommunication.h"

namespace {

using namespace std::chrono;

// Without the manager the device's clock stands in for the server's time.
sys_seconds ServerNow() {
  PlayFabManager* m = PlayFabManager::Instance;
  return m ? m->ServerDateTime() : time_point_cast<seconds>(system_clock::now());
}

// "YYYY-MM-DD..." back to its calendar day; none when it does not read.
std::optional<year_month_day> DayOf(const std::string& text) {
  int y = 0;
  unsigned mo = 0, d = 0;
  // Only the front of the text is read, so a time after the date does no harm. The ok() test below
  // rejects days that do not exist, such as 30 February.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &mo, &d) != 3) return std::nullopt;
  year_month_day day{year{y}, month{mo}, std::chrono::day{d}};
  return day.ok() ? std::optional(day) : std::nullopt;
}

// Gives a null value when the manager or the entry is missing, which is why FillPage tests for an
// array before it indexes.
nlohmann::json Steps() {
  PlayFabManager* m = PlayFabManager::Instance;
  if (!m) return nlohmann::json();
  auto it = m->Progress.TitleData.find("AttendanceStep");
  return it == m->Progress.TitleData.end() ? nlohmann::json() : eng::ParseJsonOrDiscarded(it->second);
}

}  // namespace

std::string AttendanceStepPopup::DateText(sys_seconds t) {
  // Splits the time into whole days and the rest of the day: 90061 seconds after the epoch gives
  // 1970-01-02T01:01:01Z. DayOf can read the date back from this form.
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss hms{t - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

void AttendanceStepPopup::Start() {
  if (PlayFabManager* m = PlayFabManager::Instance)
    if (eng::Text* t = _textTitle.get()) t->set_text(m->GetLocalization(85));
  if (eng::GameObject* p = _panelLoding.get()) p->SetActive(false);
}

void AttendanceStepPopup::FillPage(int step) {
  nlohmann::json steps = Steps();
  // Integer division rounds down to the first step of the page: if a page holds 7 boxes, step 9
  // gives a base of 7 and sits in box 2.
  int base = step / kBoxes * kBoxes;
  for (int k = 0; k < kBoxes; ++k) {
    StepBox* b = Box(k);
    size_t i = static_cast<size_t>(base + k);
    // A box without a matching entry is skipped and keeps its earlier contents.
    if (!b || !steps.is_array() || i >= steps.size() || !steps[i].is_object()) continue;
    const nlohmann::json& e = steps[i];
    std::string id = e.contains("ItemID") && e["ItemID"].is_string() ? e["ItemID"].get<std::string>() : "";
    auto v = e.contains("Value") ? CloudReply::Int(e["Value"]) : std::nullopt;
    b->SetBox(id, v ? *v : 0);
  }
}

void AttendanceStepPopup::OnEnable() {
  sending_ = false;
  PlayFabManager* m = PlayFabManager::Instance;
  std::optional<StepRewardModel> last;
  if (m)
    if (auto it = m->Progress.U_ReadOnlyData.find("AttendanceStep"); it != m->Progress.U_ReadOnlyData.end())
      last = StepRewardModel::FromJson(it->second);
  // The boxes keep their state between showings, so all marks are cleared before the new ones are
  // set.
  for (auto& h : _stepBoxs)
    if (StepBox* b = h.get()) b->ButtonActive(false), b->SoldOut(false), b->SelecteItem(false);
  int next = 0;
  if (!last) {
    _targetIdx = 0;
    FillPage(0);
    if (StepBox* b = Box(0)) b->ButtonActive(true);
  } else {
    int lastIndex = last->ItemIndex;
    // A date that cannot be read leaves this empty, which counts as not claimed today.
    auto claimed = DayOf(last->RewardDateTime);
    // The whole date counts, as the server judges it: a claim on this day of another year is another day.
    bool today = claimed && *claimed == year_month_day{floor<days>(ServerNow())};
    if (today) {
      next = lastIndex;
      _targetIdx = next % kBoxes;
      FillPage(next);
      // The claimed step is included, and no button is switched on, so the page only shows what
      // has been collected.
      for (int k = 0; k <= _targetIdx; ++k)
        if (StepBox* b = Box(k)) b->SoldOut(true);
    } else {
      // After index 34 the steps go back to 7 and not to 0, so steps 0 to 6 come up only in the
      // first round. An index of 12 leads to 13.
      next = lastIndex >= 34 ? 7 : lastIndex + 1;
      _targetIdx = next % kBoxes;
      FillPage(next);
      for (int k = 0; k < _targetIdx; ++k)
        if (StepBox* b = Box(k)) b->SoldOut(true);
      if (StepBox* b = Box(_targetIdx)) b->SoldOut(false), b->ButtonActive(true);
    }
  }
  if (StepBox* b = Box(_targetIdx)) {
    b->SelecteItem(true);
    targetItem = StepRewardModel{};
    // Copied from the box, so FillPage must have filled it first.
    targetItem.ItemID = b->ItemID;
    targetItem.Value = b->Value;
    targetItem.ItemIndex = next;
  }
}

bool AttendanceStepPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message == "ButtonBoxOpen") {
    const std::string* s = std::get_if<std::string>(&arg);
    ButtonBoxOpen(s ? *s : std::string());
  } else if (message == "ButtonClose") {
    ButtonClose();
  } else {
    return false;
  }
  return true;
}

void AttendanceStepPopup::ButtonBoxOpen(const std::string&) {
  // One claim at a time: a second tap while the first is out would send the same step twice.
  if (sending_) return;
  // An ID with FR pays ruby and one with GD pays coins; any other is a box that the main screen
  // opens. This is tested before the request, so that a step is not used up while its box has
  // nowhere to open.
  bool box = targetItem.ItemID.find("FR") == std::string::npos && targetItem.ItemID.find("GD") == std::string::npos;
  if (box && !MainCanOpenBox()) {
    eng::Log::Warning("AttendanceStepPopup : no main screen; the step's box \"{0}\" waits", targetItem.ItemID);
    return;
  }
  QK::Server::ServerCommunication* server = _server.get();
  if (!server) {
    server = gameObject()->AddComponent<QK::Server::ServerCommunication>();
    _server = server;
  }
  // Stamped before ToJson, so the request and the record saved later carry the same time.
  targetItem.RewardDateTime = DateText(ServerNow());
  server->Setting(FUNC_REQUEST, {"error"}, std::vector<std::string>{targetItem.ToJson()});
  if (eng::GameObject* p = _panelLoding.get()) p->SetActive(true);
  // Set before the request goes out, so that an answer arriving during the call is not overwritten
  // by it.
  sending_ = true;
  eng::Handle<AttendanceStepPopup> self(this);
  server->RequestServerData(
      [self] {
        AttendanceStepPopup* p = self.get();
        if (!p) return;
        p->sending_ = false;
        if (eng::GameObject* l = p->_panelLoding.get()) l->SetActive(false);
        const std::string* err = p->_server ? p->_server->GetObject("error") : nullptr;
        // Only the exact text "false" counts as success; a missing value gives no reward.
        if (!err || *err != "false") return;
        const StepRewardModel item = p->targetItem;
        // Updates the local record too, so that reopening the popup on the same day shows the step
        // as claimed.
        if (PlayFabManager* m = PlayFabManager::Instance)
          m->Progress.Set_U_ReadOnlyData("AttendanceStep", item.ToJson());
        if (StepBox* b = p->Box(p->_targetIdx)) b->SoldOut(true);
        if (item.ItemID.find("FR") != std::string::npos) {
          PlayerInfo::Instance()->AddRuby(item.Value, "StepReward");
        } else if (item.ItemID.find("GD") != std::string::npos) {
          PlayerInfo::Instance()->AddCoin(item.Value);
          PlayerInfo::Instance()->SaveProgress();
        } else {
          OpenBoxOnMain(item.ItemID);
          // Comes last because it may close this popup as well; nothing uses p after it.
          UIManager::Instance()->closeAllPopup();
        }
      },
      [self](const std::string&) {
        AttendanceStepPopup* p = self.get();
        if (!p) return;
        // The step stays unclaimed after a failure, and clearing the flag lets the player try
        // again.
        p->sending_ = false;
        if (eng::GameObject* l = p->_panelLoding.get()) l->SetActive(false);
      });
}

void AttendanceStepPopup::ButtonClose() { close(); }
