#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace VZ {

// The cross-promotion's picture cache: a folder of its own inside the player's data folder, the rules a
// downloaded name and picture must pass before they reach it, and a worker thread that reads, checks and
// writes the files so the frame never waits on the disk or the picture decoder.
class MoreCache {
 public:
  // A downloaded picture larger than this, or wider or taller than kMaxSide pixels, is not kept.
  static constexpr size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxSide = 2048;

  // The folder: "<data folder>/more" (made when missing).
  static std::string Dir();
  // The cache file of an image address: its last path segment, inside Dir(). Empty when that segment is
  // not a plain file name (letters, digits, '.', '_' and '-', not starting with '.', at most 96
  // characters, ending in `extension`), so no address can name a file outside the folder.
  static std::string FileFor(std::string_view url, std::string_view extension);
  // Whether a catalogue's package name is a plain one ("com.maker.game": letters, digits, '_' and '.'
  // between segments that start with a letter), fit to go into a store address.
  static bool IsPackageName(std::string_view name);
  // Whether these bytes are a whole PNG picture of a sane size: checked by its signature, its header and
  // a full decode, never by a file name.
  static bool IsSanePicture(std::string_view bytes);

  // What the worker found for a file: a good picture (there or just written), or none (a broken file
  // was deleted, or the bytes were refused).
  using Done = std::function<void(bool good)>;

  MoreCache();
  ~MoreCache();
  MoreCache(const MoreCache&) = delete;
  MoreCache& operator=(const MoreCache&) = delete;

  // Checks the cached file; one that is not a sane picture is deleted. `done` runs on the main thread.
  void Check(std::string file, Done done);
  // Checks downloaded bytes and writes them whole (a crash leaves no half file); `done` runs on the main
  // thread.
  void Store(std::string file, std::string bytes, Done done);

 private:
  void Run();
  void Push(std::function<void()> job);

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace VZ
