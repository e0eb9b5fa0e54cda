/*
 * Runs adverts as timed panels: a request sets flags, one hook ends the panel and runs queued
 * callbacks before each update, and a second draws from the same flags. Listener callbacks go
 * through After into pending_, where Tick picks them up once due. With a listener attached, an
 * interstitial or video must be loaded before Show accepts it. Load, close and reward callbacks
 * carry the generation_ they were raised in, so one that outlives a Reset does nothing.
 */
#include "engine/platform/Adverts.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace eng {

Adverts& Adverts::Get() {
  static Adverts a;
  return a;
}

bool Adverts::ParseMode(const std::string& text, Mode& out) {
  if (text == "on")
    out = Mode::On;
  else if (text == "off")
    out = Mode::Off;
  else if (text == "fail")
    out = Mode::Fail;
  else
    return false;
  return true;
}

void Adverts::SetMode(Mode m) { mode_ = m; }

void Adverts::Reset() {
  if (hook_) Engine::Get().RemoveHook(hook_);
  if (drawHook_) Engine::Get().RemoveHook(drawHook_);
  hook_ = drawHook_ = 0;
  mode_ = Mode::On;
  attached_ = false;
  listener_ = {};
  for (int i = 0; i < 3; ++i) loaded_[i] = loading_[i] = false;
  showing_ = video_ = interClose_ = banner_ = false;
  closed_ = nullptr;
  pending_.clear();
  // Clearing pending_ is not enough when Reset is called from a callback: Tick has already moved
  // the due ones out, and the new number stops the load, close and reward callbacks among them.
  ++generation_;
  shownInterstitials = shownVideos = loadsStarted = 0;
  panelSeconds = 1.0f;
  loadDelay = 0.0f;
  failLoads.clear();
  eventOrder = EventOrder::EarnedThenClosed;
  earnedLag = 0.2f;
}

void Adverts::Install() {
  // Zero in hook_ means not installed, so repeated calls from After and Show add the hooks once
  // until Reset removes them.
  if (hook_) return;
  hook_ = Engine::Get().AddHook(Engine::Phase::BeforeUpdate, [this] { Tick(); });
  drawHook_ = Engine::Get().AddHook(Engine::Phase::Render, [this] {
    Renderer* r = Engine::Get().renderer();
    if (!r) return;
    const float W = static_cast<float>(r->width()), H = static_cast<float>(r->height());
    if (banner_) {
      // The medium rectangle (300 x 250) at the top, clear of the popups that call it.
      r->FillRect((W - 300) / 2, 20, 300, 250, Color{0.85f, 0.85f, 0.9f, 1});
      r->FillRect((W - 300) / 2 + 10, 30, 280, 230, Color{0.35f, 0.45f, 0.6f, 1});
    }
    if (!showing_) return;
    r->FillRect(0, 0, W, H, Color{0.05f, 0.05f, 0.08f, 0.92f});
    float w = W * 0.6f, h = 160;
    r->FillRect((W - w) / 2, (H - h) / 2, w, h, video_ ? Color{0.9f, 0.6f, 0.1f, 1} : Color{0.2f, 0.5f, 0.9f, 1});
    if (video_ && panelSeconds > 0) {
      // The video's progress bar.
      float done = static_cast<float>((Time::unscaledTime() - shownAt_) / panelSeconds);
      // Clamped to the bar's range: with panelSeconds 2 and 0.5 seconds gone, done is 0.25 and a
      // quarter of the width is filled.
      done = done < 0 ? 0 : done > 1 ? 1 : done;
      r->FillRect((W - w) / 2, (H + h) / 2 + 20, w * done, 16, Color{1, 1, 1, 0.9f});
    }
  });
}

void Adverts::After(double seconds, std::function<void()> fn) {
  Install();
  pending_.push_back({Time::unscaledTime() + seconds, std::move(fn)});
}

void Adverts::Attach(Listener listener) {
  attached_ = true;
  listener_ = std::move(listener);
  for (int i = 0; i < 3; ++i) loaded_[i] = loading_[i] = false;
  After(0, [this] {
    if (listener_.initialized) listener_.initialized();
  });
}

void Adverts::Load(Kind kind) {
  const int s = Slot(kind);
  if (loading_[s]) return;
  loading_[s] = true;
  ++loadsStarted;
  // Whether the load fails is fixed here, at the request, so a later SetMode does not change it. A
  // scripted entry is used up even when the mode already makes the load fail.
  bool fails = mode_ == Mode::Off;
  if (!failLoads.empty()) {
    fails = fails || failLoads.front();
    failLoads.pop_front();
  }
  const int gen = generation_;
  After(loadDelay, [this, kind, s, fails, gen] {
    if (gen != generation_) return;
    loading_[s] = false;
    loaded_[s] = !fails;
    if (fails) {
      if (listener_.loadFailed) listener_.loadFailed(kind, mode_ == Mode::Off ? "no fill" : "network error");
    } else if (listener_.loaded) {
      listener_.loaded(kind);
    }
  });
}

bool Adverts::isLoaded(Kind kind) const {
  // Without a listener loaded_ is not consulted; Fail counts as loaded here and takes effect only
  // when Finish withholds the reward.
  if (!attached_) return mode_ != Mode::Off;
  return loaded_[Slot(kind)];
}

bool Adverts::isInterReady() const { return !showing_ && isLoaded(Kind::Interstitial); }
bool Adverts::isRewardReady() const { return !showing_ && isLoaded(Kind::Rewarded); }

bool Adverts::Show(Kind kind) {
  if (kind == Kind::Middle) {
    ShowBanner(true);
    return true;
  }
  if (showing_ || !isLoaded(kind)) {
    Log::Warning(kind == Kind::Rewarded ? "adverts: no rewarded video is loaded"
                                        : "adverts: no interstitial is loaded");
    return false;
  }
  if (attached_) loaded_[Slot(kind)] = false;
  Install();
  showing_ = true;
  video_ = kind == Kind::Rewarded;
  if (!video_) interClose_ = false;
  shownAt_ = Time::unscaledTime();
  ++(video_ ? shownVideos : shownInterstitials);
  return true;
}

void Adverts::ShowInterstitial() { Show(Kind::Interstitial); }

void Adverts::ShowRewarded(std::function<void(bool)> closed) {
  if (!Show(Kind::Rewarded)) {
    if (closed) closed(false);
    return;
  }
  // Stored only after Show has accepted, so a refused request leaves the callback of the video on
  // screen in place.
  closed_ = std::move(closed);
}

void Adverts::ClosePanel() {
  if (showing_) Finish(false);
}

void Adverts::Finish(bool earned) {
  showing_ = false;
  if (!video_) {
    interClose_ = true;
    if (attached_)
      After(0, [this, gen = generation_] {
        if (gen == generation_ && listener_.closed) listener_.closed(Kind::Interstitial);
      });
    return;
  }
  earned = earned && mode_ != Mode::Fail;
  // Moved out and cleared before the call: showing_ is already false, so the callback may start
  // another video, whose own closed_ must not be wiped afterwards.
  auto cb = std::move(closed_);
  closed_ = nullptr;
  if (cb) cb(earned);
  if (!attached_) return;
  const int gen = generation_;
  auto close = [this, gen] {
    if (gen == generation_ && listener_.closed) listener_.closed(Kind::Rewarded);
  };
  auto earn = [this, gen] {
    if (gen == generation_ && listener_.earned) listener_.earned();
  };
  if (!earned) {
    After(0, close);
  } else if (eventOrder == EventOrder::EarnedThenClosed) {
    After(0, earn);
    After(0, close);
  } else {
    After(0, close);
    After(earnedLag, earn);
  }
}

void Adverts::Tick() {
  // Checked before the queue is split, so zero-delay callbacks queued by Finish can run in this
  // same tick.
  if (showing_ && Time::unscaledTime() - shownAt_ >= panelSeconds) Finish(true);
  if (pending_.empty()) return;
  // Events due now, in the order they were raised; one raised while these run waits for the next frame.
  const double now = Time::unscaledTime();
  std::vector<Pending> due, later;
  // Both lists keep the raised order, and a callback that calls After appends to the new pending_,
  // not to the list being run.
  for (auto& p : pending_) (p.at <= now ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  for (auto& p : due) p.fn();
}

}  // namespace eng
