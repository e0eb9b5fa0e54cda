#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// Turns the first touch (or the mouse) into normalised touch events for its subscribers, and the
// back key into the screen manager's back-key call. One lives for the whole run, made on first use.
class InputManager : public eng::Component {
  ENG_COMPONENT(InputManager)

 public:
  // (phase, id, x, y, dx, dy): phase began 0, moved 1, ended 3; positions as fractions of the screen.
  using touchDelegate = std::function<void(int, int, float, float, float, float)>;
  using keyDelegate = std::function<void(int)>;

  static InputManager* Instance();

  // A subscriber removes itself by the same owner it subscribed with.
  void AddTouch(const void* owner, touchDelegate fn);
  void RemoveTouch(const void* owner);
  void AddKey(const void* owner, keyDelegate fn);
  void RemoveKey(const void* owner);
  int touchSubscribers() const { return static_cast<int>(touchEvent_.size()); }

  void Update() override;
  void OnDestroy() override;

 private:
  void TouchStep();
  void KeyStep();
  void Raise(int phase, eng::Vector2 pos, eng::Vector2 delta);

  std::vector<std::pair<const void*, touchDelegate>> touchEvent_;
  std::vector<std::pair<const void*, keyDelegate>> keyEvent_;
  eng::Vector3 _preMousePosition{};
  eng::Vector2 _preTouchPosition{};
  bool _isClick = false;
  static eng::Handle<InputManager> instance_;
};
