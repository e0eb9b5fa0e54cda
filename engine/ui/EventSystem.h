#pragma once
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// One pointer's state as the UI's handlers see it.
struct PointerEventData {
  Vector2 position;  // screen pixels, origin at the bottom left
  Vector2 delta;     // movement since the last frame
  Vector2 pressPosition;
  int button = 0;
  bool dragging = false;  // a drag began since the press
  bool eligibleForClick = false;
  Handle<GameObject> pointerEnter, pointerPress, pointerDrag, rawPointerPress;
  bool used = false;
  void Use() { used = true; }
};

// Handlers: a component receives an event when it (or a component of its object) implements
// the matching interface; events go to the nearest object, from the hit upwards, that has one.
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Objects that become the selected element when pressed (input fields, buttons).
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

// The UI's pointer events, run once a frame by the UI system before Update: hit tests the
// canvases from the front, and sends enter, exit, down, up, click and drag events.
class EventSystem {
 public:
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* go);
  // Whether the pointer is over a UI element that catches it.
  static bool IsPointerOverGameObject();
  // The frontmost object under a screen point that catches the pointer.
  static GameObject* Raycast(Vector2 screen);
  // Every catching object under the point, frontmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screen);
  static float pixelDragThreshold;

  // The frame's work (called by the UI system).
  static void Process();
  static void Reset();

  // Sends to the nearest handler from `go` upwards; returns the object that handled it.
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* h = GetEventHandler<I>(go);
    if (h) Execute<I>(h, f);
    return h;
  }
  template <class I>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (g->activeInHierarchy())
        for (auto& c : g->components())
          if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
    return nullptr;
  }
  template <class I, class F>
  static void Execute(GameObject* go, F&& f) {
    std::vector<Handle<Component>> hs;
    for (auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) hs.emplace_back(c.get());
    for (auto& h : hs)
      if (Component* c = h.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<I*>(c));
  }
};

}  // namespace eng
