/*
 * Walks the object tree of each canvas to lay it out, to draw it and to find what lies under a
 * point. DrawTree and RaycastTree hand the clip down the recursion and narrow it at masks in the
 * same way, so a graphic cannot be hit where a mask cuts it off. EnsureInstalled hooks this into
 * the engine's frame, with layout running before the pointer events so that they test current
 * rectangles.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace eng {

namespace {
bool installed = false;
int drawn = 0;

struct Clip {
  float x0, y0, x1, y1;  // screen pixels, y up
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The upright box around the four corners. A turned mask therefore clips to more than its own
// shape: a 100 by 100 square turned by 45 degrees gives a box about 141 wide.
Clip Bounds(RectTransform* rt) {
  auto c = rt->GetWorldCorners();
  Clip b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Areas that do not meet give an end below its start, and Contains is then false for every point.
Clip Intersect(const Clip& a, const Clip& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The first enabled mask in component order decides. A RectMask2D has no setting for its graphic,
// so showGraphic stays true.
bool HasMask(GameObject* go, bool& showGraphic) {
  showGraphic = true;
  for (auto& c : go->components()) {
    if (!c->enabled()) continue;
    if (auto* m = dynamic_cast<Mask*>(c.get())) {
      showGraphic = m->showMaskGraphic;
      return true;
    }
    if (dynamic_cast<RectMask2D*>(c.get())) return true;
  }
  return false;
}

void DrawTree(GameObject* go, UiDraw& d, float alpha, const Clip* clip, float screenH) {
  if (!go->activeInHierarchy()) return;
  // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. alpha is this call's own copy, so
  // siblings are not affected.
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0.001f) return;
  RectTransform* rt = go->GetComponent<RectTransform>();
  bool showGraphic = true;
  bool masks = rt && HasMask(go, showGraphic);
  Clip own{};
  const Clip* childClip = clip;
  if (masks) {
    own = Bounds(rt);
    if (clip) own = Intersect(own, *clip);
    childClip = &own;
  }
  auto setClip = [&](const Clip* c) {
    if (!c) {
      d.SetClip(nullptr);
      return;
    }
    // Clips have y up, while the renderer's rectangle starts at the top: on a screen 1080 high, y
    // from 100 to 300 becomes a top of 780 and a height of 200.
    ClipRect r{c->x0, screenH - c->y1, c->x1 - c->x0, c->y1 - c->y0};
    d.SetClip(&r);
  };
  if (rt && (!masks || showGraphic)) {
    for (auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      // The object's own graphics use the clip from above, not the one its mask sets for the
      // children.
      setClip(clip);
      d.Begin(go->transform(), alpha);
      g->Draw(d);
      ++drawn;
    }
  }
  for (size_t i = 0; i < go->children().size(); ++i) DrawTree(go->children()[i].get(), d, alpha, childClip, screenH);
  if (masks) setClip(clip);
}

// The result tells only whether this object itself was added, so the recursion ignores it. An
// object with several graphics is listed once.
bool RaycastTree(GameObject* go, Vector2 p, const Clip* clip, std::vector<GameObject*>& out) {
  if (!go->activeInHierarchy()) return false;
  // Such a group takes its whole subtree out of the hit test.
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return false;
  RectTransform* rt = go->GetComponent<RectTransform>();
  bool showGraphic = true;
  Clip own{};
  const Clip* childClip = clip;
  if (rt && HasMask(go, showGraphic)) {
    own = Bounds(rt);
    if (clip) own = Intersect(own, *clip);
    childClip = &own;
  }
  // Later children are drawn over earlier ones and over their parent, so they are hit first.
  for (size_t i = go->children().size(); i-- > 0;) RaycastTree(go->children()[i].get(), p, childClip, out);
  if (!rt || (clip && !clip->Contains(p))) return false;
  for (auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget && rt->ContainsScreenPoint(p)) {
      out.push_back(go);
      return true;
    }
  }
  return false;
}
}  // namespace

void UiSystem::EnsureInstalled() {
  Engine& e = Engine::Get();
  // Before the engine is initialized nothing is marked as installed, so a later call can still add
  // the hooks.
  if (installed || !e.initialized()) return;
  installed = true;
  e.AddHook(Engine::Phase::BeforeUpdate, [] {
    LayoutNow();
    EventSystem::Process();
  });
  e.AddHook(Engine::Phase::AfterLateUpdate, [] { LayoutNow(); });
  e.AddHook(Engine::Phase::Render, [] { DrawNow(); });
  e.AddShutdownHook([] {
    // Clearing the flag lets the next call add the hooks again after a restart.
    installed = false;
    EventSystem::Reset();
  });
}

void UiSystem::LayoutTree(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    rt->PullTransform();
    // Fitters run before groups, so a group arranges its children inside the size already fitted.
    // The children are visited last, after their parent has placed them.
    for (auto& c : go->components()) {
      if (!c->enabled()) continue;
      if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get())) f->Fit();
    }
    for (auto& c : go->components()) {
      if (!c->enabled()) continue;
      if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) g->Arrange();
    }
    rt->Sync();
  }
  for (auto& ch : go->children()) LayoutTree(ch.get());
}

void UiSystem::LayoutNow() {
  for (Canvas* c : Canvas::All()) {
    c->FitToScreen();
    LayoutTree(c->gameObject());
  }
}

void UiSystem::DrawNow() {
  Renderer* r = Engine::Get().renderer();
  if (!r) return;
  drawn = 0;
  UiDraw d(*r, static_cast<float>(Screen::height()));
  for (Canvas* c : Canvas::All()) DrawTree(c->gameObject(), d, 1, nullptr, static_cast<float>(Screen::height()));
  // Removes whatever clip the last canvas left on the renderer.
  r->SetClip(nullptr);
}

// Hits are appended; out is not cleared first.
void UiSystem::Raycast(GameObject* root, Vector2 screen, std::vector<GameObject*>& out) {
  RaycastTree(root, screen, nullptr, out);
}

int UiSystem::drawnGraphics() { return drawn; }

}  // namespace eng
