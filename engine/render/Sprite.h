#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Backend.h"

namespace eng {

// Pixels that can be drawn: decoded when first drawn by a real renderer, so headless runs only
// read the image's size.
class Texture {
 public:
  // From an image file (PNG); null with an error naming the file when it cannot be read.
  static std::shared_ptr<Texture> FromFile(const std::string& file);
  // From encoded bytes (a downloaded PNG); null when they do not decode.
  static std::shared_ptr<Texture> FromEncoded(const std::vector<unsigned char>& bytes, std::string name);
  // From straight RGBA pixels.
  static std::shared_ptr<Texture> FromPixels(int w, int h, std::vector<unsigned char> rgba, std::string name);
  ~Texture();

  int width() const { return w_; }
  int height() const { return h_; }
  const std::string& name() const { return name_; }
  // The renderer's texture, made on first use; 0 when the pixels cannot be had.
  TextureId IdFor(Renderer& r);
  // The pixels (decoded on demand); empty when they cannot be read.
  const std::vector<unsigned char>& pixels();

 private:
  std::string name_, file_;
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> rgba_;
  bool decoded_ = false;
  uint64_t generation_ = 0;
  TextureId id_ = 0;
  Renderer* renderer_ = nullptr;
};

// A picture: a rectangle of a texture with a pivot and the borders a sliced image keeps.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, w = 0, h = 0;  // in the texture, pixels from the top left
  Vector2 pivot{0.5f, 0.5f};
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  float pixelsPerUnit = 100;
  Vector2 size() const { return {w, h}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by resource path ("Sprite/UI/Button_Ok"), loaded once. Borders of sliced sprites
// come from "SpriteMeta" files: each folder may hold one, mapping a sprite's file name to
// {"border": [left, bottom, right, top]} and optionally {"pivot": [x, y]}.
class SpriteCache {
 public:
  static SpritePtr Load(std::string_view path);
  static bool Exists(std::string_view path);
  static SpritePtr FromTexture(std::shared_ptr<Texture> t, Vector2 pivot = {0.5f, 0.5f});
  static void Clear();
};

}  // namespace eng
