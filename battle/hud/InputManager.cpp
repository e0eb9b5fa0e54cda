/*
 * Polls the engine's input once a frame and hands it on as phase events. Update runs TouchStep,
 * which picks either the finger or the mouse path and sends the result through Raise to the touch
 * subscribers, and then KeyStep, which passes Escape to the UIManager. The last seen positions are
 * kept between frames, because each delta is measured from them.
 */
#include "battle/hud/InputManager.h"

#include <algorithm>

#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

using eng::Input;
using eng::Vector2;

eng::Handle<InputManager> InputManager::instance_;

// Tries the remembered handle first, then searches the active scene's roots, and only then creates
// an object that survives scene loads. Whatever is found is remembered, so later calls skip the
// search.
InputManager* InputManager::Instance() {
  if (InputManager* m = instance_.get()) return m;
  if (eng::Scene* s = eng::SceneManager::GetActiveScene())
    for (auto& root : s->roots())
      if (auto* m = root->GetComponentInChildren<InputManager>(true)) {
        instance_ = m;
        return m;
      }
  eng::GameObject* go = eng::GameObject::Create("InputManager");
  auto* m = go->AddComponent<InputManager>();
  eng::DontDestroyOnLoad(go);
  instance_ = m;
  return m;
}

void InputManager::OnDestroy() {
  // Cleared only by the instance it points to, so destroying another copy leaves the current one
  // in use.
  if (instance_.get() == this) instance_ = {};
}

void InputManager::AddTouch(const void* owner, touchDelegate fn) { touchEvent_.emplace_back(owner, std::move(fn)); }

void InputManager::RemoveTouch(const void* owner) {
  std::erase_if(touchEvent_, [owner](auto& e) { return e.first == owner; });
}

void InputManager::AddKey(const void* owner, keyDelegate fn) { keyEvent_.emplace_back(owner, std::move(fn)); }

void InputManager::RemoveKey(const void* owner) {
  std::erase_if(keyEvent_, [owner](auto& e) { return e.first == owner; });
}

void InputManager::Update() {
  TouchStep();
  KeyStep();
}

void InputManager::Raise(int phase, Vector2 pos, Vector2 delta) {
  // The floor of 1 keeps the divisions valid if the screen reports a zero size. At a width of
  // 1080, x = 540 is sent as 0.5 and a move of 108 as 0.1.
  float w = static_cast<float>(std::max(1, eng::Screen::width()));
  float h = static_cast<float>(std::max(1, eng::Screen::height()));
  // A copy: a subscriber may leave the battle (and unsubscribe) inside its handler.
  auto subs = touchEvent_;
  for (auto& [owner, fn] : subs)
    if (fn) fn(phase, 0, pos.x / w, pos.y / h, delta.x / w, delta.y / h);
}

void InputManager::TouchStep() {
  if (touchEvent_.empty()) return;
  // The engine reports the left mouse button as touch 0 too; the mouse path below handles it,
  // so only real fingers take the touch path.
  if (Input::touchCount() > 0 && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    eng::Touch t = Input::GetTouch(0);
    if (eng::EventSystem::Raycast(t.position)) {
      // A finger over the UI raises nothing, but its position is still stored, so the next delta
      // does not include the distance covered there.
      _preTouchPosition = t.position;
      return;
    }
    switch (t.phase) {
      case eng::TouchPhase::Ended:
        Raise(3, t.position, t.position - _preTouchPosition);
        _isClick = false;
        break;
      case eng::TouchPhase::Moved:
        Raise(1, t.position, t.position - _preTouchPosition);
        _preTouchPosition = t.position;
        break;
      case eng::TouchPhase::Began:
        _preTouchPosition = t.position;
        Raise(0, t.position, {});
        break;
      default:
        break;
    }
    return;
  }
  for (int b = 0; b < 2; ++b) {
    Vector2 m = Input::mousePosition();
    // Taken before the branches overwrite the stored position: with 100 stored and the mouse at
    // 110, the move raised below has a delta of 10 pixels.
    Vector2 prev{_preMousePosition.x, _preMousePosition.y};
    if (Input::GetMouseButtonDown(b)) {
      _preMousePosition = {m.x, m.y, 0};
      Raise(0, m, {});
      _isClick = true;
    } else if (Input::GetMouseButtonUp(b)) {
      Raise(3, m, m - prev);
      _isClick = false;
    } else if (Input::GetMouseButton(b) && _isClick) {
      // Needs a press seen by this loop first, so a button already held when the first subscriber
      // joins sends no moves. A held button raises one every frame, even with a zero delta.
      Raise(1, m, m - prev);
      _preMousePosition = {m.x, m.y, 0};
    }
  }
}

void InputManager::KeyStep() {
  if (Input::GetKeyDown(eng::KeyCode::Escape)) UIManager::Instance()->OnBackKey();
}
