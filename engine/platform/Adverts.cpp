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
  showing_ = video_ = interClose_ = banner_ = false;
  closed_ = nullptr;
  shownInterstitials = shownVideos = 0;
  panelSeconds = 1.0f;
}

void Adverts::Install() {
  if (hook_) return;
  hook_ = Engine::Get().AddHook(Engine::Phase::BeforeUpdate, [this] { Tick(); });
  drawHook_ = Engine::Get().AddHook(Engine::Phase::Render, [this] {
    Renderer* r = Engine::Get().renderer();
    if (!showing_ || !r) return;
    r->FillRect(0, 0, static_cast<float>(r->width()), static_cast<float>(r->height()),
                Color{0.05f, 0.05f, 0.08f, 0.92f});
    float w = r->width() * 0.6f, h = 160;
    r->FillRect((r->width() - w) / 2, (r->height() - h) / 2, w, h,
                video_ ? Color{0.9f, 0.6f, 0.1f, 1} : Color{0.2f, 0.5f, 0.9f, 1});
  });
}

void Adverts::ShowInterstitial() {
  if (!isInterReady()) {
    Log::Warning("adverts: no interstitial is loaded");
    return;
  }
  Install();
  showing_ = true;
  video_ = false;
  interClose_ = false;
  shownAt_ = Time::unscaledTime();
  ++shownInterstitials;
}

void Adverts::ShowRewarded(std::function<void(bool)> closed) {
  if (!isRewardReady()) {
    Log::Warning("adverts: no rewarded video is loaded");
    if (closed) closed(false);
    return;
  }
  Install();
  showing_ = true;
  video_ = true;
  closed_ = std::move(closed);
  shownAt_ = Time::unscaledTime();
  ++shownVideos;
}

void Adverts::ClosePanel() {
  if (showing_) Finish(false);
}

void Adverts::Finish(bool earned) {
  showing_ = false;
  if (video_) {
    auto cb = std::move(closed_);
    closed_ = nullptr;
    if (cb) cb(earned && mode_ != Mode::Fail);
  } else {
    interClose_ = true;
  }
}

void Adverts::Tick() {
  if (!showing_) return;
  if (Time::unscaledTime() - shownAt_ >= panelSeconds) Finish(true);
}

}  // namespace eng
