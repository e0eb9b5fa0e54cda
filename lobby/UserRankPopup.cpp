/*
 * Runs the PvP profile popup: win rate, renaming and tier rewards. OnEnable reads the record and
 * resets the animation that Update then plays. Taps come through OnMessage to BUTTON_UP_EVENT,
 * which opens or closes panels, starts a rename or claims the tier whose number is the button's
 * name. A rename goes to the server first; rubies are spent and the scene reload is scheduled only
 * once the answer is good. _isSend blocks the rename controls from the request on.
 */
#include "lobby/UserRankPopup.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/MainBoxLink.h"
#include "lobby/RankRewardBox.h"
#include "lobby/SignPopup.h"
#include "online/PlayFabManager.h"

namespace {

// Row 0 belongs to tier 2, so tier 3 pays 100 rubies and tier 6 opens a box. Each row fills one
// kind of reward, and an empty box name means no box.
constexpr UserRankPopup::TierReward kRewards[] = {{100, 0, "", ""},
                                                  {0, 100, "RankQuest3", ""},
                                                  {200, 0, "", ""},
                                                  {0, 200, "RankQuest5", ""},
                                                  {0, 0, "", "heropack"},
                                                  {300, 0, "", ""},
                                                  {0, 300, "RankQuest8", ""},
                                                  {500, 0, "", ""},
                                                  {0, 500, "RankQuest10", ""},
                                                  {1000, 0, "", ""},
                                                  {0, 1000, "RankQuest12", ""},
                                                  {0, 0, "", "heropack"},
                                                  {2000, 0, "", ""},
                                                  {0, 2000, "RankQuest15", ""},
                                                  {3000, 0, "", ""},
                                                  {0, 3000, "RankQuest17", ""},
                                                  {5000, 0, "", ""},
                                                  {0, 5000, "RankQuest19", ""},
                                                  {0, 0, "", "championpack"}};
// Stops the build if a row is added or dropped without moving the tier range, as RewardOf indexes
// the table directly.
static_assert(std::size(kRewards) == UserRankPopup::kLastTier - UserRankPopup::kFirstTier + 1);

std::string Localized(int text) {
  PlayFabManager* m = PlayFabManager::Instance;
  return m ? m->GetLocalization(text) : std::string();
}

// The whole name has to be a number in range: "7" gives 7, while "7a" and "21" give 0. Zero can
// stand for no tier because tiers start at 2.
int TierOfName(const std::string& name) {
  int tier = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), tier);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return tier >= UserRankPopup::kFirstTier && tier <= UserRankPopup::kLastTier ? tier : 0;
}

}  // namespace

const UserRankPopup::TierReward& UserRankPopup::RewardOf(int tier) {
  // Static, so the reference returned for a tier out of range stays valid; it pays nothing.
  static const TierReward none{};
  if (tier < kFirstTier || tier > kLastTier) return none;
  return kRewards[tier - kFirstTier];
}

void UserRankPopup::Start() {
  if (eng::Text* t = _TextNickChage.get()) t->set_text(Localized(27));
  if (eng::InputField* f = inputField.get()) f->characterLimit = kNameLimit;
}

void UserRankPopup::OnEnable() {
  time = 0;
  if (eng::Image* g = m_FillAmoutPercent.get()) g->fillAmount = 1;
  m_iPercent = 0;
  m_fPercent = 1;
  PlayerInfo* pi = PlayerInfo::Instance();
  int wins = pi->Leader_PvpWinCnt(), losses = pi->Leader_PvpLoseCnt();
  if (eng::Text* t = m_TextWin.get()) t->set_text(std::to_string(wins));
  if (eng::Text* t = m_TextLose.get()) t->set_text(std::to_string(losses));
  // Counts from an edited record could be negative; a rate is only read from a real number of games.
  if (wins >= 0 && losses >= 0 && wins + losses > 0) {
    // 3 wins and 1 loss give 0.75: the number counts up to 75 and the bar shrinks from full to
    // 0.25, the share of losses. Without games the defaults of 0 and a full bar remain.
    float r = static_cast<float>(wins) / static_cast<float>(wins + losses);
    m_iPercent = static_cast<int>(r * 100);
    m_fPercent = 1 - r;
  }
  if (UserInfo* u = mUserinfo.get()) {
    PlayFabManager* m = PlayFabManager::Instance;
    std::string name = m && m->Progress.DisplayName ? *m->Progress.DisplayName : std::string();
    u->SetInfoData(GameManager::GetRank(pi->Pvp_Rating()), name, pi->Pvp_Rating());
  }
  // Reopening the popup starts without the rename panel or an old message.
  if (eng::GameObject* g = TAP_ChangeID.get()) g->SetActive(false);
  if (eng::GameObject* g = _Message.get()) g->SetActive(false);
}

void UserRankPopup::OnDisable() {
  // The reload after a rename belongs to the open popup: closing it cancels the reload.
  reloadIn_ = -1;
}

bool UserRankPopup::CanRename() const { return PlayerInfo::Instance()->Ruby() >= kRenamePrice; }

void UserRankPopup::Update() {
  float dt = eng::Time::deltaTime();
  time += dt;
  // The bar arrives after a tenth of a second and the number after one second. Since time keeps
  // growing, both rely on Lerp holding its end value.
  if (eng::Image* g = m_FillAmoutPercent.get()) g->fillAmount = eng::Mathf::Lerp(1, m_fPercent, time * 10);
  if (eng::Text* t = m_TextPercent.get())
    t->set_text(std::to_string(static_cast<int>(eng::Mathf::Lerp(0, static_cast<float>(m_iPercent), time))));
  // Checked each frame, so the button follows the ruby balance while the popup is open.
  bool canRename = CanRename();
  if (eng::Image* img = _imgChangeId.get()) {
    img->color = canRename ? eng::Color::white() : eng::Color{0.5f, 0.5f, 0.5f, 1};
    if (auto* b = img->GetComponent<Button_Script>()) b->SetDisable(!canRename);
  }
  if (reloadIn_ >= 0) {
    reloadIn_ -= dt;
    if (reloadIn_ < 0) {
      // Back to the idle value before the scene change, so the change is asked for once.
      reloadIn_ = -1;
      if (UIManager* ui = UIManager::Instance()) ui->changeScene("Main");
    }
  }
}

bool UserRankPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void UserRankPopup::BUTTON_UP_EVENT(const std::string& name) {
  bool renameControl =
      name == "ButtonChangeID" || name == "ButtonNickX" || name == "ButtonNickOk" || name == "ButtonMsgClose";
  // While a rename is under way its controls are ignored, but closing the popup and claiming tiers
  // still work.
  if (renameControl && _isSend) return;
  if (name == "ButtonChangeID") {
    if (eng::GameObject* g = TAP_ChangeID.get()) g->SetActive(true);
  } else if (name == "ButtonNickX") {
    if (eng::GameObject* g = TAP_ChangeID.get()) g->SetActive(false);
  } else if (name == "ButtonNickOk") {
    updateDisplayName();
  } else if (name == "ButtonMsgClose") {
    if (eng::GameObject* g = _Message.get()) g->SetActive(false);
  } else if (name == "ButtonX") {
    close();
  } else if (int tier = TierOfName(name)) {
    ClaimTier(tier);
  }
  // Reached after each branch above, including a claim that ClaimTier turned down, so whatever a
  // tap changed is saved here.
  PlayerInfo::Instance()->SaveProgress();
}

void UserRankPopup::ClaimTier(int tier) {
  PlayerInfo* pi = PlayerInfo::Instance();
  // Boxes and quest records count from 0, so tier 2 uses entry 0. A quest value of 3 means
  // claimed.
  RankRewardBox* box = m_RewardBoxs[static_cast<size_t>(tier - kFirstTier)].get();
  // The widget's button is the only guard a tap meets on screen; the record decides here as well, so a
  // tier not reached or already claimed never pays.
  if (GameManager::GetRank(pi->Pvp_Rating()) < tier || pi->LoadRankQuest(tier - kFirstTier) == 3) {
    eng::Log::Warning("UserRankPopup : tier {0} is not claimable", tier);
    // Brings the widget back in line with the record after a refused tap.
    if (box)
      box->SetButtonState(
          RankRewardBox::StateFor(GameManager::GetRank(pi->Pvp_Rating()), tier, pi->LoadRankQuest(tier - kFirstTier)));
    return;
  }
  const TierReward& r = RewardOf(tier);
  if (*r.box && !MainCanOpenBox()) {
    // The claim stays open rather than spend a box nobody can open.
    eng::Log::Warning("UserRankPopup : no main screen; the tier box \"{0}\" waits", r.box);
    return;
  }
  // Marked as claimed before anything is paid, so a second tap finds the record closed.
  pi->SaveRankQuest(tier - kFirstTier, 3);
  if (box) box->SetButtonState(RankRewardBox::COMPLETE);
  if (r.coins > 0) pi->AddCoin(r.coins);
  if (r.rubies > 0) pi->AddRuby(r.rubies, r.reason);
  // The box opens on the main screen, so this popup gets out of its way.
  if (*r.box) {
    OpenBoxOnMain(r.box);
    close();
  }
}

void UserRankPopup::ShowMessage(int text) {
  if (eng::Text* t = _TextMessage.get()) t->set_text(Localized(text));
  if (eng::GameObject* g = _Message.get()) g->SetActive(true);
}

void UserRankPopup::ErrorDirtyName() { ShowMessage(32); }
void UserRankPopup::ErrorShortName() { ShowMessage(31); }
void UserRankPopup::ErrorSameName() { ShowMessage(30); }

// Checks the name first and the rubies last; being short of rubies ends the attempt without a
// message, and nothing is charged at this stage.
void UserRankPopup::updateDisplayName() {
  if (_isSend) return;
  std::string name = inputField.get() ? inputField->text() : std::string();
  int refusal = SignPopup::CheckNickname(name, _adultDirtyNames);
  if (refusal == 31) {
    ErrorShortName();
    return;
  }
  if (refusal != SignPopup::kNameOk) {
    ErrorDirtyName();
    return;
  }
  if (!CanRename()) return;
  PlayFabManager* pm = PlayFabManager::GetOrCreate();
  _isSend = true;
  nickName = name;
  // The answer may come after the popup is gone; the handle then yields null and the result is
  // dropped.
  eng::Handle<UserRankPopup> self(this);
  // The listener needs its own id to remove itself, but Add returns that id only after the lambda
  // has been built, so the two share it through a pointer.
  auto id = std::make_shared<int>(0);
  *id = pm->del_UpdateDisplayName.Add([self, id](const DisplayNameResult* r, const BackendError* e) {
    if (PlayFabManager::Instance) PlayFabManager::Instance->del_UpdateDisplayName.Remove(*id);
    if (auto* me = self.get()) me->Result_UpdateNickName(r, e);
  });
  // Sent after the listener is in place, so that even an immediate answer is caught.
  pm->UpdateDisplayName(name);
}

void UserRankPopup::Result_UpdateNickName(const DisplayNameResult* result, const BackendError*) {
  // Any failure is reported as a name already taken. Clearing _isSend lets the player try again.
  if (!result) {
    _isSend = false;
    ErrorSameName();
    return;
  }
  // OnEnable reads the name from here, so the new one shows without another request to the server.
  if (PlayFabManager* m = PlayFabManager::Instance) m->Progress.DisplayName = nickName;
  PlayerInfo::Instance()->BuyRuby(
      kRenamePrice, "ChangeDisplayName", [] {}, [](const std::string&) {});
  // _isSend stays set after a success, so the rename controls remain blocked while the reload is
  // pending.
  refalshDelay(kReloadDelay);
}

void UserRankPopup::refalshDelay(float delay) { reloadIn_ = delay; }
