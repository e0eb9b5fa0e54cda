/*
 * Feeds key, pointer and text events into eng::Input and checks what one frame reads. Fed events
 * wait in a queue until BeginFrame takes them in, so each row feeds, begins the frame and then
 * compares a snapshot. The input state is static and carries over from row to row, so the order of
 * the rows matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

// What a frame reads for one key and the first mouse button.
struct Seen {
  // Read() and the expected rows fill these by position, so the order held, down, up must stay the
  // same in all of them.
  bool keyHeld, keyDown, keyUp, btnHeld, btnDown, btnUp;
  std::string text;
  bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the state: key 110 means held and pressed in this frame, but not
// released.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "key " << s.keyHeld << s.keyDown << s.keyUp << " button " << s.btnHeld << s.btnDown << s.btnUp
            << " text '" << s.text << "'";
}

Seen Read() {
  using eng::Input;
  return {Input::GetKey(eng::KeyCode::Escape),
          Input::GetKeyDown(eng::KeyCode::Escape),
          Input::GetKeyUp(eng::KeyCode::Escape),
          Input::GetMouseButton(0),
          Input::GetMouseButtonDown(0),
          Input::GetMouseButtonUp(0),
          Input::inputString()};
}

}  // namespace

// A press and a release last one frame each, however many quiet frames come between.
TEST(InputTest, PressesAndReleasesLastOneFrame) {
  using eng::Input;
  Input::Reset();
  struct Frame {
    const char* what;
    std::function<void()> feed;
    Seen seen;
  };
  const std::vector<Frame> frames = {
      {"nothing yet", [] {}, {false, false, false, false, false, false, ""}},
      {"key pressed", [] { Input::FeedKey(eng::KeyCode::Escape, true); }, {true, true, false, false, false, false, ""}},
      {"key held, nothing new", [] {}, {true, false, false, false, false, false, ""}},
      {"button pressed and text typed",
       [] {
         Input::FeedPointerButton(0, true, {5, 5});
         Input::FeedText("ab");
       },
       {true, false, false, true, true, false, "ab"}},
      {"quiet frame", [] {}, {true, false, false, true, false, false, ""}},
      {"both released",
       [] {
         Input::FeedKey(eng::KeyCode::Escape, false);
         Input::FeedPointerButton(0, false, {5, 5});
       },
       {false, false, true, false, false, true, ""}},
      {"quiet after the releases", [] {}, {false, false, false, false, false, false, ""}},
      {"pressed and released in one frame",
       [] {
         // One BeginFrame takes in both events. The key ends up not held, yet down and up are both
         // reported, so a tap shorter than a frame is not lost.
         Input::FeedKey(eng::KeyCode::Escape, true);
         Input::FeedKey(eng::KeyCode::Escape, false);
       },
       {false, true, true, false, false, false, ""}},
      {"quiet again", [] {}, {false, false, false, false, false, false, ""}},
      {"a move alone",
       [] {
         Input::FeedPointerMove({9, 9});
       },
       {false, false, false, false, false, false, ""}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    f.feed();
    Input::BeginFrame();
    EXPECT_EQ(Read(), f.seen);
  }
  EXPECT_EQ(Input::mousePosition(), (eng::Vector2{9, 9}));
  // A reset forgets held keys and any event still queued.
  Input::FeedKey(eng::KeyCode::Escape, true);
  // This takes the key in as held, while the button press below stays queued, so the reset has
  // both kinds of state to clear.
  Input::BeginFrame();
  Input::FeedPointerButton(0, true, {1, 1});
  Input::Reset();
  // Had the queued press survived the reset, this call would bring it in.
  Input::BeginFrame();
  EXPECT_EQ(Read(), (Seen{false, false, false, false, false, false, ""}));
}
