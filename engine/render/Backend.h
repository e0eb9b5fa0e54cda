#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A texture made by a renderer; 0 means none. Ids are only valid for the renderer that made
// them (see Renderer::generation).
using TextureId = int;

// One corner of a drawn triangle: reference pixels with the origin at the top left, texture
// coordinates from 0 to 1, and a tint.
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color color;
};

// A clip rectangle in reference pixels, origin at the top left.
struct ClipRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Drawing of one frame. The window backend draws with SDL2; the headless one draws nothing
// but answers the same calls, so layout and hit tests behave alike.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer() = default;
  virtual int width() const = 0;  // the drawing surface in reference pixels
  virtual int height() const = 0;
  virtual void Clear(Color c) = 0;
  // A filled rectangle in reference pixels, origin at the top left.
  virtual void FillRect(float x, float y, float w, float h, Color c) = 0;

  // Textures from straight (not premultiplied) RGBA pixels, rows from the top.
  virtual TextureId CreateTexture(int w, int h, const unsigned char* rgba) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  // Indexed triangles; tex 0 draws plain colour.
  virtual void DrawGeometry(TextureId tex, const Vertex* v, int vertexCount, const int* indices, int indexCount) = 0;
  // Limits drawing to a rectangle; null lifts the limit.
  virtual void SetClip(const ClipRect* clip) = 0;
  // The last presented frame (or the frame being drawn) as RGBA rows from the top; false when
  // there is no picture (headless).
  virtual bool ReadPixels(std::vector<unsigned char>& rgba, int& w, int& h) = 0;

  // A number no other renderer of this process shares, so cached texture ids of a renderer
  // that is gone are never used with a new one.
  uint64_t generation() const { return generation_; }
  // Counted in both backends, for tests and benchmarks.
  int64_t geometryCalls = 0;
  int64_t trianglesDrawn = 0;
  int64_t texturesCreated = 0;
  // Batches of triangles sent to the graphics driver (the window joins consecutive calls that
  // share a texture and clip); 0 headless.
  int64_t geometryBatches = 0;
  // Called by the backend just before a frame is shown (screenshots read the frame here).
  std::function<void(Renderer&)> beforePresent;

 private:
  uint64_t generation_;
};

// The machine side of the frame loop: window or nothing, events, clock, presentation.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(int refWidth, int refHeight, const std::string& title) = 0;
  virtual void PollEvents() = 0;  // feeds Input; sets quitRequested on the close button
  virtual void Present() = 0;     // shows the frame drawn into renderer()
  virtual Renderer& renderer() = 0;
  virtual double Now() = 0;  // seconds
  virtual void WaitFrame(double frameSeconds, double frameStart) = 0;
  virtual bool headless() const = 0;
  // Keeps the display from dimming or sleeping while the game runs (true) or lets it (false).
  virtual void SetKeepScreenOn(bool) {}
  // The pace of presented frames; the window waits this long per frame, whatever the engine's own step.
  // Headless runs keep their fixed virtual step.
  virtual void SetFrameRate(double) {}
  bool quitRequested = false;
  // Set by the window when the app goes to the background (minimised) or comes back.
  bool appPaused = false;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace eng
