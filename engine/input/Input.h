#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode {
  None,
  Escape,
  Return,
  Backspace,
  Space,
  Tab,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin at the bottom left
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Pointer and key state of the current frame. The window (or the headless driver) feeds
// events; they take effect at the start of the next frame. The left mouse button also reads
// as touch 0, the way a phone's first finger does.
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // screen pixels, origin at the bottom left
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::string& inputString();  // text typed this frame (UTF-8)
  static bool simulateTouchFromMouse;

  // Feeding side (window backend, headless driver, tests).
  static void FeedPointerMove(Vector2 screenPos);
  static void FeedPointerButton(int button, bool down, Vector2 screenPos);
  static void FeedKey(KeyCode k, bool down);
  static void FeedText(const std::string& utf8);
  // Called by the engine at the start of a frame: applies the events fed since the last one.
  static void BeginFrame();
  static void Reset();
};

// The size of the screen (or headless surface) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);
};

}  // namespace eng
