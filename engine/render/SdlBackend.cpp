#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Backend.h"
#include "engine/ui/TextComposition.h"

namespace eng {

namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    default:
      break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  return KeyCode::None;
}

// Triangles are handed to SDL in batches, since every batch costs the graphics driver a pipeline
// set-up of its own (with a software rasteriser about as much as drawing a thousand small
// triangles). A call joins the batch before it when both use the same texture. It may also join
// an earlier batch of its texture when nothing drawn since then comes near it: blending is done
// pixel by pixel, so triangles that share no pixel give the same picture in either order. Calls
// that do overlap keep their order. A batch list is sent before anything that draws, reads or
// changes state (a clip, a texture going away).
class SdlRenderer final : public Renderer {
 public:
  SDL_Renderer* r = nullptr;
  SDL_Texture* target = nullptr;  // the reference surface every frame is drawn into
  int w = 720, h = 1280;
  ~SdlRenderer() override {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  }
  int width() const override { return w; }
  int height() const override { return h; }
  void Clear(Color c) override {
    Flush();
    ApplyClip(std::nullopt);
    SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_RenderClear(r);
  }
  void FillRect(float x, float y, float fw, float fh, Color c) override {
    Flush();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_FRect rect{x, y, fw, fh};
    SDL_RenderFillRectF(r, &rect);
  }
  TextureId CreateTexture(int tw, int th, const unsigned char* rgba) override {
    ++texturesCreated;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) {
      Log::Warning("A texture of {0}x{1} cannot be made: {2}", tw, th, SDL_GetError());
      return 0;
    }
    SDL_UpdateTexture(t, nullptr, rgba, tw * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = nextTexture_++;
    textures_[id] = t;
    return id;
  }
  void DestroyTexture(TextureId id) override {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    for (size_t i = 0; i < waiting_; ++i)
      if (batches_[i].texture == it->second) {
        Flush();
        break;
      }
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
  }
  void DrawGeometry(TextureId tex, const Vertex* v, int n, const int* idx, int ni) override {
    ++geometryCalls;
    trianglesDrawn += ni / 3;
    if (n <= 0 || ni <= 0) return;
    SDL_Texture* t = nullptr;
    if (tex) {
      auto it = textures_.find(tex);
      if (it != textures_.end()) t = it->second;
    }
    Box box{v[0].x, v[0].y, v[0].x, v[0].y};
    for (int i = 1; i < n; ++i) {
      box.x0 = std::min(box.x0, v[i].x);
      box.y0 = std::min(box.y0, v[i].y);
      box.x1 = std::max(box.x1, v[i].x);
      box.y1 = std::max(box.y1, v[i].y);
    }
    Batch& b = BatchFor(t, box);
    int base = static_cast<int>(b.verts.size());
    for (int i = 0; i < n; ++i)
      b.verts.push_back({{v[i].x, v[i].y},
                         {U8(v[i].color.r), U8(v[i].color.g), U8(v[i].color.b), U8(v[i].color.a)},
                         {v[i].u, v[i].v}});
    for (int i = 0; i < ni; ++i) b.indices.push_back(base + idx[i]);
  }
  void SetClip(const ClipRect* c) override {
    if (!c) {
      ApplyClip(std::nullopt);
      return;
    }
    // An empty clip must hide everything; SDL reads a zero-sized rectangle as "no clip".
    SDL_Rect rect{static_cast<int>(std::floor(c->x)), static_cast<int>(std::floor(c->y)),
                  std::max(1, static_cast<int>(std::ceil(c->w))), std::max(1, static_cast<int>(std::ceil(c->h)))};
    if (c->w <= 0 || c->h <= 0) rect = {-10, -10, 1, 1};
    ApplyClip(rect);
  }
  bool ReadPixels(std::vector<unsigned char>& rgba, int& outW, int& outH) override {
    Flush();
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
      Log::Warning("The frame cannot be read: {0}", SDL_GetError());
      return false;
    }
    outW = w;
    outH = h;
    return true;
  }
  // Sends the waiting batches to SDL, in order.
  void Flush() {
    for (size_t i = 0; i < waiting_; ++i) {
      Batch& b = batches_[i];
      ++geometryBatches;
      SDL_RenderGeometry(r, b.texture, b.verts.data(), static_cast<int>(b.verts.size()), b.indices.data(),
                         static_cast<int>(b.indices.size()));
      b.verts.clear();
      b.indices.clear();
      b.pieces.clear();
    }
    waiting_ = 0;
  }
  // SDL lifts the clip whenever the render target changes; the next clip asked for is applied anew.
  void ClipLifted() { clip_.reset(); }
  static Uint8 U8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

 private:
  // A rectangle in reference pixels that holds a call's vertices.
  struct Box {
    float x0, y0, x1, y1;
  };
  struct Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    Box bounds{};             // holds every piece
    std::vector<Box> pieces;  // one per call joined, for telling what it may pass
  };
  // How far back a call looks for a batch of its texture, and how many pieces it compares itself
  // with on the way; past either it starts a batch of its own, which is always right.
  static constexpr size_t kLookBack = 16;
  static constexpr int kMostComparisons = 512;

  // Boxes that come within a pixel of each other count as touching: a pixel on the seam may be
  // drawn by both, and scaling the frame must not bring them together.
  static bool Near(const Box& a, const Box& b) {
    return a.x0 < b.x1 + 1 && b.x0 < a.x1 + 1 && a.y0 < b.y1 + 1 && b.y0 < a.y1 + 1;
  }
  // The batch a call of texture t over box joins: the latest batch of t if every batch after it
  // keeps clear of the box, else a new batch at the end.
  Batch& BatchFor(SDL_Texture* t, Box box) {
    // Vertices that are not numbers compare as false everywhere: such a call is kept in place.
    bool sound = box.x0 <= box.x1 && box.y0 <= box.y1;
    int comparisons = 0;
    for (size_t j = waiting_; sound && j > 0 && waiting_ - j < kLookBack; --j) {
      Batch& b = batches_[j - 1];
      if (b.texture == t) {
        b.bounds = {std::min(b.bounds.x0, box.x0), std::min(b.bounds.y0, box.y0), std::max(b.bounds.x1, box.x1),
                    std::max(b.bounds.y1, box.y1)};
        b.pieces.push_back(box);
        return b;
      }
      if (!Near(b.bounds, box)) continue;
      bool clear = true;
      for (const Box& p : b.pieces)
        if (++comparisons > kMostComparisons || Near(p, box)) {
          clear = false;
          break;
        }
      if (!clear) break;
    }
    if (waiting_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[waiting_++];
    b.texture = t;
    b.bounds = box;
    b.pieces.push_back(box);
    return b;
  }
  // Sets SDL's clip (none: nullopt); batches drawn under the old clip are sent first.
  void ApplyClip(std::optional<SDL_Rect> clip) {
    bool same = clip.has_value() == clip_.has_value() &&
                (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
    if (same) return;
    Flush();
    clip_ = clip;
    SDL_RenderSetClipRect(r, clip ? &*clip : nullptr);
  }
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  // The batches waiting to be sent, in drawing order: the first waiting_ of them. The rest are
  // kept empty so that their buffers are reused from frame to frame.
  std::vector<Batch> batches_;
  size_t waiting_ = 0;
  std::optional<SDL_Rect> clip_;  // what SDL clips to now
  TextureId nextTexture_ = 1;
};

// A real window: the reference surface (portrait) scaled to fit the screen, letterboxed.
class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    if (renderer_.target) SDL_DestroyTexture(renderer_.target);
    if (renderer_.r) SDL_DestroyRenderer(renderer_.r);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
  }
  bool Init(int refW, int refH, const std::string& title) override {
    // Presenting a frame makes the graphics driver take and give back a buffer of the window's
    // size. The C library would hand such a block to the kernel on every free and fault its
    // pages in again on the next frame; keeping freed memory in the heap makes it plain reuse.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      Log::Error("The window cannot open: {0}", SDL_GetError());
      return false;
    }
    started_ = true;
    SDL_Rect usable{0, 0, refW, refH};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(refH),
                            0.92f * static_cast<float>(usable.w) / static_cast<float>(refW)});
    int winW = std::max(1, static_cast<int>(static_cast<float>(refW) * scale));
    int winH = std::max(1, static_cast<int>(static_cast<float>(refH) * scale));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error("The window cannot open: {0}", SDL_GetError());
      return false;
    }
    renderer_.r = SDL_CreateRenderer(window_, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_.r) renderer_.r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_.r) {
      Log::Error("No renderer: {0}", SDL_GetError());
      return false;
    }
    renderer_.w = refW;
    renderer_.h = refH;
    SDL_RenderSetLogicalSize(renderer_.r, refW, refH);
    // Frames are drawn at the reference size and then scaled into the window, so what is drawn
    // (and what a screenshot reads) does not depend on the window's size.
    renderer_.target = SDL_CreateTexture(renderer_.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, refW, refH);
    if (renderer_.target) {
      SDL_SetTextureScaleMode(renderer_.target, SDL_ScaleModeLinear);
      SDL_SetRenderTarget(renderer_.r, renderer_.target);
    } else {
      Log::Warning("No reference surface ({0}); drawing straight into the window", SDL_GetError());
    }
    Screen::SetSize(refW, refH);
    SDL_StartTextInput();
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    start_ = SDL_GetPerformanceCounter();
    return true;
  }
  void PollEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quitRequested = true;
          break;
        case SDL_MOUSEMOTION:
          Input::FeedPointerMove(ToScreen(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          Input::FeedPointerButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (!e.key.repeat) Input::FeedKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
          break;
        case SDL_TEXTINPUT:
          TextComposition::Set({});
          Input::FeedText(e.text.text);
          break;
        case SDL_TEXTEDITING:
          TextComposition::Set(e.edit.text);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) appPaused = true;
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) appPaused = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          appPaused = true;
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          appPaused = false;
          break;
        default:
          break;
      }
    }
  }
  void Present() override {
    renderer_.Flush();
    if (renderer_.beforePresent) renderer_.beforePresent(renderer_);
    if (renderer_.target) {
      SDL_SetRenderTarget(renderer_.r, nullptr);
      SDL_RenderSetClipRect(renderer_.r, nullptr);
      SDL_SetRenderDrawColor(renderer_.r, 0, 0, 0, 255);
      SDL_RenderClear(renderer_.r);
      SDL_RenderCopy(renderer_.r, renderer_.target, nullptr, nullptr);
      SDL_RenderPresent(renderer_.r);
      SDL_SetRenderTarget(renderer_.r, renderer_.target);
      renderer_.ClipLifted();
    } else {
      SDL_RenderPresent(renderer_.r);
    }
  }
  Renderer& renderer() override { return renderer_; }
  double Now() override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_; }
  // Frames keep to a fixed schedule, one period apart, and the thread sleeps until the next one
  // is due. A frame that overran its slot starts the next at once; one that fell a whole period
  // behind restarts the schedule from itself, so a stall is not followed by a burst of frames.
  void WaitFrame(double frameSeconds, double frameStart) override {
    if (frameSeconds_ > 0) frameSeconds = frameSeconds_;
    double due = nextFrame_ + frameSeconds;
    if (nextFrame_ == 0 || due < frameStart) due = frameStart + frameSeconds;
    nextFrame_ = due;
    double left = due - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  bool headless() const override { return false; }
  void SetKeepScreenOn(bool on) override {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  void SetFrameRate(double fps) override { frameSeconds_ = fps > 0 ? 1.0 / fps : 0; }

 private:
  // Window coordinates (logical, top-left origin) to screen pixels with a bottom-left origin.
  Vector2 ToScreen(int x, int y) const { return {static_cast<float>(x), static_cast<float>(renderer_.h - y)}; }
  SDL_Window* window_ = nullptr;
  SdlRenderer renderer_;
  bool started_ = false;
  double nextFrame_ = 0;     // when the frame being waited for is due
  double frameSeconds_ = 0;  // the asked-for frame length; 0: the engine's
  double freq_ = 1;
  Uint64 start_ = 0;
};
}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
