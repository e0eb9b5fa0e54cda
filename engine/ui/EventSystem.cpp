/*
 * Turns the mouse's position and button 0 into pointer events for UI objects, keeping one
 * pointer's state between frames in a single static. Each Process call measures the movement, hit
 * tests once, sends exits and enters, and then handles press, drag and release in that order, with
 * the same event data and hit object throughout. The hovered, selected, pressed and dragged
 * objects are stored as handles, because they may be destroyed between frames.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float EventSystem::pixelDragThreshold = 10;

namespace {
struct State {
  PointerEventData pointer;
  Handle<GameObject> hovered;
  Handle<GameObject> selected;
  Vector2 lastPos;
  bool havePos = false;
  bool pressed = false;
};
State& S() {
  static State s;
  return s;
}

// Lists the object and its ancestors, itself first and the root last. Null gives an empty list, so
// moving to or from empty space needs no special case.
std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
  return out;
}
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  State& s = S();
  GameObject* old = s.selected.get();
  if (old == go) return;
  // Stored before either callback, so a handler that asks for the current selection already sees
  // the new one.
  s.selected = go;
  if (old) Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<GameObject*> out;
  auto canvases = Canvas::All();
  // Canvas::All is in drawing order, so the front canvas is the last one. Testing before
  // decrementing lets the unsigned index stop at 0 and copes with an empty list.
  for (size_t i = canvases.size(); i-- > 0;) UiSystem::Raycast(canvases[i]->gameObject(), screen, out);
  return out;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
  auto all = RaycastAll(screen);
  return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPointerOverGameObject() { return Raycast(Input::mousePosition()) != nullptr; }

void EventSystem::Reset() { S() = State{}; }

void EventSystem::Process() {
  State& s = S();
  PointerEventData& e = s.pointer;
  Vector2 pos = Input::mousePosition();
  // The first frame after a start or Reset has no earlier position, so the movement is zero and
  // not a jump from the origin.
  e.delta = s.havePos ? pos - s.lastPos : Vector2{};
  e.position = pos;
  s.lastPos = pos;
  s.havePos = true;
  e.used = false;

  // Enter and exit: every object whose subtree the pointer entered or left.
  GameObject* hit = Raycast(pos);
  GameObject* old = s.hovered.get();
  if (hit != old) {
    auto oldChain = Chain(old), newChain = Chain(hit);
    // Exits go from the old object upwards, enters below from the root downwards, and ancestors
    // common to both hear nothing. Moving from A/B to A/C exits B and enters C, while A stays
    // entered.
    for (GameObject* g : oldChain)
      if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    s.hovered = hit;
    e.pointerEnter = hit;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
      if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }

  if (Input::GetMouseButtonDown(0)) {
    s.pressed = true;
    e.button = 0;
    e.pressPosition = pos;
    e.dragging = false;
    e.eligibleForClick = true;
    e.rawPointerPress = hit;
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no pointer-down handler, the nearest click handler becomes the pressed object, so an
    // element that handles clicks alone can still be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
      Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    // Pressing something with no select handler passes null, which clears the selection and so
    // ends an input field's edit.
    SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
  }

  if (s.pressed && Input::GetMouseButton(0)) {
    GameObject* drag = e.pointerDrag.get();
    // Compares squares to avoid a square root: with a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and begins the drag.
    if (drag && !e.dragging && (pos - e.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      // A drag taken by another object (a scroll view around a button) ends the press.
      if (GameObject* press = e.pointerPress.get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
      }
    }
    if (e.dragging && drag && (e.delta.x != 0 || e.delta.y != 0))
      Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
  }

  if (s.pressed && Input::GetMouseButtonUp(0)) {
    s.pressed = false;
    GameObject* press = e.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // The nearest click handler under the release must be the very object that took the press. The
    // up event comes before the click, and the end of a drag after it.
    if (press && e.eligibleForClick && clickHandler == press)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
  }
}

}  // namespace eng
