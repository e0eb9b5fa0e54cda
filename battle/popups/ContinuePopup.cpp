/*
 * Runs the continue offer's countdown and turns the player's choice into a resumed battle or a
 * result popup. OnEnable fills the texts and starts OpenAnimation. Update then either counts down
 * or, while m_isShowVideo is set, polls GameManager's VideoComplete and VideoFailed flags. Button
 * names arrive through OnMessage and BUTTON_UP_EVENT. A continue calls into Game and closes at
 * once, while a refusal, a timeout or a failed video goes through StartClose to CloseAnimation,
 * which opens the result. Both continue counters rise together, so one kind of continue also
 * raises the price of the other.
 */
#include "battle/popups/ContinuePopup.h"

#include <algorithm>

#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/platform/Adverts.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kBgAlpha = 0.43529412f;
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.get()) x->set_text(s);
}
}  // namespace

// The price is 0 before the first continue, 200 after one, and stays at 900 from a count of 8 on,
// because the clamp keeps the index inside the table.
int ContinuePopup::GetWatchVideoValue() const {
  static const int kPrice[9] = {0, 200, 300, 400, 500, 600, 700, 800, 900};
  return kPrice[std::clamp(_watchVideoCount, 0, 8)];
}

// One step dearer than GetWatchVideoValue for the same count: 300 instead of 200 after one
// continue, and 1000 at the cap.
int ContinuePopup::GetUseRubValue() const {
  static const int kPrice[9] = {200, 300, 400, 500, 600, 700, 800, 900, 1000};
  return kPrice[std::clamp(_useRubyCount, 0, 8)];
}

// The video offer is visible only while its price is 0, so it disappears once the first continue
// has raised the count.
void ContinuePopup::Reflash() {
  SetText(_textContinueVideo, std::to_string(GetWatchVideoValue()));
  SetText(_textContinueRuby, std::to_string(GetUseRubValue()));
  if (eng::GameObject* v = _videoContinue.get()) v->SetActive(GetWatchVideoValue() == 0);
}

void ContinuePopup::OnEnable() {
  Game* g = Game::Instance();
  GameManager* gm = GameManager::Instance();
  // If the popup is enabled again while a video's outcome is awaited, the title and the tutorial
  // check are skipped, but the balances, animation and countdown below still start over.
  if (!m_isShowVideo) {
    if (gm->gameMode == GameManager::GameMode::Infinity) {
      if (eng::GameObject* i = _imgInfinityIcon.get()) i->SetActive(true);
      if (eng::Image* t = _imgTitle.get()) t->set_sprite(_sprTitleInfinity);
      SetText(_textStageIndex, "");
    } else {
      if (g && g->isTutorial) {
        // A tutorial battle never offers a continue: the stage starts again.
        close();
        g->GotoRetry();
        return;
      }
      if (eng::Image* t = _imgTitle.get()) t->set_sprite(_sprTitleStage);
      SetText(_textStageIndex, std::to_string(gm->stageLevel));
      if (eng::GameObject* i = _imgInfinityIcon.get()) i->SetActive(false);
    }
  }
  PlayerInfo* pi = PlayerInfo::Instance();
  SetText(_textDiamond, std::to_string(pi->Ruby()));
  SetText(_textCoin, std::to_string(pi->Coin()));
  anim_ = StartCoroutine(OpenAnimation());
  // The countdown starts afresh, and the stop left by an earlier timeout is lifted. The two
  // continue counters are not reset here, so prices carry over when the same popup object opens
  // again.
  time = 0;
  _isClose = false;
  Reflash();
}

// Each frame covers the fraction f of the distance left, and f itself climbs to 1 over about a
// second. With frames of 0.1 s the scale goes to 0.1, then to 0.1 + 0.9 * 0.2 = 0.28. The handles
// are read again after each wait, since their objects may have gone in the meantime.
eng::Routine ContinuePopup::OpenAnimation() {
  _isOpen = true;
  eng::GameObject* p = _popUp.get();
  eng::Image* bg = _imgPopupBg.get();
  if (p) p->transform().localScale = {0, 0, 1};
  if (bg) bg->color = {0, 0, 0, 0};
  float t = 0;
  for (;;) {
    t += eng::Time::deltaTime();
    float f = std::min(t, 1.0f);
    if (p = _popUp.get(); p) {
      float s = p->transform().localScale->x;
      s += (1 - s) * f;
      p->transform().localScale = {s, s, 1};
    }
    if (bg = _imgPopupBg.get(); bg) bg->color.a += (kBgAlpha - bg->color.a) * f;
    if (t > 1) {
      if (p) p->transform().localScale = {1, 1, 1};
      if (bg) bg->color = {0, 0, 0, kBgAlpha};
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

eng::Routine ContinuePopup::CloseAnimation(bool endBattle) {
  // Cleared before the first wait, so backkey and the two continue methods ignore input while the
  // popup shrinks.
  _isOpen = false;
  eng::GameObject* p = _popUp.get();
  eng::Image* bg = _imgPopupBg.get();
  if (p) p->transform().localScale = {1, 1, 1};
  if (bg) bg->color = {0, 0, 0, kBgAlpha};
  float t = 0;
  for (;;) {
    // Five times the pace of the opening, so the popup is gone after about 0.2 seconds.
    t += eng::Time::deltaTime() * 5;
    float f = std::min(t, 1.0f);
    if (p = _popUp.get(); p) {
      float s = p->transform().localScale->x * (1 - f);
      p->transform().localScale = {s, s, 1};
    }
    if (bg = _imgPopupBg.get(); bg) bg->color.a -= bg->color.a * f;
    if (t > 1) break;
    co_await eng::NextFrame{};
  }
  if (bg) bg->color = {0, 0, 0, 0};
  if (p) p->transform().localScale = {0, 0, 1};
  // No wait follows close(), so the result popup is requested in the same step.
  close();
  if (endBattle) {
    bool infinity = GameManager::Instance()->gameMode == GameManager::GameMode::Infinity;
    UIManager::Instance()->showPopup(infinity ? "ResultInfinityPopup" : "ResultStagePopup", 0, false);
  }
}

void ContinuePopup::StartClose(bool endBattle) {
  // The running animation has to stop first, or two routines would write the same scale and alpha
  // in each frame.
  if (anim_) StopCoroutine(anim_);
  anim_ = StartCoroutine(CloseAnimation(endBattle));
}

void ContinuePopup::ClosePopup() { StartClose(true); }

bool ContinuePopup::backkey() {
  // An ignored press still returns true, which keeps the key from going on to the HUD.
  if (_isOpen && !m_isShowVideo) StartClose(true);
  return true;
}

void ContinuePopup::Update() {
  bool ready = eng::Adverts::Get().isRewardReady();
  if (Button_Script* b = m_Btn_Video.get()) b->SetDisable(!ready);
  // Without this return, a timeout would call StartClose again in each frame and restart the
  // closing animation.
  if (_isClose) return;
  for (auto& h : m_BtnVideoColors)
    if (eng::Image* i = h.get()) i->color = ready ? eng::Color::white() : m_ColorBtDisable;
  GameManager* gm = GameManager::Instance();
  // The outcome of the video arrives as flags. Each is cleared when it is used, so that the next
  // video does not read an old one, and the return below holds the countdown while the outcome is
  // open.
  if (m_isShowVideo) {
    if (gm->VideoComplete) {
      gm->VideoComplete = false;
      m_isShowVideo = false;
      if (Game* g = Game::Instance()) g->ButtonContinueStage();
      close();
    } else if (gm->VideoFailed) {
      gm->VideoFailed = false;
      m_isShowVideo = false;
      StartClose(true);
    }
    return;
  }
  time += eng::Time::deltaTime();
  if (time > END_TIME) {
    _isClose = true;
    StartClose(true);
    return;
  }
  // The edges empty with the time left: after 3.5 of the 7 seconds fillAmount is 0.5.
  for (auto& h : _imgEdges)
    if (eng::Image* i = h.get()) i->fillAmount = 1 - time / END_TIME;
}

bool ContinuePopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void ContinuePopup::BUTTON_UP_EVENT(const std::string& name) {
  if (m_isShowVideo) return;
  Game* g = Game::Instance();
  if (!g) return;
  // Only ButtonAddContinue plays a video. ButtonVideoContinue and ButtonRubyContinue take the ruby
  // branch of the same method, and ButtonContinueSP500 goes to the dearer continue.
  if (name == "ButtonAddContinue") {
    g->EndMove();
    ButtonVideoContinue(true);
  } else if (name == "ButtonVideoContinue") {
    if (!eng::Adverts::Get().isRewardReady()) return;
    g->EndMove();
    ButtonVideoContinue(false);
  } else if (name == "ButtonRubyContinue") {
    g->EndMove();
    ButtonVideoContinue(false);
  } else if (name == "ButtonContinueSP500") {
    g->EndMove();
    ButtonRubyContinue();
  } else if (name == "ButtonClose") {
    StartClose(true);
  }
}

void ContinuePopup::ButtonVideoContinue(bool isVideo) {
  if (!_isOpen) return;
  if (isVideo) {
    // The continue is counted when the video starts. The popup stays open with m_isShowVideo set,
    // and Update finishes the job once the outcome is known.
    BattleAds::ShowRewardedVideo();
    ++_watchVideoCount;
    ++_useRubyCount;
    Reflash();
    m_isShowVideo = true;
    return;
  }
  int price = GetWatchVideoValue();
  PlayerInfo* pi = PlayerInfo::Instance();
  // With too few rubies nothing changes: the popup stays open and the countdown goes on. The price
  // is read before the counters rise, so this continue is charged at the price on show.
  if (pi->Ruby() < price) return;
  pi->BuyRuby(
      price, "VideoContinue", [] {}, [](const std::string&) {});
  ++_watchVideoCount;
  ++_useRubyCount;
  Reflash();
  if (GameManager::Instance()->gameMode != GameManager::GameMode::Pvp)
    if (Game* g = Game::Instance()) g->ButtonContinueStage();
  close();
}

void ContinuePopup::ButtonRubyContinue() {
  if (!_isOpen) return;
  int price = GetUseRubValue();
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->Ruby() < price) return;
  pi->BuyRuby(
      price, "VideoContinue", [] {}, [](const std::string&) {});
  ++_watchVideoCount;
  ++_useRubyCount;
  if (Game* g = Game::Instance()) g->ButtonContinueAddSp500Stage();
  close();
}
