// The real window under a virtual X server: a popup with Latin, Korean, Thai and Hindi texts is
// drawn, read back and written to the build folder (ui-popup.png) for a person to look at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/LocalizingManager.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/render/Font.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "tests/core/UiCoreFixture.h"

extern char** environ;

namespace coretest {

namespace {
// A virtual display of our own, stopped (by its process id) when the test ends.
class VirtualDisplay {
 public:
  // Tries display numbers 90 to 139 and returns true once a server's socket has appeared. On
  // failure it returns false and why() tells the reason, which the test uses as its skip message.
  bool Start() {
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/bin/Xvfb")) return Fail("Xvfb is not installed");
    for (int n = 90; n < 140; ++n) {
      std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
      // Either a socket or a lock file marks the number as taken, so both are checked.
      if (fs::exists(sock) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      std::string disp = ":" + std::to_string(n);
      std::vector<std::string> args = {"/usr/bin/Xvfb", disp, "-screen", "0", "800x1400x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      // argv points into the strings of args, so args must stay unchanged until the spawn call has
      // returned. The list has to end with a null pointer.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      // The server's standard output and error are discarded, to keep them out of the test's own
      // output.
      posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
      int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&fa);
      if (rc != 0) return Fail("Xvfb cannot start");
      // The spawn returns before the server is ready. The socket is polled for at most 100 * 50 ms
      // = 5 s.
      for (int i = 0; i < 100 && !fs::exists(sock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!fs::exists(sock)) {
        // The silent server is ended and reaped before the next number is tried, because the next
        // spawn overwrites pid_.
        Stop();
        continue;
      }
      display_ = disp;
      return true;
    }
    return Fail("no free display number");
  }
  // Waiting after the signal reaps the child, so no zombie is left. Resetting pid_ makes a second
  // call do nothing, which matters because the test calls this and the destructor calls it again.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // Also covers a failed ASSERT, which returns from the test before its own Stop call.
  ~VirtualDisplay() { Stop(); }
  const std::string& display() const { return display_; }
  const std::string& why() const { return why_; }

 private:
  bool Fail(std::string w) {
    why_ = std::move(w);
    return false;
  }
  pid_t pid_ = -1;
  std::string display_, why_;
};

// How many pixels of a screen rectangle (top-left origin) differ clearly from the given colour.
int Ink(const std::vector<unsigned char>& px, int w, int x0, int y0, int x1, int y1, const unsigned char bg[3]) {
  int n = 0;
  for (int y = std::max(0, y0); y < y1; ++y)
    for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Sums the differences of red, green and blue. Against the panel's 236, 232, 220, a pixel of
      // 196, 192, 180 gives 40 + 40 + 40 = 120 and does not count yet; one step darker does. This
      // leaves out faint blending at the edges of letters.
      if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 120) ++n;
    }
  return n;
}
}  // namespace

class UiScreenshotTest : public UiCoreTest {};

TEST_F(UiScreenshotTest, TheWindowShowsAPopupWithEveryScriptDrawn) {
  VirtualDisplay xvfb;
  if (!xvfb.Start()) GTEST_SKIP() << "no virtual display can be made: " << xvfb.why();
  // The value is copied into a string because a later setenv may invalidate the pointer that
  // getenv returned.
  std::string oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  // The same world, now with a window.
  eng::Engine& e = eng::Engine::Get();
  // The fixture has already started the engine without a window, so it is shut down first and
  // canvas_ is built anew below.
  e.Shutdown();
  eng::EngineConfig cfg;
  cfg.headless = false;
  cfg.data = dataDir_.string();
  cfg.resources = resourceDir_.string();
  cfg.logToFile = false;
  cfg.seedSet = true;
  ASSERT_TRUE(e.Init(cfg)) << "the window cannot open on " << xvfb.display();
  eng::SpriteCache::Clear();
  canvas_ = eng::GameObject::Create("UI");
  canvas_->AddComponent<eng::RectTransform>();
  canvas_->AddComponent<eng::CanvasScaler>();
  canvas_->AddComponent<eng::Canvas>();
  eng::RectTransform::Ensure(eng::GameObject::Create("UIPopup", canvas_))->FillParent();
  auto copy = [&](const char* path) {
    std::filesystem::path from = std::filesystem::path(TD_TEST_BINARY_DIR) / "resources" / path;
    std::filesystem::path to = resourceDir_ / path;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  };
  copy("Prefab/Popup/UiTestPopup.json");
  // The buttons' labels are keyed messages.
  eng::GameObject* texts = eng::GameObject::Create("Localization");
  // The object stays inactive until _jsonFile is filled, so that the component has its messages
  // when it becomes active.
  texts->SetActive(false);
  texts->AddComponent<LocalizingManager>()->_jsonFile = *eng::Resources::LoadText("Text/LocalizingMessages");
  texts->SetActive(true);
  UIManager::Instance()->showPopup("UiTestPopup");
  ASSERT_TRUE(canvas_->Find("UIPopup/UiTestPopup"));

  std::vector<unsigned char> px;
  int w = 0, h = 0;
  // The pixels are read just before presenting, as a back buffer's content is not dependable
  // afterwards. Each frame overwrites px, so the last of the three remains. The callback refers to
  // local variables and is therefore removed right after the run.
  e.renderer()->beforePresent = [&](eng::Renderer& r) { r.ReadPixels(px, w, h); };
  e.RunFrames(3);
  e.renderer()->beforePresent = nullptr;
  ASSERT_EQ(w, 720);
  ASSERT_EQ(h, 1280);
  std::string out = std::string(TD_TEST_BINARY_DIR) + "/ui-popup.png";
  stbi_write_png(out.c_str(), w, h, 4, px.data(), w * 4);

  // Each text has all of its glyphs in its font chain, and ink where it stands on the panel.
  const unsigned char panel[3] = {236, 232, 220};
  for (const char* name : {"Latin", "Korean", "Thai", "Hindi", "Japanese"}) {
    SCOPED_TRACE(name);
    eng::GameObject* go = canvas_->Find(std::string("UIPopup/UiTestPopup/Panel/") + name);
    ASSERT_TRUE(go);
    auto* t = go->GetComponent<eng::Text>();
    EXPECT_TRUE(eng::TextEngine::MissingGlyphs(*t->font(), t->text()).empty());
    auto c = eng::RectTransform::Of(go)->GetWorldCorners();
    int x0 = static_cast<int>(c[0].x), x1 = static_cast<int>(c[2].x);
    // Corner 0 is the lower left and corner 2 the upper right. The canvas counts y upwards but the
    // picture's rows run down, so a top edge at y = 1000 becomes row 1280 - 1000 = 280.
    int y0 = 1280 - static_cast<int>(c[2].y), y1 = 1280 - static_cast<int>(c[0].y);
    int ink = Ink(px, w, x0, y0, x1, y1, panel);
    EXPECT_GT(ink, 400) << "no text drawn";
    EXPECT_LT(ink, (x1 - x0) * (y1 - y0) / 2) << "a filled block, not text";
  }
  // The dim backdrop darkens the scene around the panel, and the buttons are drawn.
  const unsigned char black[3] = {0, 0, 0};
  EXPECT_LT(Ink(px, w, 0, 0, 40, 40, black), 10);
  const unsigned char green[3] = {70, 180, 90};
  auto ok = eng::RectTransform::Of(canvas_->Find("UIPopup/UiTestPopup/Panel/ButtonOk"))->GetWorldCorners();
  // The rectangle is drawn in by 20 pixels at the sides and 10 at top and bottom, to leave the
  // button's border out of the count.
  int okInk = Ink(px, w, static_cast<int>(ok[0].x) + 20, 1280 - static_cast<int>(ok[2].y) + 10,
                  static_cast<int>(ok[2].x) - 20, 1280 - static_cast<int>(ok[0].y) - 10, green);
  EXPECT_LT(okInk, (ok[2].x - ok[0].x) * (ok[2].y - ok[0].y) / 2) << "the button face is green";
  EXPECT_GT(okInk, 100) << "the button's label is drawn on it";

  e.Shutdown();
  // A DISPLAY that was unset or empty at the start ends up unset.
  if (oldDisplay.empty())
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", oldDisplay.c_str(), 1);
  // The server goes last, after the engine has closed its window on it.
  xvfb.Stop();
}

}  // namespace coretest
