/*
 * Runs the daily quest popup, from the quest table through to the payout. Awake parses the
 * "DailyQuest" title data once, and Reflash then compares each quest's progress with its goal and
 * saves the finished ones as COMPLETE. Tapping a row in that state pays its reward and moves it to
 * REWARD_COMPLETE, so it cannot be claimed twice. Quest 0 is the summary quest: its progress is
 * the number of other quests finished or claimed, and its reward is a box opened on the main
 * screen.
 */
#include "lobby/QuestPopUp.h"

#include <cstdio>

#include "core/Button_Script.h"
#include "core/PlayerInfo.h"
#include "core/XmlLocalization.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "lobby/MainBoxLink.h"
#include "lobby/QuestList.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"

namespace {

// A whole number from a JSON number or a decimal text.
std::optional<int> IntOf(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<int>();
  // A fractional number is cut toward zero, so 2.9 becomes 2.
  if (v.is_number()) return static_cast<int>(v.get<double>());
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12 but "12a" gives nothing. The empty test is
    // needed because strtol would also leave end at the terminator of an empty string.
    if (!s.empty() && end && *end == '\0') return static_cast<int>(n);
  }
  return std::nullopt;
}

// A missing key and a value that is not a string both give an empty string, which matches no
// reward id.
std::string Text(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Looks the main screen up by its place in the active scene and gives null when any step of the
// path is absent.
ScreenMain* Main() {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  eng::GameObject* ui = s ? s->FindRoot("UI") : nullptr;
  eng::GameObject* m = ui ? ui->Find("Main") : nullptr;
  return m ? m->GetComponent<ScreenMain>() : nullptr;
}

}  // namespace

void QuestPopUp::Awake() {
  PlayFabManager* m = PlayFabManager::Instance;
  std::string text;
  if (m)
    if (auto it = m->Progress.TitleData.find("DailyQuest"); it != m->Progress.TitleData.end()) text = it->second;
  // When this is not an array, Row finds nothing and each goal becomes -1, so no quest can
  // complete but the popup still opens.
  _jsonData = eng::ParseJsonOrDiscarded(text);
  if (!_jsonData.is_array()) eng::Log::Warning("QuestPopUp : the title data \"DailyQuest\" is missing or unreadable");
  Reflash();
}

void QuestPopUp::OnEnable() {
  PlayFabManager* m = PlayFabManager::Instance;
  auto now =
      m ? m->ServerDateTime() : std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  // The next midnight on the server's clock, or on the device's clock when there is no
  // PlayFabManager. Opening at 15:30 on the 4th gives 00:00 on the 5th. It is worked out when the
  // popup is enabled, not on each update.
  nextTime = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
  Reflash();
}

std::string QuestPopUp::Countdown() const {
  PlayFabManager* m = PlayFabManager::Instance;
  auto now =
      m ? m->ServerDateTime() : std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  // Past midnight the popup shows zeros until the next sign-in resets the day.
  long long left = std::max<long long>(0, (nextTime - now).count());
  char buf[32];
  // With 3725 seconds left this gives "01:02:05". Exactly at midnight a full day is left, shown as
  // "24:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
  return buf;
}

void QuestPopUp::Update() {
  if (eng::Text* t = _textTime.get()) t->set_text(Countdown());
}

// Finds a quest by its "Key" and not by its position, so the table may be in any order; the first
// match wins. The pointer refers into _jsonData and is valid only until that is replaced.
const nlohmann::json* QuestPopUp::Row(int index) const {
  if (!_jsonData.is_array()) return nullptr;
  for (size_t i = 0; i < _jsonData.size() && i < kQuests; ++i) {
    const nlohmann::json& r = _jsonData[i];
    if (!r.is_object()) continue;
    auto k = r.find("Key");
    // An unreadable key yields an empty optional, which equals no index.
    if (k != r.end() && IntOf(*k) == index) return &r;
  }
  return nullptr;
}

int QuestPopUp::getMissionCount(int index) const {
  const nlohmann::json* r = Row(index);
  auto v = r && r->contains("MissionCount") ? IntOf((*r)["MissionCount"]) : std::nullopt;
  // With a goal of -1, progress of 0 or more gives a ratio that is never above 0, so a quest
  // without a readable goal does not complete.
  return v ? *v : -1;
}

std::string QuestPopUp::GetRewardType(int index) { return index <= 0 ? "QB" : "RB"; }

int QuestPopUp::getRewardValue(int index) const {
  // Quest 0 has a fixed value of 1, its single box, and needs no table row. The others need a row
  // with id "RB" or "CI" and a readable value, or the result is -1.
  if (GetRewardType(index) == "QB") return 1;
  const nlohmann::json* r = Row(index);
  if (!r) return -1;
  std::string id = Text(*r, "RewardID");
  if (id != "RB" && id != "CI") return -1;
  auto v = r->contains("Value") ? IntOf((*r)["Value"]) : std::nullopt;
  return v ? *v : -1;
}

// Pays the table's reward into PlayerInfo: "RB" as rubies, "CI" as coins. It does not look at the
// quest's state, so the caller must check that the quest is claimable and mark it claimed.
void QuestPopUp::setRewardValue(int index) {
  const nlohmann::json* r = Row(index);
  if (!r) return;
  std::string id = Text(*r, "RewardID");
  auto v = r->contains("Value") ? IntOf((*r)["Value"]) : std::nullopt;
  if (!v || *v <= 0) return;
  if (id == "RB")
    PlayerInfo::Instance()->AddRuby(*v, "RankQuest");
  else if (id == "CI")
    PlayerInfo::Instance()->AddCoin(*v);
}

QuestList* QuestPopUp::List(int index) const {
  return index >= 0 && index < static_cast<int>(m_QuestLists.size()) ? m_QuestLists[index].get() : nullptr;
}

void QuestPopUp::Reflash() {
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* m = PlayFabManager::Instance;
  int count = 0;
  auto feedback = [](QuestList* q, bool on) {
    if (auto* b = q->GetComponent<Button_Script>()) b->isButtonAction = on;
  };
  // Quests from 1 up go first because their count is quest 0's progress. With two claimed and one
  // just finished the count is 3, and against a goal of 7 the summary row shows "3/7".
  for (int i = 1; i < kQuests; ++i) {
    QuestList* q = List(i);
    if (!q) continue;
    q->SetRewardType(GetRewardType(i) == "RB" ? QuestList::Ruby : 0);
    // The button action starts off for each row and is switched on again only if the reward can be
    // claimed now.
    feedback(q, false);
    if (pi->LoadStateQuest(i) == REWARD_COMPLETE) {
      q->SetActiveComplete(true);
      ++count;
    } else {
      // Quest 5 is measured by the best infinity score; the others use the counters stored in
      // PlayerInfo.
      int progress = i == 5 ? (m ? m->Progress.GetMyScore("InfinityRank") : 0) : pi->LoadClearQuest(i);
      q->SetFillAmout(static_cast<float>(progress), static_cast<float>(getMissionCount(i)));
      q->SetActiveComplete(false);
      // A finished but unclaimed quest passes through here on each refresh, so it stays counted
      // and its button stays active.
      if (q->m_isComplete) {
        feedback(q, true);
        pi->Save_StateQuest(i, COMPLETE);
        isActivity = true;
        ++count;
      }
    }
    q->SetValue(getRewardValue(i));
  }
  if (QuestList* q = List(0)) {
    q->SetRewardType(0);
    feedback(q, false);
    if (pi->LoadStateQuest(0) == REWARD_COMPLETE) {
      q->SetActiveComplete(true);
    } else {
      q->SetFillAmout(static_cast<float>(count), static_cast<float>(getMissionCount(0)));
      q->SetActiveComplete(false);
      if (q->m_isComplete) {
        feedback(q, true);
        pi->Save_StateQuest(0, COMPLETE);
        isActivity = true;
      }
    }
  }
  // Stores the count as quest 0's own progress, then saves it together with the state changes made
  // above.
  pi->Save_ClearQuest(0, count);
  pi->SaveProgress();
}

bool QuestPopUp::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void QuestPopUp::BUTTON_UP_EVENT(const std::string& name) {
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* m = PlayFabManager::Instance;
  // Rows send their object's name, so this accepts the same "0" to "7" as QuestList::Index. Other
  // names, such as "Close", give -1.
  int i = name.size() == 1 && name[0] >= '0' && name[0] <= '7' ? name[0] - '0' : -1;
  bool closing = false;
  // Only the COMPLETE state pays. An unfinished quest and one already claimed both fall through
  // without a reward.
  if (i >= 1 && pi->LoadStateQuest(i) == COMPLETE) {
    setRewardValue(i);
    pi->Save_StateQuest(i, REWARD_COMPLETE);
    if (QuestList* q = List(i)) q->SetActiveComplete(true);
    // Runs after the new state is saved, so the row is now drawn as claimed with its button action
    // off, while it still counts toward quest 0.
    Reflash();
    pi->SaveProgress();
    if (m)
      m->WriteEvent(
          "QuestClearEvent",
          {{"QuestName", XmlLocalization::GetValues(258)}, {"QuestItem", "Ruby"}, {"QuestValue", getRewardValue(i)}});
  } else if (i == 0 && pi->LoadStateQuest(0) == COMPLETE) {
    // Tested before the state changes, because once the quest is marked claimed the box could not
    // be asked for again.
    if (!MainCanOpenBox()) {
      // The claim stays open rather than spend a box nobody can open.
      eng::Log::Warning("QuestPopUp : no main screen; the quest box \"StarRankpack\" waits");
      return;
    }
    pi->Save_StateQuest(0, REWARD_COMPLETE);
    OpenBoxOnMain("StarRankpack");
    if (QuestList* q = List(0)) q->SetActiveComplete(true);
    pi->SaveProgress();
    if (m)
      m->WriteEvent("QuestClearEvent",
                    {{"QuestName", XmlLocalization::GetValues(258)}, {"QuestItem", "StarBox"}, {"QuestValue", 1}});
    closing = true;
  } else if (name == "Close") {
    closing = true;
  }
  // Runs after any claim, so the main screen's notification is refreshed from the new quest
  // states.
  if (ScreenMain* s = Main()) s->ReflashNotification();
  // Closing is left to the end, so that the claim, the save and the notification are all done
  // first.
  if (closing) close();
}
