/*
 * Handles the device language and the screenshot around the game's run. The language is applied in
 * two steps: Start sets the device locale before the game starts, and AfterGameStart sets the
 * game's own language once GameManager can exist. For a screenshot, Start leaves a Shot in a
 * static slot, the renderer's callback fills it during the run, and Finish writes it out
 * afterwards.
 */
#include "app/UiSetup.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/CoreLayouts.h"
#include "core/GameManager.h"
#include "core/NativeLanguage.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"

namespace {
struct Shot {
  std::string file;
  long long frame = 0;  // the frame to keep (1-based)
  long long presented = 0;
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool taken = false;
};
std::unique_ptr<Shot>& TheShot() {
  static std::unique_ptr<Shot> s;
  return s;
}
}  // namespace

void UiSetup::Declare(eng::CommandLine& cl) {
  cl.Value("lang", "CODE",
           "the device language, one of en, ko, ja, zh-CN, zh-TW, de, it, es, fr, id, pt, vi, tr, th,\n"
           "ru, hi (default: the locale; any other code plays in English)");
  cl.Value("screenshot", "FILE", "write a PNG of the window after the last frame (with --frames) and exit");
}

bool UiSetup::Start(const eng::CommandLine& cl, std::string& error) {
  RegisterCoreLayouts();
  eng::Layout::InstallSceneLoader();
  if (auto lang = cl.Get("lang")) {
    // Checks only the form: 1 to 16 letters, hyphens or underscores. "xx" passes, as whether the
    // game has the language is not decided here.
    if (lang->empty() || lang->size() > 16 ||
        lang->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") != std::string::npos) {
      error = "--lang needs a language code such as en, ko or zh-CN, not '" + *lang + "'";
      return false;
    }
    NativeLanguage::SetDeviceLocale(*lang);
  }
  if (auto file = cl.Get("screenshot")) {
    auto frames = cl.Get("frames");
    if (!frames) {
      error = "--screenshot needs --frames N";
      return false;
    }
    if (eng::Engine::Get().backend()->headless()) {
      error = "--screenshot needs the window (it cannot be used with --headless)";
      return false;
    }
    auto shot = std::make_unique<Shot>();
    shot->file = *file;
    shot->frame = std::max(1LL, std::atoll(frames->c_str()));
    // The callback keeps this plain pointer. It stays valid because the static slot owns the Shot
    // for the rest of the run.
    Shot* s = shot.get();
    TheShot() = std::move(shot);
    eng::Engine::Get().renderer()->beforePresent = [s](eng::Renderer& r) {
      // The count goes up before the comparison, so 1 means the first frame presented. A run that
      // ends before the chosen frame leaves taken false, which Finish reports.
      if (++s->presented == s->frame) s->taken = r.ReadPixels(s->rgba, s->w, s->h);
    };
  }
  return true;
}

void UiSetup::AfterGameStart(const eng::CommandLine& cl) {
  auto lang = cl.Get("lang");
  if (!lang) return;
  // Cuts off the region: "pt-BR" gives "pt", and a code with no separator is kept whole.
  std::string code = lang->substr(0, lang->find_first_of("-_"));
  // The base alone cannot tell the two Chinese settings apart, so the full option is searched:
  // "zh-CN" gives "zhs", "zh-TW" and plain "zh" give "zht".
  if (code == "zh") code = lang->find("CN") != std::string::npos ? "zhs" : "zht";
  // "in" is the older code for Indonesian.
  if (code == "in") code = "id";
  if (GameManager* gm = GameManager::Instance()) gm->set_myLanguage(code);
}

bool UiSetup::Finish(std::string& error) {
  auto& s = TheShot();
  if (!s) return true;
  if (!s->taken) {
    error = "no frame was drawn for the screenshot";
    return false;
  }
  // The last argument is the row length in bytes: four a pixel, with no gap between rows.
  if (!stbi_write_png(s->file.c_str(), s->w, s->h, 4, s->rgba.data(), s->w * 4)) {
    error = "the screenshot cannot be written to " + s->file;
    return false;
  }
  eng::Log::Info("Screenshot written to {0}", s->file);
  return true;
}
