#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The advertising stand-in: an interstitial or a rewarded video is a short full-screen panel that closes by
// itself (or on a click) and, for a video watched to its end, earns its reward; the middle banner is a
// placeholder rectangle at the top of the window. The mode decides what can load: on (everything), off
// (nothing ever loads) or fail (adverts load, and a video always closes without its reward).
//
// Until an advert manager attaches, both kinds count as loaded whenever the mode allows (a quick stand-in for
// screens that only ask "is one there"). Once a manager attaches, adverts load only when it asks, each load
// answering after `loadDelay` seconds, and every event reaches the manager on the main thread in a later frame.
class Adverts {
 public:
  enum class Mode { On, Off, Fail };
  enum class Kind { Middle, Interstitial, Rewarded };
  // The order in which a video watched to its end reports: the reward first, or the close first and the
  // reward `earnedLag` seconds later (both happen with real networks).
  enum class EventOrder { EarnedThenClosed, ClosedThenEarned };
  struct Listener {
    std::function<void()> initialized;
    std::function<void(Kind)> loaded;
    std::function<void(Kind, const std::string& reason)> loadFailed;
    std::function<void(Kind)> closed;
    std::function<void()> earned;
  };

  static Adverts& Get();

  void SetMode(Mode m);
  Mode mode() const { return mode_; }
  // "on", "off" or "fail"; false for anything else.
  static bool ParseMode(const std::string& text, Mode& out);

  // The manager's side: from now on adverts load only through Load, and the listener hears every event.
  // `initialized` comes in the next frame.
  void Attach(Listener listener);
  bool attached() const { return attached_; }
  // Starts loading an advert of that kind (a load already running is left to finish).
  void Load(Kind kind);
  bool isLoaded(Kind kind) const;
  // Shows a loaded advert; false (nothing shown) when none is loaded or a panel is up. A shown advert is used up.
  bool Show(Kind kind);

  // Loaded now and no panel up (with a manager attached, exactly what has loaded).
  bool isInterReady() const;
  bool isRewardReady() const;
  // Set when the last interstitial has closed; cleared when the next one is shown.
  bool isInterClose() const { return interClose_; }
  bool isShowing() const { return showing_; }
  bool bannerShown() const { return banner_; }

  void ShowInterstitial();
  // `closed(earned)` runs on the main thread when the video's panel closes.
  void ShowRewarded(std::function<void(bool earned)> closed);
  void ShowBanner(bool show) { banner_ = show; }
  // Closes the panel at once (the player's click on it); a video closed early earns nothing.
  void ClosePanel();

  // Seconds a panel stays up.
  float panelSeconds = 1.0f;
  // Seconds a load takes once asked for (0: the next frame).
  float loadDelay = 0.0f;
  // Tests: the outcome of the next load attempts, oldest first (true: that attempt fails). Unscripted attempts
  // succeed unless the mode is off.
  std::deque<bool> failLoads;
  EventOrder eventOrder = EventOrder::EarnedThenClosed;
  // Seconds between the close and the reward when the close comes first.
  float earnedLag = 0.2f;
  int shownInterstitials = 0, shownVideos = 0, loadsStarted = 0;

  void Reset();

 private:
  Adverts() = default;
  struct Pending {
    double at;
    std::function<void()> fn;
  };
  void Install();
  void Tick();
  void Finish(bool earned);
  void After(double seconds, std::function<void()> fn);
  static int Slot(Kind k) { return static_cast<int>(k); }

  Mode mode_ = Mode::On;
  bool attached_ = false;
  Listener listener_;
  bool loaded_[3] = {false, false, false};
  bool loading_[3] = {false, false, false};
  bool showing_ = false, video_ = false, interClose_ = false, banner_ = false;
  double shownAt_ = 0;
  std::function<void(bool)> closed_;
  std::vector<Pending> pending_;
  int generation_ = 0;
  int hook_ = 0, drawHook_ = 0;
};

}  // namespace eng
