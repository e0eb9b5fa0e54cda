/*
 * Draws a sprite, or a plain coloured rectangle when there is none, as one quad, up to nine quads,
 * or a polygon fan. Draw first reads the sprite's area in its texture, then fits the rectangle to
 * the sprite's aspect if asked, and then takes the branch for the type. A sliced image whose
 * sprite has no borders falls through to the plain quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->w);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->h);
}

void Image::Draw(UiDraw& d) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  TextureId tex = 0;
  // Without a sprite these describe a 1 by 1 sprite in a 1 by 1 texture, so the coordinate
  // functions below need no separate case.
  float tw = 1, th = 1;
  float sx = 0, sy = 0, sw = 1, sh = 1;
  if (sprite && sprite->texture) {
    tex = sprite->texture->IdFor(d.renderer());
    tw = static_cast<float>(sprite->texture->width());
    th = static_cast<float>(sprite->texture->height());
    sx = sprite->x;
    sy = sprite->y;
    sw = sprite->w;
    sh = sprite->h;
  }
  // Texture coordinates of a point of the sprite given as fractions (fy from the bottom).
  auto U = [&](float fx) { return (sx + fx * sw) / tw; };
  // Sprite rows count from the top, so fy is turned over: for a sprite at y 10, 20 high, in a
  // texture 100 high, fy 1 gives 0.1 and fy 0 gives 0.3.
  auto V = [&](float fy) { return (sy + (1 - fy) * sh) / th; };
  Vector2 mn{r.x, r.y}, mx{r.xMax(), r.yMax()};
  if (preserveAspect && sprite && sw > 0 && sh > 0 && type != Type::Sliced) {
    float aspect = sw / sh;
    // A rectangle too wide for the sprite loses width, otherwise it loses height, and the pivot
    // shares out the spare space. A square sprite in a 200 by 100 rectangle with pivot 0.5 is
    // drawn 100 wide, starting 50 in.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      mn.x = r.x + (r.width - w) * rt->pivot().x;
      mx.x = mn.x + w;
    } else {
      float h = r.width / aspect;
      mn.y = r.y + (r.height - h) * rt->pivot().y;
      mx.y = mn.y + h;
    }
  }
  if (type == Type::Sliced && sprite &&
      (sprite->borderLeft + sprite->borderRight + sprite->borderTop + sprite->borderBottom) > 0) {
    float bl = sprite->borderLeft, br = sprite->borderRight, bb = sprite->borderBottom, bt = sprite->borderTop;
    // Borders shrink together when the rectangle is smaller than they are.
    float kx = std::min(1.0f, r.width / std::max(1e-3f, bl + br));
    // The floor of 1e-3 avoids dividing by zero when both borders are 0. Borders of 30 and 30 in a
    // height of 40 give 0.67, so each takes 20 and the middle row vanishes.
    float ky = std::min(1.0f, r.height / std::max(1e-3f, bb + bt));
    float xs[4] = {mn.x, mn.x + bl * kx, mx.x - br * kx, mx.x};
    float ys[4] = {mn.y, mn.y + bb * ky, mx.y - bt * ky, mx.y};
    // The texture is cut at the full borders even when the drawn ones have shrunk, so border art
    // is squeezed and not cropped.
    float us[4] = {0, bl / sw, 1 - br / sw, 1};
    float vs[4] = {0, bb / sh, 1 - bt / sh, 1};
    for (int iy = 0; iy < 3; ++iy)
      for (int ix = 0; ix < 3; ++ix) {
        if (ix == 1 && iy == 1 && !fillCenter) continue;
        if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
        d.Quad(tex, {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, U(us[ix]), V(vs[iy + 1]), U(us[ix + 1]), V(vs[iy]),
               color);
      }
    return;
  }
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      // The filled span as fractions: 0.3 from origin 0 is 0..0.3, from any other origin 0.7..1.
      // The same fractions cut the texture, so the sprite is uncovered and not squashed.
      float a0 = 0, a1 = 1;
      if (fillOrigin == 0)
        a1 = f;
      else
        a0 = 1 - f;
      if (fillMethod == FillMethod::Horizontal) {
        float x0 = mn.x + (mx.x - mn.x) * a0, x1 = mn.x + (mx.x - mn.x) * a1;
        d.Quad(tex, {x0, mn.y}, {x1, mx.y}, U(a0), V(1), U(a1), V(0), color);
      } else {
        float y0 = mn.y + (mx.y - mn.y) * a0, y1 = mn.y + (mx.y - mn.y) * a1;
        d.Quad(tex, {mn.x, y0}, {mx.x, y1}, U(0), V(a1), U(1), V(a0), color);
      }
      return;
    }
    // Radial: a fan from the centre along the rectangle's edge, from the origin's direction.
    static const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Degrees run anticlockwise from the right, so a clockwise sweep is negative: a quarter fill
    // from origin 2 goes from 90 to 0.
    float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
    Vector2 c{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
    float hw = (mx.x - mn.x) * 0.5f, hh = (mx.y - mn.y) * 0.5f;
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    // The rectangle's corners must be exact, so their angles join the sweep.
    float cornerA = std::atan2(hh, hw) * 180.0f / 3.14159265f;
    // The sweep can leave 0..360, so each corner is tried at several full turns. A full clockwise
    // fill from -90 ends at -450, and meets a square's 45 degree corner at -315.
    for (float ca : {cornerA, 180 - cornerA, 180 + cornerA, 360 - cornerA})
      for (float k = -720; k <= 720; k += 360) {
        float a = ca + k;
        if ((sweep < 0 && a < start && a > start + sweep) || (sweep > 0 && a > start && a < start + sweep))
          angles.push_back(a);
      }
    // The fan joins neighbours in list order, so the added corners must be sorted into the sweep's
    // direction.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return sweep < 0 ? x > y : x < y; });
    std::vector<Vector2> pts{c}, uvs{{U(0.5f), V(0.5f)}};
    for (float a : angles) {
      float rad = a * 3.14159265f / 180.0f;
      float dx = std::cos(rad), dy = std::sin(rad);
      // The distance from the centre to whichever side this direction meets first. A near-zero
      // component would never reach its side, so it gets a huge distance and the other side wins.
      float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                         std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
      Vector2 p{c.x + dx * t, c.y + dy * t};
      pts.push_back(p);
      uvs.push_back({U((p.x - mn.x) / (mx.x - mn.x)), V((p.y - mn.y) / (mx.y - mn.y))});
    }
    d.Polygon(tex, pts, uvs, color);
    return;
  }
  d.Quad(tex, mn, mx, U(0), V(1), U(1), V(0), color);
}

}  // namespace eng
