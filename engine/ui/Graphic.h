#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Backend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// What a graphic draws with: the renderer and the mapping from the graphic's local space to the
// renderer's pixels (top-left origin), plus the alpha of the canvas groups above it.
class UiDraw {
 public:
  UiDraw(Renderer& r, float screenHeight) : r_(r), screenH_(screenHeight) { SetClip(nullptr); }
  Renderer& renderer() { return r_; }
  // Limits drawing to a rectangle of renderer pixels (null: the whole surface). A quad or polygon
  // wholly outside it is not sent to the renderer at all, as it would colour no pixel.
  void SetClip(const ClipRect* clip);
  void Begin(const Transform& t, float alpha);
  float alpha() const { return alpha_; }
  // A point of the graphic's local space in renderer pixels.
  Vector2 ToPixels(Vector2 local) const;
  // A quad from local min to max with texture coordinates u0..u1, v0..v1 (v from the top).
  void Quad(TextureId tex, Vector2 mn, Vector2 mx, float u0, float v0, float u1, float v1, Color c);
  // A fan of triangles around local point 0 (for radial fills); uv per point.
  void Polygon(TextureId tex, const std::vector<Vector2>& pts, const std::vector<Vector2>& uvs, Color c);

 private:
  Renderer& r_;
  float screenH_;
  // Whether the box around these pixels misses the visible area.
  bool Outside(const Vector2* p, size_t n) const;

  Vector2 o_, ex_, ey_;
  float alpha_ = 1;
  float visX0_ = 0, visY0_ = 0, visX1_ = 0, visY1_ = 0;  // the visible area in renderer pixels
  std::vector<Vertex> polygonVerts_;                     // kept between calls, so a polygon makes no allocation
  std::vector<int> polygonIndices_;
};

// Anything the canvas draws and hit tests: it has a colour and may catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
  virtual void Draw(UiDraw& d) = 0;
  // The size the graphic would like (a sprite's pixels, a text's extent); zero when it has none.
  virtual Vector2 PreferredSize() { return {}; }
  void Awake() override;
};

}  // namespace eng
