#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture being drawn: straight RGBA, antialiased shapes blended over what is there.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}
  int width() const { return w_; }
  int height() const { return h_; }
  void Blend(int x, int y, Rgba c, float coverage);
  void Circle(float cx, float cy, float r, Rgba c);
  void Ring(float cx, float cy, float r, float thickness, Rgba c);
  void RoundRect(float x, float y, float w, float h, float radius, Rgba c);
  // Makes the rounded rectangle transparent again (a hole in what was drawn).
  void CutRoundRect(float x, float y, float w, float h, float radius);
  void Polygon(const std::vector<std::pair<float, float>>& pts, Rgba c);
  // A number in a blocky 3x5 digit font, cell pixels per dot, centred at (cx, cy).
  void Number(int n, float cx, float cy, float cell, Rgba c);
  bool SavePng(const std::string& file) const;

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float k);  // k < 1 darker, > 1 lighter
Rgba Hsv(float h, float s, float v, uint8_t a = 255);

}  // namespace art
