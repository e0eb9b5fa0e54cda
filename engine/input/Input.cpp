/*
 * Turns input events into a state that stays the same for a whole frame. The Feed functions only
 * append to a queue under a lock; BeginFrame takes the whole queue, replays it in order and
 * derives the held, down and up flags that the getters read. Down and up flags last until the next
 * BeginFrame, so it has to run once per frame, before any code that asks for input. Touches are
 * not stored: they are worked out from the left button and the pointer.
 */
#include "engine/input/Input.h"

#include <array>
#include <atomic>
#include <mutex>

namespace eng {

bool Input::simulateTouchFromMouse = true;

namespace {
struct Event {
  enum Kind { Move, Button, Key, Text } kind;
  int code = 0;
  bool down = false;
  Vector2 pos;
  std::string text;
};
struct State {
  // Guards queue. The frame state below is read without it, so BeginFrame and the getters belong
  // on the same thread, while the Feed functions may run on another.
  std::mutex mu;
  std::vector<Event> queue;
  // Set with the first event after the frame took the queue, so a frame without input takes
  // no lock.
  std::atomic<bool> queued{false};
  std::vector<Event> taken;  // the events the frame took, kept for their room
  bool edges = false;        // a down or up flag is set
  std::array<bool, 3> btn{}, btnDown{}, btnUp{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> key{}, keyDown{}, keyUp{};
  Vector2 mouse, prevMouse;
  std::string text;
  int screenW = 720, screenH = 1280;
};
State& St() {
  static State s;
  return s;
}
bool ValidButton(int b) { return b >= 0 && b < 3; }
size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && St().btn[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && St().btnDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && St().btnUp[b]; }
Vector2 Input::mousePosition() { return St().mouse; }
bool Input::GetKey(KeyCode k) { return k < KeyCode::Count && St().key[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k < KeyCode::Count && St().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k < KeyCode::Count && St().keyUp[K(k)]; }
const std::string& Input::inputString() { return St().text; }

int Input::touchCount() {
  if (!simulateTouchFromMouse) return 0;
  auto& s = St();
  // The up flag counts too: in the release frame the button is no longer held, and without it the
  // Ended phase could not be seen.
  return (s.btn[0] || s.btnDown[0] || s.btnUp[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  auto& s = St();
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = s.mouse;
  // Movement over the whole frame, since prevMouse was saved before this frame's events were
  // applied.
  t.deltaPosition = s.mouse - s.prevMouse;
  if (s.btnDown[0])
    t.phase = TouchPhase::Began;
  else if (s.btnUp[0])
    t.phase = TouchPhase::Ended;
  else
    t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  return t;
}

void Input::FeedPointerMove(Vector2 p) {
  std::lock_guard lk(St().mu);
  St().queue.push_back({Event::Move, 0, false, p, {}});
  St().queued.store(true, std::memory_order_release);
}
void Input::FeedPointerButton(int button, bool down, Vector2 p) {
  std::lock_guard lk(St().mu);
  St().queue.push_back({Event::Button, button, down, p, {}});
  St().queued.store(true, std::memory_order_release);
}
void Input::FeedKey(KeyCode k, bool down) {
  std::lock_guard lk(St().mu);
  St().queue.push_back({Event::Key, static_cast<int>(k), down, {}, {}});
  St().queued.store(true, std::memory_order_release);
}
void Input::FeedText(const std::string& utf8) {
  std::lock_guard lk(St().mu);
  St().queue.push_back({Event::Text, 0, false, {}, utf8});
  St().queued.store(true, std::memory_order_release);
}

void Input::BeginFrame() {
  auto& s = St();
  // Skips clearing the arrays in frames that follow one without a press or release.
  if (s.edges) {
    s.btnDown.fill(false);
    s.btnUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.edges = false;
  }
  s.text.clear();
  s.prevMouse = s.mouse;
  // An event queued after this look waits for the next frame, as one queued after the swap does.
  if (!s.queued.load(std::memory_order_acquire)) return;
  auto& events = s.taken;
  // Emptied before the swap, so the queue gets back an empty vector that keeps its capacity; the
  // two buffers trade places.
  events.clear();
  {
    std::lock_guard lk(s.mu);
    events.swap(s.queue);
    // Cleared under the lock that feeders hold while they set it. Cleared after unlocking, it
    // could wipe the mark of an event queued in between, which would then wait for further input.
    s.queued.store(false, std::memory_order_relaxed);
  }
  for (auto& e : events) {
    switch (e.kind) {
      case Event::Move:
        s.mouse = e.pos;
        break;
      case Event::Button:
        s.mouse = e.pos;
        if (!ValidButton(e.code)) break;
        // Only a change of state makes an edge, so a repeated down event while the button is held
        // sets nothing. A press and release in one batch sets both btnDown and btnUp and leaves
        // btn false.
        if (e.down && !s.btn[e.code]) s.btnDown[e.code] = s.edges = true;
        if (!e.down && s.btn[e.code]) s.btnUp[e.code] = s.edges = true;
        s.btn[e.code] = e.down;
        break;
      case Event::Key:
        // Code 0 is KeyCode::None and is dropped like an out-of-range code.
        if (e.code <= 0 || e.code >= static_cast<int>(KeyCode::Count)) break;
        if (e.down && !s.key[e.code]) s.keyDown[e.code] = s.edges = true;
        if (!e.down && s.key[e.code]) s.keyUp[e.code] = s.edges = true;
        s.key[e.code] = e.down;
        break;
      case Event::Text:
        s.text += e.text;
        break;
    }
  }
}

// Forgets held buttons and keys without raising up flags, and drops events still queued. The
// pointer position and screen size stay.
void Input::Reset() {
  auto& s = St();
  std::lock_guard lk(s.mu);
  s.queue.clear();
  s.queued.store(false, std::memory_order_relaxed);
  s.edges = false;
  s.btn.fill(false);
  s.btnDown.fill(false);
  s.btnUp.fill(false);
  s.key.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.text.clear();
}

int Screen::width() { return St().screenW; }
int Screen::height() { return St().screenH; }
void Screen::SetSize(int w, int h) {
  St().screenW = w;
  St().screenH = h;
}

}  // namespace eng
