// The window joins triangles that share a texture and clip into one batch for the graphics
// driver, also past other batches that they keep clear of. These cases draw into a real window
// (run under a virtual display: `xvfb-run -a`) and read the picture back: joining must never
// change what is drawn or the order of what overlaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Backend.h"

namespace {

using eng::ClipRect;
using eng::Color;
using eng::Renderer;
using eng::TextureId;

// Side of the square window in pixels. The quads, clips and probes below are laid out for 64, and
// the pixel index uses it as the row length.
constexpr int kSize = 64;

// A quad over the given pixel rectangle, tinted.
void Quad(Renderer& r, TextureId tex, float x, float y, float w, float h, Color c) {
  // Corners run top left, top right, bottom right, bottom left; the two triangles share the
  // diagonal from corner 0 to corner 2.
  eng::Vertex v[4] = {{x, y, 0, 0, c}, {x + w, y, 1, 0, c}, {x + w, y + h, 1, 1, c}, {x, y + h, 0, 1, c}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawGeometry(tex, v, 4, idx, 6);
}

// All four texels are the same opaque colour, so the sampled position does not matter: white shows
// a quad's tint unchanged, and blue under a white tint stays blue.
TextureId Plain(Renderer& r, unsigned char red, unsigned char green, unsigned char blue) {
  std::vector<unsigned char> px;
  for (int i = 0; i < 4; ++i) px.insert(px.end(), {red, green, blue, 255});
  return r.CreateTexture(2, 2, px.data());
}

// A pixel and the red, green and blue it must hold; alpha is not compared.
struct Probe {
  int x, y;
  unsigned char r, g, b;
};

// One scene, the pixels to look at afterwards and the exact number of batches it may cost. The
// count shows whether joining happened, the pixels whether it kept the picture right.
struct Case {
  const char* what;
  // Draws with the white and blue textures; the background is black.
  std::function<void(Renderer&, TextureId white, TextureId blue)> draw;
  std::vector<Probe> expect;
  int batches;  // sent to the driver by the time the picture is read
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

TEST(WindowBatching, JoinedTrianglesKeepTheirOrderClipsAndTextures) {
  const char* display = std::getenv("DISPLAY");
  // A machine without a display skips the test; once a display is named, failing to open the
  // window is an error.
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  std::unique_ptr<eng::Backend> backend = eng::MakeSdlBackend();
  ASSERT_TRUE(backend->Init(kSize, kSize, "batching")) << "the window cannot open on " << display;
  Renderer& r = backend->renderer();
  TextureId white = Plain(r, 255, 255, 255), blue = Plain(r, 0, 0, 255);
  ASSERT_NE(white, 0);
  ASSERT_NE(blue, 0);

  const std::vector<Case> cases = {
      {"two quads of one texture go in one batch, the later on top",
       [](Renderer& r, TextureId w, TextureId) {
         Quad(r, w, 0, 0, 64, 64, kRed);
         Quad(r, w, 0, 0, 32, 64, kGreen);
       },
       {{8, 8, 0, 255, 0}, {48, 8, 255, 0, 0}},
       1},
      {"a change of texture and back keeps the order of all three",
       [](Renderer& r, TextureId w, TextureId b) {
         Quad(r, w, 0, 0, 64, 64, kRed);
         Quad(r, b, 0, 32, 64, 32, kWhite);
         // Green overlaps the blue quad, so it may not move back into the red batch: at (8, 48) it
         // would then end up under blue.
         Quad(r, w, 0, 0, 32, 64, kGreen);
       },
       {{8, 8, 0, 255, 0}, {8, 48, 0, 255, 0}, {48, 8, 255, 0, 0}, {48, 48, 0, 0, 255}},
       3},
      {"plain colour between textured quads is a texture change too",
       [](Renderer& r, TextureId w, TextureId) {
         Quad(r, w, 0, 0, 64, 64, kRed);
         // Texture 0 draws the plain tint. It overlaps the quad that follows, so that quad cannot
         // join the first batch.
         Quad(r, 0, 0, 0, 64, 32, kGreen);
         Quad(r, w, 32, 0, 32, 64, kWhite);
       },
       {{8, 8, 0, 255, 0}, {8, 48, 255, 0, 0}, {48, 8, 255, 255, 255}},
       3},
      {"each quad keeps the clip it was drawn under",
       [](Renderer& r, TextureId w, TextureId) {
         // Both quads cover the whole window with one texture, so only the clip tells them apart;
         // if it were lost, green would cover (8, 8).
         ClipRect left{0, 0, 32, 64}, right{32, 0, 32, 64};
         r.SetClip(&left);
         Quad(r, w, 0, 0, 64, 64, kRed);
         r.SetClip(&right);
         Quad(r, w, 0, 0, 64, 64, kGreen);
         r.SetClip(nullptr);
       },
       {{8, 8, 255, 0, 0}, {48, 8, 0, 255, 0}},
       2},
      {"setting the same clip again does not split a batch",
       [](Renderer& r, TextureId w, TextureId) {
         ClipRect top{0, 0, 64, 32};
         r.SetClip(&top);
         // The quads are 64 high but the clip ends at 32, so the probes at y 48 must stay black.
         Quad(r, w, 0, 0, 32, 64, kRed);
         r.SetClip(&top);
         Quad(r, w, 32, 0, 32, 64, kGreen);
         r.SetClip(nullptr);
       },
       {{8, 8, 255, 0, 0}, {48, 8, 0, 255, 0}, {8, 48, 0, 0, 0}, {48, 48, 0, 0, 0}},
       1},
      {"a filled rectangle after a batch lands on top of it",
       [](Renderer& r, TextureId w, TextureId) {
         Quad(r, w, 0, 0, 64, 64, kRed);
         // The waiting batch has to be sent before the rectangle is filled. The expected count
         // stays 1, as the fill is not counted as a geometry batch.
         r.FillRect(0, 0, 32, 64, kGreen);
       },
       {{8, 8, 0, 255, 0}, {48, 8, 255, 0, 0}},
       1},
      {"a texture destroyed while its batch waits is still drawn",
       [](Renderer& r, TextureId, TextureId) {
         TextureId once = Plain(r, 0, 255, 0);
         Quad(r, once, 0, 0, 64, 64, kWhite);
         // Nothing has been read back yet, so the quad may still be queued here; it must come out
         // green all the same.
         r.DestroyTexture(once);
       },
       {{8, 8, 0, 255, 0}, {48, 48, 0, 255, 0}},
       1},
      {"a quad clear of everything drawn since joins the earlier batch of its texture",
       [](Renderer& r, TextureId w, TextureId b) {
         Quad(r, w, 0, 0, 32, 32, kRed);
         Quad(r, b, 0, 32, 64, 32, kWhite);
         // Ends at y 30, two pixels above the blue quad at 32, so drawing it before blue changes
         // nothing and it can join red.
         Quad(r, w, 32, 0, 32, 30, kGreen);
       },
       {{8, 8, 255, 0, 0}, {48, 8, 0, 255, 0}, {8, 48, 0, 0, 255}, {48, 48, 0, 0, 255}},
       2},
      {"a quad over a later batch is drawn after it",
       [](Renderer& r, TextureId w, TextureId b) {
         Quad(r, w, 0, 0, 32, 32, kRed);
         Quad(r, b, 32, 32, 32, 32, kWhite);
         // Covers 16 to 64 both ways and so overlaps red and blue; (24, 24) checks it over red and
         // (48, 48) over blue.
         Quad(r, w, 16, 16, 48, 48, kGreen);
       },
       {{8, 8, 255, 0, 0}, {24, 24, 0, 255, 0}, {48, 48, 0, 255, 0}},
       3},
      {"a quad within a pixel of a later batch keeps its place",
       [](Renderer& r, TextureId w, TextureId b) {
         Quad(r, w, 0, 0, 16, 16, kRed);
         Quad(r, b, 0, 32, 32, 32, kWhite);
         // Blue ends at x 32 and this starts at 32.5. They do not overlap, but a gap under one
         // pixel counts as touching, hence three batches.
         Quad(r, w, 32.5f, 32, 16, 16, kGreen);
       },
       {{8, 8, 255, 0, 0}, {8, 48, 0, 0, 255}, {40, 40, 0, 255, 0}},
       3},
      {"a batch whose pieces leave a gap lets a quad pass through the gap",
       [](Renderer& r, TextureId w, TextureId b) {
         Quad(r, w, 0, 0, 32, 32, kRed);
         Quad(r, b, 32, 0, 32, 32, kWhite);
         Quad(r, b, 0, 32, 32, 32, kWhite);
         // The two blue quads together span the whole window, so one bounding box for their batch
         // would block this quad. Tested piece by piece, it lies 8 pixels clear of both and joins
         // red.
         Quad(r, w, 40, 40, 24, 24, kGreen);
       },
       {{8, 8, 255, 0, 0}, {48, 8, 0, 0, 255}, {8, 48, 0, 0, 255}, {48, 48, 0, 255, 0}, {34, 34, 0, 0, 0}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.Clear(Color{0, 0, 0, 1});
    // The counter keeps running across cases, so only the difference belongs to this one. It is
    // taken after the pixels are read, when waiting batches have been sent.
    int64_t before = r.geometryBatches;
    c.draw(r, white, blue);
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r.ReadPixels(px, w, h));
    ASSERT_EQ(w, kSize);
    ASSERT_EQ(h, kSize);
    EXPECT_EQ(r.geometryBatches - before, c.batches);
    for (const Probe& p : c.expect) {
      // Four bytes per pixel, rows from the top without padding: probe (48, 8) starts at byte (8 *
      // 64 + 48) * 4 = 2240.
      const unsigned char* at = &px[(static_cast<size_t>(p.y) * kSize + p.x) * 4];
      EXPECT_EQ(at[0], p.r) << "at " << p.x << "," << p.y;
      EXPECT_EQ(at[1], p.g) << "at " << p.x << "," << p.y;
      EXPECT_EQ(at[2], p.b) << "at " << p.x << "," << p.y;
    }
    // Presented only after reading, since the drawn picture need not survive being presented.
    backend->Present();
  }
}

// Many overlapping, half-transparent quads of three textures: the picture with batches joined
// must match, pixel for pixel, the one drawn call by call (a clip change between calls keeps
// every call in a batch of its own, in order).
TEST(WindowBatching, JoiningPastOtherBatchesKeepsEveryPixel) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  std::unique_ptr<eng::Backend> backend = eng::MakeSdlBackend();
  ASSERT_TRUE(backend->Init(kSize, kSize, "batching")) << "the window cannot open on " << display;
  Renderer& r = backend->renderer();
  // The third entry is 0, plain colour, so only the first two are checked as created textures.
  const TextureId textures[3] = {Plain(r, 255, 255, 255), Plain(r, 0, 0, 255), 0};
  ASSERT_NE(textures[0], 0);
  ASSERT_NE(textures[1], 0);
  struct Call {
    int texture;
    float x, y, w, h;
    Color c;
  };
  // The fixed seed gives the same calls on every run of a build, so a mismatch can be repeated.
  std::mt19937 random(7);
  auto number = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<Call> calls;
  // Quads may start 8 pixels outside the window or run past its far edge, and an alpha of at least
  // 0.2 keeps each one visible, so a wrong blending order shows in the colours.
  for (int i = 0; i < 300; ++i)
    calls.push_back({static_cast<int>(random() % 3), number(-8, 60), number(-8, 60), number(1, 14), number(1, 14),
                     Color{number(0, 1), number(0, 1), number(0, 1), number(0.2f, 1)}});
  // Covers the whole window and cuts nothing off, yet it differs from having no clip, which is
  // enough to end a batch.
  const ClipRect whole{0, 0, kSize, kSize};
  // Draws the same calls either freely or with alternating clips, fills px with the picture and
  // returns how many batches it took.
  auto draw = [&](bool oneByOne, std::vector<unsigned char>& px) {
    r.Clear(Color{0, 0, 0, 1});
    int64_t before = r.geometryBatches;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (oneByOne) r.SetClip(i % 2 ? &whole : nullptr);
      const Call& c = calls[i];
      Quad(r, textures[c.texture], c.x, c.y, c.w, c.h, c.c);
    }
    r.SetClip(nullptr);
    int w = 0, h = 0;
    EXPECT_TRUE(r.ReadPixels(px, w, h));
    backend->Present();
    return r.geometryBatches - before;
  };
  std::vector<unsigned char> joined, single;
  int64_t joinedBatches = draw(false, joined);
  int64_t singleBatches = draw(true, single);
  // One batch per call proves that the reference picture was drawn without joining.
  EXPECT_EQ(singleBatches, static_cast<int64_t>(calls.size()));
  // For 300 calls the limit is 225, so more than a quarter of the batches must have been saved.
  EXPECT_LT(joinedBatches, singleBatches * 3 / 4) << "too few calls were joined to show anything";
  ASSERT_EQ(joined.size(), single.size());
  // Counts the differing bytes, so a failure reports how far the pictures are apart.
  size_t differing = 0;
  for (size_t i = 0; i < joined.size(); ++i) differing += joined[i] != single[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
