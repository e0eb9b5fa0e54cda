/*
 * Shows one stage as locked or graded and starts it when clicked. setButton compares the stage
 * number with PlayerInfo's clear level and sets isSizeUp, which Update reads each frame to drive
 * the pulse. startGame checks the clear level again, so a locked button does nothing.
 */
#include "lobby/ButtonManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ButtonManager::setButton(int number, int maxStage) {
  PlayerInfo* pi = PlayerInfo::Instance();
  int clear = pi->ClearLevel();
  _number = number;
  isSizeUp = clear == number;
  eng::Text* text = _text.get();
  if (text) text->set_text(std::to_string(number));
  eng::Image* img = _buttonImage.get();
  if (clear < number) {
    if (img) img->set_sprite(_spriteLock);
    if (text) text->gameObject()->SetActive(false);
  } else {
    if (text) text->gameObject()->SetActive(true);
    auto& grades = pi->ClearGradle();
    // A short grade list is grown with zeros so the lookup stays in range; stage 12 reads entry
    // 11. The clamp to 0..3 matches the four open sprites.
    if (static_cast<int>(grades.size()) < number) grades.resize(std::max<size_t>(1000, number), 0);
    int g = std::clamp(grades[std::max(0, number - 1)], 0, 3);
    if (text)
      text->color = isSizeUp ? eng::Color{23 / 255.0f, 197 / 255.0f, 232 / 255.0f, 1}
                             : eng::Color{1, 85 / 255.0f, 86 / 255.0f, 1};
    if (img) img->set_sprite(_spriteOpen[g]);
  }
  if (number > 0) gameObject()->SetActive(number <= maxStage);
}

void ButtonManager::Update() {
  if (auto* t = _text.get()) t->set_text(std::to_string(_number));
  UpdateButtonPingpong(isSizeUp);
}

void ButtonManager::UpdateButtonPingpong(bool isOn) {
  float s = 1;
  if (isOn) {
    // PingPong(t * 0.1, 0.05): up to 0.05 and back.
    float t = std::fmod(eng::Time::time() * 0.1f, 0.1f);
    // One pulse lasts a second: at 0.5 s the scale peaks at 1.05, and at 0.8 s it is back to 1.02.
    s = 1 + (t <= 0.05f ? t : 0.1f - t);
  }
  gameObject()->transform().localScale = {s, s, 1};
}

bool ButtonManager::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "startGame") return false;
  startGame();
  return true;
}

void ButtonManager::startGame() {
  if (PlayerInfo::Instance()->ClearLevel() < _number) return;
  GameManager* gm = GameManager::Instance();
  // Mode, stage and next scene are set before the scene change is asked for.
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = _number;
  gm->NextSceneName = "Game";
  UIManager::Instance()->changeScene("Loading");
  if (_clickClip) SoundManager::PlayEffect(_clickClip, 1, false);
}
