#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Backend.h"

namespace eng {

namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  return KeyCode::None;
}

class SdlRenderer final : public Renderer {
 public:
  SDL_Renderer* r = nullptr;
  int w = 720, h = 1280;
  int width() const override { return w; }
  int height() const override { return h; }
  void Clear(Color c) override {
    SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_RenderClear(r);
  }
  void FillRect(float x, float y, float fw, float fh, Color c) override {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_FRect rect{x, y, fw, fh};
    SDL_RenderFillRectF(r, &rect);
  }
  static Uint8 U8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// A real window: the reference surface (portrait) scaled to fit the screen, letterboxed.
class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    if (renderer_.r) SDL_DestroyRenderer(renderer_.r);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
  }
  bool Init(int refW, int refH, const std::string& title) override {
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
    renderer_.r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_.r) renderer_.r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_.r) {
      Log::Error("No renderer: {0}", SDL_GetError());
      return false;
    }
    renderer_.w = refW;
    renderer_.h = refH;
    SDL_RenderSetLogicalSize(renderer_.r, refW, refH);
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
        case SDL_QUIT: quitRequested = true; break;
        case SDL_MOUSEMOTION: Input::FeedPointerMove(ToScreen(e.motion.x, e.motion.y)); break;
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
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        default: break;
      }
    }
  }
  void Present() override { SDL_RenderPresent(renderer_.r); }
  Renderer& renderer() override { return renderer_; }
  double Now() override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_; }
  void WaitFrame(double frameSeconds, double frameStart) override {
    double left = frameStart + frameSeconds - Now();
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  bool headless() const override { return false; }

 private:
  // Window coordinates (logical, top-left origin) to screen pixels with a bottom-left origin.
  Vector2 ToScreen(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(renderer_.h - y)};
  }
  SDL_Window* window_ = nullptr;
  SdlRenderer renderer_;
  bool started_ = false;
  double freq_ = 1;
  Uint64 start_ = 0;
};
}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
