#include <cstdint>

#include "engine/input/Input.h"
#include "engine/render/Backend.h"

namespace eng {

namespace {
class NullRenderer final : public Renderer {
 public:
  int w = 720, h = 1280;
  int width() const override { return w; }
  int height() const override { return h; }
  void Clear(Color) override {}
  void FillRect(float, float, float, float, Color) override {}
  // Texture ids are handed out so that callers cache them as they would with a window.
  TextureId CreateTexture(int, int, const unsigned char*) override {
    ++texturesCreated;
    return nextTexture_++;
  }
  void DestroyTexture(TextureId) override {}
  void DrawGeometry(TextureId, const Vertex*, int, const int*, int indexCount) override {
    ++geometryCalls;
    trianglesDrawn += indexCount / 3;
  }
  void SetClip(const ClipRect*) override {}
  bool ReadPixels(std::vector<unsigned char>&, int&, int&) override { return false; }

 private:
  TextureId nextTexture_ = 1;
};

// No window: a virtual clock that advances exactly one frame per frame, so runs repeat.
class HeadlessBackend final : public Backend {
 public:
  bool Init(int w, int h, const std::string&) override {
    renderer_.w = w;
    renderer_.h = h;
    Screen::SetSize(w, h);
    return true;
  }
  void PollEvents() override {}
  void Present() override {
    if (renderer_.beforePresent) renderer_.beforePresent(renderer_);
  }
  Renderer& renderer() override { return renderer_; }
  double Now() override { return static_cast<double>(frames_) * frameSeconds_; }
  // Counting frames instead of adding up their lengths keeps the clock exact: a sum of 1/60
  // drifts below whole seconds and would make a real-time wait end a frame late.
  void WaitFrame(double frameSeconds, double) override {
    frameSeconds_ = frameSeconds;
    ++frames_;
  }
  bool headless() const override { return true; }

 private:
  NullRenderer renderer_;
  int64_t frames_ = 0;
  double frameSeconds_ = 1.0 / 60.0;
};
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
