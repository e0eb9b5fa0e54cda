/*
 * Folds and unfolds the picker with one coroutine at a time. OnEnable starts Open; a press arrives
 * through OnMessage, may send an emoticon, and starts Close, which deactivates the object when
 * flat. The running routine is stopped before another starts, otherwise both would pull the scale
 * in opposite directions.
 */
#include "battle/hud/EmoticonSendBox.h"

#include "battle/BattleHost.h"
#include "battle/pvp/PvpMessage.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace emoticon {
void StepScale(eng::Component& c, eng::Vector3 target, float maxStep) {
  auto& scale = c.transform().localScale;
  const eng::Vector3 s = scale;
  eng::Vector3 d{target.x - s.x, target.y - s.y, target.z - s.z};
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Landing exactly on the target avoids overshoot and a division by zero. Otherwise, going from y
  // 0 to 1 with a step of 0.25, f is 0.25 and y becomes 0.25.
  if (len <= maxStep || len == 0) {
    scale = target;
    return;
  }
  float f = maxStep / len;
  scale = {s.x + d.x * f, s.y + d.y * f, s.z + d.z * f};
}
}  // namespace emoticon

void EmoticonSendBox::Awake() {
  isOpen = false;
  awake_ = true;
  gameObject()->SetActive(false);
}

void EmoticonSendBox::OnEnable() {
  // Activated again while it folds away, it finishes folding; only a hidden box opens.
  if (!awake_ || isOpen) return;
  isOpen = true;
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(Open());
}

eng::Routine EmoticonSendBox::Open() {
  transform().localScale = {1, 0, 1};
  float timer = 0;
  while (true) {
    co_await eng::NextFrame{};
    timer += eng::Time::deltaTime();
    // The step is the whole time elapsed, so it widens: frames of 0.1 s move 0.1, 0.2, 0.3 and
    // 0.4, opening the box in four frames.
    emoticon::StepScale(*this, {1, 1, 1}, timer);
    if (transform().localScale->y > 0.99f) {
      transform().localScale = {1, 1, 1};
      routine_ = {};
      co_return;
    }
  }
}

eng::Routine EmoticonSendBox::Close() {
  float timer = 0;
  while (true) {
    co_await eng::NextFrame{};
    timer += eng::Time::deltaTime();
    emoticon::StepScale(*this, {1, 0, 1}, timer);
    if (transform().localScale->y < 0.01f) {
      transform().localScale = {1, 0, 1};
      routine_ = {};
      gameObject()->SetActive(false);
      co_return;
    }
  }
}

void EmoticonSendBox::BUTTON_UP_EVENT(std::string_view name) {
  constexpr std::string_view kPrefix = "Emoticon";
  // "Emoticon3" gives index 2; "Emoticon9" and "Emoticon12" send nothing, but still fold the box
  // below.
  if (name.size() == kPrefix.size() + 1 && name.substr(0, kPrefix.size()) == kPrefix && name.back() >= '1' &&
      name.back() <= '8') {
    int i = name.back() - '1';
    std::string text = PvpMessage::Emoticon(i);
    if (send) {
      send(text, true);
    } else if (BattleHost* host = BattleHost::Current()) {
      host->SendPvpMessage(text, true);
    }
    if (showMine) showMine(i);
  }
  isOpen = false;
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(Close());
}

bool EmoticonSendBox::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != "BUTTON_UP_EVENT") return false;
  const std::string* name = std::get_if<std::string>(&arg);
  // A message without a string becomes an empty name, which only folds the box.
  BUTTON_UP_EVENT(name ? std::string_view(*name) : std::string_view());
  return true;
}
