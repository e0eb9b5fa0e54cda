/*
 * Runs the lobby: its pages and bottom bar, the notification marks, box openings and the payout of
 * watched videos. Start settles the tutorial state and then sets started_, without which Update
 * does nothing. Requests reach Update as flags in GameManager, such as MoveRubyBuyShop and
 * VideoComplete, which it clears and turns into a page change or a payout. Boxes go through
 * OpenBox, which also saves the progress. Preload fetches the leaderboards and the mail as a chain
 * of calls, where one reply starts the next call.
 */
#include "lobby/ScreenMain.h"

#include <algorithm>
#include <optional>

#include "core/Button_Script.h"
#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "lobby/PageShop.h"
#include "lobby/PageStage.h"
#include "lobby/RankRewardBox.h"
#include "lobby/ScrollController.h"
#include "online/CloudReply.h"
#include "online/PlayFabManager.h"
#include "shop/BoxSystem.h"
#include "shop/OpenBox.h"
#include "shop/TodayBox.h"
#include "shop/VZ/MoreManager.h"
#include "shop/VZ/SupportTools.h"

// Set by both Start and OnEnable, and cleared in OnDestroy.
eng::Handle<ScreenMain> ScreenMain::instance_;

namespace {

// Indexed by the preload step: steps 0 to 2 load the board of the same index.
constexpr const char* kBoards[] = {"TotalRank", "PvpRank", "InfinityRank"};

// An empty handle is passed over, so callers need not check theirs.
void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}

// A notice in the lobby's message box.
void Notice(const std::string& text) {
  // The text and the box type travel through GameManager's fields, not through showPopup, so both
  // are set before the popup is opened.
  GameManager* gm = GameManager::Instance();
  gm->NotificationMessage = text;
  gm->MessegeBoxType = 4;
  UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
}

// Entry 0 is the free box's. The list is copied, changed and handed back through the setter; an
// empty list has no such entry and is left alone.
void MarkTodayBoxOpen(PlayerInfo* pi) {
  std::vector<bool> open = pi->IsTodayBoxOpen();
  if (open.empty()) return;
  open[0] = true;
  pi->set_IsTodayBoxOpen(std::move(open));
}

std::string BackendText(int id) {
  return PlayFabManager::Instance ? PlayFabManager::Instance->GetLocalization(id) : std::string();
}

}  // namespace

ScreenMain* ScreenMain::Instance() { return instance_.get(); }

void ScreenMain::Start() {
  instance_ = this;
  UIManager::Instance()->registScreen("Main", this);
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  switch (pi->GetTutorialState()) {
    // This branch returns before started_ is set, so Update neither animates nor pays anything
    // while the scene changes. isShowTitle stays true in GameManager, which keeps the title hidden
    // when the lobby comes up later.
    case 0: {
      // A new player goes straight into the tutorial stage.
      pi->ClearDaily();
      gm->isShowTitle = true;
      gm->gameMode = GameManager::GameMode::Stage;
      gm->stageLevel = 1;
      gm->NextSceneName = "Game";
      UIManager::Instance()->changeScene("Loading");
      return;
    }
    case 1:
      // The first tutorial overlay opens on page 1. Setting MainPageIndex is enough for that,
      // because the ChangePage call at the end of Start reads it.
      if (pi->LoadInfoLevels(0) == 1) {
        gm->isShowTitle = true;
        pi->AddInvenToryTurret(0, 2);
        gm->MainPageIndex = 1;
        SetActive(m_Tutorials[0], true);
        SetActive(m_Tutorials[1], false);
        SetActive(m_Tutorials[2], false);
        SetActive(m_TutorialBg, true);
      }
      break;
    case 2:
      // State 2 lasts for one Start: it moves on to 3 here, and later runs take the default
      // branch.
      pi->SetTutorialState(3);
      for (auto& t : m_Tutorials) SetActive(t, false);
      SetActive(m_TutorialBg, false);
      break;
    default:
      break;
  }
  // The title greets the first lobby of a run only, and never a player the tutorial just led here.
  SetActive(m_Title, !gm->isShowTitle);
  // Zero starts the fade in Update, and FadeTitle writes -1 when it is over. The flag has to be
  // read here before the next line sets it.
  if (!gm->isShowTitle) titleTime_ = 0;
  gm->isShowTitle = true;
  if (_bgm) SoundManager::PlayBGM(_bgm);
  SoundManager::MuteBgm(!pi->isBgmOn());
  SoundManager::MuteEffect(!pi->isSoundOn());
  // Set before the first ChangePage, once the tutorial and sound are settled. An OnEnable that
  // comes earlier than this only records the instance.
  started_ = true;
  ChangePage(gm->MainPageIndex);
  ReflashNotification();
}

void ScreenMain::OnEnable() {
  instance_ = this;
  if (!started_) return;
  ChangePage(GameManager::Instance()->MainPageIndex);
  ReflashNotification();
}

void ScreenMain::OnDestroy() {
  // Another ScreenMain may have taken over the instance by now, and clearing it then would lose
  // the live one.
  if (instance_.get() == this) instance_ = nullptr;
}

void ScreenMain::ChangePage(int index) {
  // An index out of range changes nothing, not even the remembered page.
  if (index < 0 || index >= kPages) return;
  PrevPageIdx = PageIndex;
  PageIndex = index;
  GameManager::Instance()->MainPageIndex = index;
  for (int i = 0; i < kPages; ++i) SetActive(mPages[i], i == index);
  for (int i = 0; i < kPages; ++i)
    if (auto* img = mBottomBtns[i].get() ? mBottomBtns[i]->GetComponent<eng::Image>() : nullptr)
      img->set_sprite(i == index ? sprSelect : sprNoSelect);
  // Restarts the bar's movement. The call at time 0 leaves positions and sizes as they are, since
  // the blend factor is 0, but it recolours the labels at once.
  barTime_ = 0;
  AnimateBar();
  ReflashNotification();
}

// Each call moves the parts by a fraction of the distance still left, not of the whole way from a
// stored start. The fraction grows with barTime_ up to 1, where the parts land exactly on their
// targets. Icons run 1.5 times as fast: at 0.4 seconds the bar uses 0.4 and the icons 0.6, and the
// icons are home after about 0.67 seconds.
void ScreenMain::AnimateBar() {
  float t = std::clamp(barTime_, 0.0f, 1.0f);
  float ti = std::clamp(barTime_ * 1.5f, 0.0f, 1.0f);
  for (int i = 0; i < kPages; ++i) {
    bool on = i == PageIndex;
    if (auto* rt = eng::RectTransform::Of(mBottomBtns[i].get())) {
      eng::Vector2 p = rt->anchoredPosition();
      // The row of kBarX is the selected page and the column the button, so a selection can shift
      // the other buttons too.
      eng::Vector2 to{kBarX[PageIndex][i], 20};
      rt->set_anchoredPosition({p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t});
      float s = on ? upSizeBtn : 1.0f;
      eng::Vector3 sc = mBottomBtns[i]->transform().localScale;
      sc.x += (s - sc.x) * t;
      sc.y += (s - sc.y) * t;
      mBottomBtns[i]->transform().localScale = sc;
    }
    if (auto* rt = eng::RectTransform::Of(mBottomBtnIcons[i].get())) {
      eng::Vector2 p = rt->anchoredPosition();
      eng::Vector2 to = on ? choiseIconPos : eng::Vector2{0, 0};
      rt->set_anchoredPosition({p.x + (to.x - p.x) * ti, p.y + (to.y - p.y) * ti});
    }
    if (auto* text = mBottomBtnTexts[i].get()) {
      if (auto* rt = eng::RectTransform::Of(text->gameObject())) {
        eng::Vector2 p = rt->anchoredPosition();
        eng::Vector2 to = on ? eng::Vector2{0, 0} : firstTextPosition;
        rt->set_anchoredPosition({p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t});
      }
      text->color = on ? eng::Color::white() : mTextcolor;
    }
  }
}

void ScreenMain::Update() {
  if (!started_) return;
  // Done once, on the first update after Start: the scroll position is set, the box panel hidden
  // and the preload begun.
  if (firstFrame_) {
    firstFrame_ = false;
    if (auto* s = m_ScrollController.get()) s->setScroll(1000, 5);
    SetActive(m_OpenBox, false);
    Preload();
  }
  GameManager* gm = GameManager::Instance();
  SetActive(_notificationMail, gm->IsNewMail);
  if (gm->MoveCoinBuyShop || gm->MoveRubyBuyShop) {
    // If both flags are set, the coin section wins and both requests are dropped. The number also
    // picks the section for ShowSection, which gets true below -1000, so the two values must stay
    // on their own sides of -1000: -450 for coins, -1100 for rubies.
    float y = gm->MoveCoinBuyShop ? -450.0f : -1100.0f;
    gm->MoveCoinBuyShop = gm->MoveRubyBuyShop = false;
    ChangePage(0);
    // The shop page scrolls itself to the section; the plain move is for a page that cannot.
    auto* c = PageShop::ShowSection(y < -1000) ? nullptr : m_Rt_ShopContent.get();
    if (c) {
      eng::Vector3 p = c->transform().position();
      p.y = y;
      c->transform().set_position(p);
    }
  }
  // The time is tested before it is raised, so the last step reaches 1 or more and AnimateBar,
  // which clamps it, finishes the movement exactly.
  if (barTime_ < 1) {
    barTime_ += eng::Time::deltaTime();
    AnimateBar();
  }
  if (titleTime_ >= 0) FadeTitle();
  if (gm->VideoComplete) VideoPayout();
}

void ScreenMain::FadeTitle() {
  titleTime_ += eng::Time::deltaTime();
  eng::GameObject* title = m_Title.get();
  // A missing title ends the fade as well, so Update stops calling this.
  if (!title || titleTime_ >= kTitleSeconds) {
    SetActive(m_Title, false);
    titleTime_ = -1;
    return;
  }
  // The title stays opaque until its last half second: with 0.25 seconds left the alpha is 0.25 /
  // 0.5 = 0.5. Inactive child images are included.
  float alpha = std::clamp((kTitleSeconds - titleTime_) / 0.5f, 0.0f, 1.0f);
  for (auto* img : title->GetComponentsInChildren<eng::Image>(true)) img->color.a = alpha;
}

void ScreenMain::VideoPayout() {
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  // Consumed before paying, so a payout that opens a view or changes scene is never paid twice.
  gm->VideoComplete = false;
  switch (gm->VideoRewardIndex) {
    case 0:
      pi->AddRuby(30, "VideoComplete");
      break;
    case 1:
      OpenBox("Freepack");
      MarkTodayBoxOpen(pi);
      RefreshTodayBox(0);
      // OpenBox has already saved, but that was before the free box was marked as open, so the
      // mark needs a save of its own.
      pi->SaveProgress();
      break;
    case 2:
      // The slot's timer ends now; the box is then opened on the PvP page.
      pi->SaveBattleBoxTime(gm->VideoBattleBoxIndex, -1);
      break;
    case 3:
      // The reset comes before the loop so that the boxes are set up again from the new items.
      pi->Reset_TodayItems();
      pi->set_TodayVideoCheck(true);
      for (int i = 0; i < kTodayBoxes; ++i) RefreshTodayBox(i);
      break;
    case 4:
      OpenQuastBox(true);
      break;
    case 5:
      OpenBox("heropack");
      break;
    case 6:
      OpenBox("championpack");
      break;
    default:
      eng::Log::Warning("A video of reward kind {0} pays nothing", gm->VideoRewardIndex);
      break;
  }
}

void ScreenMain::RefreshTodayBox(int slot) {
  if (slot < 0 || slot >= kTodayBoxes) return;
  if (auto* go = m_TodayBoxs[slot].get())
    if (auto* box = go->GetComponent<TodayBox>()) box->Setting();
}

// With pass set, the box costs no stars, as after a video. Otherwise the price is taken first and
// the rest kept: 12 stars at a price of 10 leave 2. With too few stars it returns false and
// nothing has changed. Both ways of opening raise the open count.
bool ScreenMain::OpenQuastBox(bool pass) {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (!pass) {
    int price = GameManager::Instance()->StageRewardBoxTable();
    if (pi->StageStar() < price) return false;
    pi->set_StageStar(pi->StageStar() - price);
  }
  pi->set_StageRewardOpenCnt(pi->StageRewardOpenCnt() + 1);
  OpenBox("StarRankpack");
  return true;
}

void ScreenMain::OpenTurretQuestDiaBox() {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->Quest_TurretUp() < 50) return;
  // Upgrades beyond the 50 are carried over: 63 leave 13. The cost is taken before OpenBox, so the
  // save at its end comes after the deduction.
  pi->set_Quest_TurretUp(pi->Quest_TurretUp() - 50);
  OpenBox("Diamondpack");
}

void ScreenMain::OpenVideoFinishTodayBox() {
  OpenBox("Freepack");
  MarkTodayBoxOpen(PlayerInfo::Instance());
  RefreshTodayBox(0);
}

void ScreenMain::Preload() {
  preloadStep_ = 0;
  PreloadStep();
}

void ScreenMain::PreloadStep() {
  // Step 4 means finished. Without a cloud function link the chain ends here at once.
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call || preloadStep_ >= 4) {
    preloadStep_ = 4;
    return;
  }
  // The reply may come after the lobby is gone. The callback therefore holds a handle and gives up
  // when it no longer resolves, instead of keeping a bare pointer.
  eng::Handle<ScreenMain> self(this);
  int step = preloadStep_;
  auto next = [self, step](const nlohmann::json* result, const std::string* error) {
    auto* me = self.get();
    if (!me) return;
    if (result && result->is_object()) {
      PlayFabManager* pm = PlayFabManager::Instance;
      if (step < 3 && pm) {
        const char* board = kBoards[step];
        auto& r = *result;
        // The ranks may come as a string or as plain JSON; SetRanks gets text in both cases.
        if (auto it = r.find("rankerList"); it != r.end())
          pm->Progress.SetRanks(board, it->is_string() ? it->get<std::string>() : it->dump());
        // A reported error for the player's own rank is stored as a score of 0, and any "myRank"
        // in the same reply is then ignored.
        auto err = r.find("myRankError");
        if (err != r.end() && err->is_boolean() && err->get<bool>()) {
          pm->Progress.SetMyRank(board, "{\"StatValue\":0}");
        } else if (auto it = r.find("myRank"); it != r.end()) {
          pm->Progress.SetMyRank(board, it->is_string() ? it->get<std::string>() : it->dump());
        }
      } else if (step == 3 && pm) {
        pm->Progress.SetMail(*result);
      }
    } else if (error) {
      // A call cut off by quitting is no failure, and the rest of the chain is not asked for.
      if (eng::Engine::Get().quitRequested()) {
        eng::Log::Info("Lobby preload stopped at step {0}: the game is closing", step);
        me->preloadStep_ = 4;
        return;
      }
      eng::Log::Warning("Lobby preload step {0} failed: {1}", step, *error);
    }
    // A failed step gets here too, so one board that does not load does not keep the later boards
    // or the mail from being asked for.
    me->preloadStep_ = step + 1;
    me->PreloadStep();
  };
  if (step < 3)
    call(PlayFabManager::FUNC_LOAD_LEADERBOARD, {kBoards[step], "30"}, false, next);
  else
    call(PlayFabManager::FUNC_GET_MAILLIST, {}, false, next);
}

// Tells whether at least one tier reward is open to be claimed at the given tier.
bool ScreenMain::RankRewardDue(int tier) {
  PlayerInfo* pi = PlayerInfo::Instance();
  // Entry i holds tier i + 2's reward; the same rule opens its button in the rank popup.
  for (int i = 0; i < kRankQuests; ++i)
    if (RankRewardBox::StateFor(tier, i + 2, pi->LoadRankQuest(i)) == RankRewardBox::OPEN) return true;
  return false;
}

void ScreenMain::ReflashNotification() {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  // Rank rewards: the marks show while a tier the player has reached still waits to be claimed.
  bool rankDue = RankRewardDue(GameManager::GetRank(pi->Pvp_Rating()));
  for (auto& m : _notificationRankQuest) SetActive(m, rankDue);

  SetActive(_notificationMail, gm->IsNewMail);
  const int shown = PageIndex;
  // Has to run before the quest states are read below; otherwise a quest that has just reached its
  // goal would not be marked until the next refresh.
  ReflashDayQuest();

  // Shop: these two marks are only ever shown here; the shop page takes them down.
  bool limitOpen = !pi->IsBuyLimitPack();
  const auto& todayOpen = pi->IsTodayBoxOpen();
  bool dayOpen = !todayOpen.empty() && !todayOpen[0];
  if (limitOpen) SetActive(_notificationLimit, true);
  if (dayOpen) SetActive(_notificationDay, true);
  bool shopMark = limitOpen || dayOpen;

  // The same 50 that OpenTurretQuestDiaBox asks for, so the mark and the box agree.
  bool turretUp = pi->Quest_TurretUp() >= 50;
  SetActive(_notificationTurretUpQuest, turretUp);

  bool stageMark = pi->StageStar() >= gm->StageRewardBoxTable();
  if (stageMark) SetActive(_notificationStageQuest, true);
  bool dayQuestDone = false;
  // State 1 is a quest that is reached but not yet claimed, QuestPopUp's COMPLETE.
  for (int i = 0; i < kDayQuests; ++i) dayQuestDone = dayQuestDone || pi->LoadStateQuest(i) == 1;
  SetActive(_notificationDayQuest, dayQuestDone);
  stageMark = stageMark || dayQuestDone;

  // PvP: a box whose timer has run out waits in a slot.
  bool pvpMark = false;
  // Without the PlayFabManager the time is 0, and then just negative end times count as run out,
  // such as the -1 that VideoPayout stores.
  int now = PlayFabManager::Instance ? PlayFabManager::Instance->UnixTimeStamp() : 0;
  for (int i = 0; i < kBattleBoxSlots; ++i)
    if (pi->LoadBattleBoxSlots(i) >= 0 && pi->LoadBattleBoxTime(i) < now) pvpMark = true;

  // The ranking button's mark is left as it is; the shown page's button never carries one.
  SetActive(_notificationPages[2], stageMark);
  SetActive(_notificationPages[0], shopMark);
  SetActive(_notificationPages[1], turretUp);
  SetActive(_notificationPages[3], pvpMark);
  // Must come after the page marks are set, since one of those lines may just have turned this
  // mark on.
  if (shown >= 0 && shown < kPages) SetActive(_notificationPages[shown], false);
}

// Moves day quests whose count has reached the goal to state 1. It does not pay anything.
void ScreenMain::ReflashDayQuest() {
  static constexpr int kGoals[kDayQuests] = {Def::CLEAR_DAY_QUEST0, Def::CLEAR_DAY_QUEST1, Def::CLEAR_DAY_QUEST2,
                                             Def::CLEAR_DAY_QUEST3, Def::CLEAR_DAY_QUEST4, Def::CLEAR_DAY_QUEST5,
                                             Def::CLEAR_DAY_QUEST6, Def::CLEAR_DAY_QUEST7};
  PlayerInfo* pi = PlayerInfo::Instance();
  for (int i = 0; i < kDayQuests; ++i) {
    int state = pi->LoadStateQuest(i);
    // A count of 5 against a goal of 5 gives 1.0 and passes. The test on the state keeps a claimed
    // quest, state 2, from becoming claimable again.
    if (static_cast<double>(pi->LoadClearQuest(i)) / kGoals[i] >= 1.0 && (state == 0 || state == 1))
      pi->Save_StateQuest(i, 1);
  }
}

void ScreenMain::StartVs() {
  auto& call = CoreOnlineLink::Get().callCloudFunction;
  if (!call) {
    Notice(XmlLocalization::GetValues(380));
    return;
  }
  // The callback captures nothing of this screen, so it still works if the lobby has gone before
  // the reply comes. An error or a reply that is not an object gives the same notice as a missing
  // link.
  call("GetMultiPlayCheck", {}, false, [](const nlohmann::json* result, const std::string*) {
    if (!result || !result->is_object()) {
      Notice(XmlLocalization::GetValues(380));
      return;
    }
    // Only a boolean true opens the search; a missing or differently typed "isOpen" counts as
    // closed.
    auto open = result->find("isOpen");
    if (open != result->end() && open->is_boolean() && open->get<bool>())
      UIManager::Instance()->showPopup("PvpSearchPopup", 0, false);
    else
      Notice(BackendText(78));
  });
}

bool ScreenMain::backkey() {
  UIManager::Instance()->showPopup("QuitPopup", 0, false);
  return true;
}

bool ScreenMain::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void ScreenMain::BUTTON_UP_EVENT(const std::string& name) {
  // Nothing answers before the first-run tutorial has reached the lobby's own steps.
  if (PlayerInfo::Instance()->GetTutorialState() < 2) return;
  if (_clipClick) SoundManager::PlayEffect(_clipClick);
  static const std::pair<const char*, int> kPageButtons[] = {
      {"ButtonShop", 0}, {"ButtonTurret", 1}, {"ButtonStage", 2}, {"ButtonBattle", 3}, {"ButtonRank", 4}};
  for (auto& [button, page] : kPageButtons)
    if (name == button) ChangePage(page);
  UIManager* ui = UIManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (name == "ButtonQuest") {
    ui->showPopup("QuestPopUp", 0, false);
  } else if (name == "ButtonOption") {
    ui->showPopup("SlidePopup", 0, false);
  } else if (name == "ButtonGame") {
    ui->showPopup("SocalPopup", 0, false);
  } else if (name == "UserInfo") {
    ui->showPopup("UserRankPopup", 0, false);
  } else if (name == "ButtonMail") {
    ui->showPopup("MailPopup", 0, false);
    // Cleared here so that the refresh at the end of this method already hides the mail mark.
    gm->IsNewMail = false;
  } else if (name == "ButtonInfinity") {
    gm->gameMode = GameManager::GameMode::Infinity;
    gm->NextSceneName = "Infinity";
    ui->changeScene("Infinity");
  } else if (name == "ButtonVs") {
    StartVs();
  } else if (name == "ButtonShare") {
    const std::string& package = VZ::MoreManager::settings().package;
    VZ::SupportTools::share("td", package.empty() ? VZ::ConstantData::PACKAGE_NAME() : package);
  } else if (name == "ButtonMore") {
    if (auto* more = VZ::MoreManager::Instance(); more && more->isMoreViewOk()) ui->changeScene("MoreScene");
  } else if (name == "ButtonRubyCoin") {
    // Just a request: the next Update changes to the shop page and goes to the ruby section.
    gm->MoveRubyBuyShop = true;
  } else if (name == "ButtonRewardBox") {
    if (OpenQuastBox(false))
      if (auto* page = mPages[2].get() ? mPages[2]->GetComponent<PageStage>() : nullptr) page->Reflash();
  } else if (name == "ButtonVideo") {
    // Reward kind 0 is the 30 rubies. It is set before the request goes out, and the payment waits
    // until Update finds VideoComplete set.
    gm->VideoRewardIndex = 0;
    LobbyLinks::Receive(52);
  }
  // Runs after any button that gets past the tutorial check, so marks follow what the press
  // changed, such as stars spent on a box.
  ReflashNotification();
}

// Opens a box by name and shows its contents. Inside this class the plain name OpenBox means this
// method, so the panel's component class has to be written ::OpenBox.
void ScreenMain::OpenBox(const std::string& boxName) {
  BoxSystem* boxes = BoxSystem::Instance();
  // A missing BoxSystem is treated like a box that yields no contents: a warning is logged and
  // nothing is added to openedBoxes_.
  auto lines = boxes ? boxes->OpenBox(boxName) : std::nullopt;
  PlayerInfo* pi = PlayerInfo::Instance();
  if (lines) openedBoxes_.push_back(boxName);
  if (!lines) {
    eng::Log::Warning("Content Null");
  } else if (auto* panel = m_OpenBox.get() ? m_OpenBox->GetComponent<::OpenBox>() : nullptr) {
    // The panel gets its contents before it is turned on, so it does not come up with those of an
    // earlier box.
    panel->SetPackOpen(*lines, boxName);
    m_OpenBox->SetActive(true);
    panel->Play();
  } else {
    // Without the panel the box is still granted; only the showing is lost.
    eng::Log::Error("ScreenMain : no box panel; the box {0} is granted without being shown", boxName);
    ::OpenBox::Grant(*lines, boxName, nullptr);
  }
  // Runs on all three paths, so what callers changed beforehand, such as a price taken, is saved
  // even when the box had no contents.
  if (pi) pi->SaveProgress();
}
