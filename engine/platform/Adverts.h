#pragma once
#include <functional>
#include <string>

namespace eng {

// The advertising stand-in: an interstitial or a rewarded video is a short full-screen panel
// that closes by itself (or on a click) and, for a video, earns its reward. The mode decides
// what is loaded: on (both ready), off (nothing ever loads) or fail (both load, and a video
// always closes without its reward).
class Adverts {
 public:
  enum class Mode { On, Off, Fail };
  static Adverts& Get();

  void SetMode(Mode m);
  Mode mode() const { return mode_; }
  // "on", "off" or "fail"; false for anything else.
  static bool ParseMode(const std::string& text, Mode& out);

  bool isInterReady() const { return mode_ != Mode::Off && !showing_; }
  bool isRewardReady() const { return mode_ != Mode::Off && !showing_; }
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
  int shownInterstitials = 0, shownVideos = 0;

  void Reset();

 private:
  Adverts() = default;
  void Install();
  void Tick();
  void Finish(bool earned);
  Mode mode_ = Mode::On;
  bool showing_ = false, video_ = false, interClose_ = false, banner_ = false;
  double shownAt_ = 0;
  std::function<void(bool)> closed_;
  int hook_ = 0, drawHook_ = 0;
};

}  // namespace eng
