/*
 * Draws soft-edged shapes into one buffer of RGBA bytes and writes it out as a PNG. The filled
 * shapes work out how much of each pixel they cover and hand that to Blend, which clips to the
 * canvas and lays the colour over what is there, so the order of calls decides what ends up on
 * top. CutRoundRect goes round Blend and lowers the stored alpha itself. Mix, Shade and Hsv stand
 * apart from the canvas and only compute colours.
 */
#include "tools/art-gen/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace art {

// Source-over blending for colours not multiplied by alpha, hence the division by the resulting
// alpha. Opaque white at coverage 0.5 on an empty pixel gives oa 0.5, colour still 255 and alpha
// 127.
void Canvas::Blend(int x, int y, Rgba c, float cov) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || cov <= 0) return;
  uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  float sa = (c.a / 255.0f) * std::min(1.0f, cov);
  float da = d[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto ch = [&](uint8_t s, uint8_t dd) {
    return static_cast<uint8_t>(std::clamp((s * sa + dd * da * (1 - sa)) / oa, 0.0f, 255.0f));
  };
  d[0] = ch(c.r, d[0]);
  d[1] = ch(c.g, d[1]);
  d[2] = ch(c.b, d[2]);
  d[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f, 0.0f, 255.0f));
}

void Canvas::Circle(float cx, float cy, float r, Rgba c) {
  // The box reaches a pixel past the radius to take in the soft edge; Blend drops whatever falls
  // off the canvas.
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Distance is taken from the pixel's centre: coverage is 0.5 exactly on the radius, full
      // half a pixel inside it and zero half a pixel outside.
      Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
    }
}

void Canvas::Ring(float cx, float cy, float r, float t, Rgba c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // The lesser of "inside the outer circle" and "outside the inner one". Thickness grows
      // inwards: r 24 and t 6 fill from 18 to 24.
      float cov = std::min(std::clamp(r - d + 0.5f, 0.0f, 1.0f), std::clamp(d - (r - t) + 0.5f, 0.0f, 1.0f));
      Blend(x, y, c, cov);
    }
}

namespace {
// How much of the pixel (x, y) the rounded rectangle covers, 0 to 1, with a one-pixel soft edge.
float RoundRectCover(int x, int y, float x0, float y0, float w, float h, float rad) {
  if (rad <= 0) return 1;
  float px = x + 0.5f, py = y + 0.5f;
  // How far the pixel lies beyond the corner's centre on each axis, zero along the straight
  // stretch, so one distance formula serves both corners and sides.
  float qx = std::max({x0 + rad - px, px - (x0 + w - rad), 0.0f});
  float qy = std::max({y0 + rad - py, py - (y0 + h - rad), 0.0f});
  return std::clamp(rad - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f);
}
}  // namespace

void Canvas::RoundRect(float x0, float y0, float w, float h, float rad, Rgba c) {
  // A radius over half the shorter side would make the corners overlap; at exactly half, the ends
  // are full semicircles.
  rad = std::min({rad, w / 2, h / 2});
  for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y0 + h)); ++y)
    for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x0 + w)); ++x)
      Blend(x, y, c, RoundRectCover(x, y, x0, y0, w, h, rad));
}

void Canvas::CutRoundRect(float x0, float y0, float w, float h, float rad) {
  rad = std::min({rad, w / 2, h / 2});
  // The bytes are written directly here, without Blend's bounds check, so the loops themselves
  // must stay on the canvas.
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h_, static_cast<int>(std::ceil(y0 + h))); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w_, static_cast<int>(std::ceil(x0 + w))); ++x) {
      uint8_t& a = px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3];
      // Only alpha shrinks and the colour stays: coverage 0.5 takes 255 to 128.
      a = static_cast<uint8_t>(std::lround(a * (1 - RoundRectCover(x, y, x0, y0, w, h, rad))));
    }
}

void Canvas::Polygon(const std::vector<std::pair<float, float>>& pts, Rgba c) {
  // With no points these limits stay crossed and the row loop never runs.
  float minY = 1e9f, maxY = -1e9f;
  for (auto& p : pts) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  // Four samples a pixel up and down give the edges a little softness.
  for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(h_ - 1, static_cast<int>(maxY)); ++y) {
    // The four samples add up here so that each pixel is blended once per row; blending them one
    // by one would compound a translucent colour.
    std::vector<float> acc(static_cast<size_t>(w_), 0);
    for (int s = 0; s < 4; ++s) {
      float sy = y + (s + 0.5f) / 4;
      std::vector<float> xs;
      for (size_t i = 0; i < pts.size(); ++i) {
        auto a = pts[i], b = pts[(i + 1) % pts.size()];
        // The half-open test counts a shared vertex once, keeping crossings in pairs, and skips
        // level edges, which would divide by zero below.
        if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
          xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings pair up as entry and exit, so overlapping parts follow the even-odd rule.
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = std::max(0, static_cast<int>(xs[i])); x <= std::min(w_ - 1, static_cast<int>(xs[i + 1])); ++x) {
          float l = std::max(xs[i], static_cast<float>(x)), r = std::min(xs[i + 1], static_cast<float>(x + 1));
          if (r > l) acc[static_cast<size_t>(x)] += (r - l) / 4;
        }
    }
    for (int x = 0; x < w_; ++x) Blend(x, y, c, acc[static_cast<size_t>(x)]);
  }
}

void Canvas::Number(int n, float cx, float cy, float cell, Rgba c) {
  // Each string holds five rows of three dots, top row first.
  static const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111"};
  // n must not be negative: every character is used as a digit index.
  std::string s = std::to_string(n);
  // A digit takes 3 cells plus 1 of gap, less the last gap: two digits at cell 3 span 21 pixels.
  float totalW = (static_cast<float>(s.size()) * 4 - 1) * cell;
  float x0 = cx - totalW / 2, y0 = cy - 2.5f * cell;
  for (size_t k = 0; k < s.size(); ++k) {
    const char* d = digits[s[k] - '0'];
    for (int r = 0; r < 5; ++r)
      for (int q = 0; q < 3; ++q)
        if (d[r * 3 + q] == '1')
          RoundRect(x0 + (static_cast<float>(k) * 4 + q) * cell, y0 + r * cell, cell, cell, cell * 0.2f, c);
  }
}

bool Canvas::SavePng(const std::string& file) const {
  return stbi_write_png(file.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
}

Rgba Mix(Rgba a, Rgba b, float t) {
  auto m = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba Shade(Rgba c, float k) {
  auto s = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

Rgba Hsv(float h, float s, float v, uint8_t a) {
  // Callers may pass any angle, since it is wrapped into one turn; fmod keeps the sign, so
  // negatives need the extra 360.
  h = std::fmod(h, 360.0f);
  if (h < 0) h += 360;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  int seg = static_cast<int>(h / 60);
  switch (seg) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto u = [&](float f) { return static_cast<uint8_t>(std::clamp((f + m) * 255.0f, 0.0f, 255.0f)); };
  return {u(r), u(g), u(b), a};
}

}  // namespace art
