/*
 * Turns a graphic's local shapes into vertices in renderer pixels and passes them on, dropping
 * those that are almost transparent or lie outside the visible area. Begin must run before a
 * graphic's shapes are drawn, since it stores the mapping and alpha that the later calls use.
 * SetClip keeps the visible area apart from these, so it stays in force from one graphic to the
 * next.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace eng {

void Graphic::Awake() {
  UiSystem::EnsureInstalled();
  RectTransform::Ensure(gameObject());
}

// Samples the transform at the origin and the two unit points, and keeps the differences as axes,
// so scale and rotation are carried along and later points need no call to the transform.
void UiDraw::Begin(const Transform& t, float alpha) {
  Vector3 o = t.TransformPoint({0, 0, 0});
  Vector3 x = t.TransformPoint({1, 0, 0});
  Vector3 y = t.TransformPoint({0, 1, 0});
  o_ = {o.x, o.y};
  ex_ = Vector2{x.x, x.y} - o_;
  ey_ = Vector2{y.x, y.y} - o_;
  alpha_ = alpha;
}

// The y axis turns over here: with a screen height of 1280, a point 1000 up from the bottom
// becomes 280 down from the top.
Vector2 UiDraw::ToPixels(Vector2 l) const {
  Vector2 w = o_ + ex_ * l.x + ey_ * l.y;
  return {w.x, screenH_ - w.y};
}

void UiDraw::SetClip(const ClipRect* clip) {
  r_.SetClip(clip);
  visX0_ = 0;
  visY0_ = 0;
  visX1_ = static_cast<float>(r_.width());
  visY1_ = static_cast<float>(r_.height());
  if (!clip) return;
  // A pixel's margin: the renderer rounds the clip outwards to whole pixels.
  visX0_ = std::max(visX0_, clip->x - 1);
  visY0_ = std::max(visY0_, clip->y - 1);
  visX1_ = std::min(visX1_, clip->x + clip->w + 1);
  visY1_ = std::min(visY1_, clip->y + clip->h + 1);
}

// Reads p[0] unconditionally, so n must be at least 1. A rotated shape whose box overlaps the area
// is still sent, even if the shape itself misses it.
bool UiDraw::Outside(const Vector2* p, size_t n) const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  // Touching the edge from outside covers no pixel centre; a NaN corner is left to the renderer.
  return x1 <= visX0_ || x0 >= visX1_ || y1 <= visY0_ || y0 >= visY1_;
}

void UiDraw::Quad(TextureId tex, Vector2 mn, Vector2 mx, float u0, float v0, float u1, float v1, Color c) {
  c.a *= alpha_;
  if (c.a <= 0.001f) return;
  Vector2 p[4] = {ToPixels({mn.x, mx.y}), ToPixels({mx.x, mx.y}), ToPixels({mx.x, mn.y}), ToPixels({mn.x, mn.y})};
  if (Outside(p, 4)) return;
  Vertex v[4] = {{p[0].x, p[0].y, u0, v0, c},
                 {p[1].x, p[1].y, u1, v0, c},
                 {p[2].x, p[2].y, u1, v1, c},
                 {p[3].x, p[3].y, u0, v1, c}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  r_.DrawGeometry(tex, v, 4, idx, 6);
}

// Needs a texture coordinate for each point, as uvs is indexed alongside pts.
void UiDraw::Polygon(TextureId tex, const std::vector<Vector2>& pts, const std::vector<Vector2>& uvs, Color c) {
  c.a *= alpha_;
  if (c.a <= 0.001f || pts.size() < 3) return;
  std::vector<Vertex>& v = polygonVerts_;
  std::vector<int>& idx = polygonIndices_;
  v.clear();
  idx.clear();
  Vector2 x0y0{0, 0}, x1y1{0, 0};
  for (size_t i = 0; i < pts.size(); ++i) {
    Vector2 p = ToPixels(pts[i]);
    if (i == 0) x0y0 = x1y1 = p;
    x0y0 = {std::min(x0y0.x, p.x), std::min(x0y0.y, p.y)};
    x1y1 = {std::max(x1y1.x, p.x), std::max(x1y1.y, p.y)};
    v.push_back({p.x, p.y, uvs[i].x, uvs[i].y, c});
  }
  Vector2 box[2] = {x0y0, x1y1};
  if (Outside(box, 2)) return;
  // Four points make the triangles (0, 1, 2) and (0, 2, 3): n points give n - 2.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  r_.DrawGeometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace eng
