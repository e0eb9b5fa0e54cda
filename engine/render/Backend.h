#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

// Drawing of one frame. The window backend draws with SDL2; the headless one draws nothing
// but answers the same calls, so layout and hit tests behave alike.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int width() const = 0;   // the drawing surface in reference pixels
  virtual int height() const = 0;
  virtual void Clear(Color c) = 0;
  // A filled rectangle in reference pixels, origin at the top left.
  virtual void FillRect(float x, float y, float w, float h, Color c) = 0;
};

// The machine side of the frame loop: window or nothing, events, clock, presentation.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(int refWidth, int refHeight, const std::string& title) = 0;
  virtual void PollEvents() = 0;          // feeds Input; sets quitRequested on the close button
  virtual void Present() = 0;             // shows the frame drawn into renderer()
  virtual Renderer& renderer() = 0;
  virtual double Now() = 0;               // seconds
  virtual void WaitFrame(double frameSeconds, double frameStart) = 0;
  virtual bool headless() const = 0;
  bool quitRequested = false;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace eng
