/*
 * Vets names and pictures for the cross-promotion and does the disk and decoding work on one
 * worker thread. Check and Store wrap their work in a job, Push queues it under mu_, Run takes the
 * jobs out in order, and each result goes back through MainThread::Post. Jobs of one cache run in
 * turn, so they do not meet on the same file.
 */
#include "shop/VZ/MoreCache.h"

#include <stb_image.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

namespace VZ {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string MoreCache::Dir() {
  std::string dir = eng::DataDir::File("more");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string MoreCache::FileFor(std::string_view url, std::string_view extension) {
  size_t slash = url.rfind('/');
  std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  // The name must be longer than the extension: "a/b/icon_1.png" gives "icon_1.png", while
  // "icon_1.png?v=2" is refused for its ending.
  if (name.empty() || name.size() > 96 || name.front() == '.' || name.size() <= extension.size() ||
      name.substr(name.size() - extension.size()) != extension)
    return "";
  for (char c : name)
    if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '-') return "";
  return Dir() + "/" + std::string(name);
}

bool MoreCache::IsPackageName(std::string_view name) {
  if (name.empty() || name.size() > 150) return false;
  bool segmentStart = true;
  for (char c : name) {
    if (segmentStart) {
      if (!IsLetter(c)) return false;
      segmentStart = false;
    } else if (c == '.') {
      segmentStart = true;
    } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
      return false;
    }
  }
  // Ending while a segment is due means an empty part: "com.game" passes, "com." fails here, and
  // "com..game" fails at its second dot.
  return !segmentStart;
}

bool MoreCache::IsSanePicture(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() <= kSignature.size() || bytes.size() > kMaxBytes || bytes.substr(0, 8) != kSignature) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The header is read first so that an oversized picture is refused before the decode claims
  // memory; at the limit that is 2048 x 2048 x 4 bytes, 16 MiB.
  if (!stbi_info_from_memory(data, len, &w, &h, &comp) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  // A cut-off or damaged picture fails only in the decode itself.
  stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
  if (!px) return false;
  stbi_image_free(px);
  return true;
}

// worker_ is declared last, so the mutex, the condition and the queue exist before Run starts
// using them.
MoreCache::MoreCache() : worker_([this] { Run(); }) {}

MoreCache::~MoreCache() {
  {
    // Setting the flag under the lock keeps the worker from missing it between its test and its
    // sleep.
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  worker_.join();
}

void MoreCache::Push(std::function<void()> job) {
  {
    std::lock_guard lock(mu_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
}

void MoreCache::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Jobs still queued at shutdown are dropped and their done is not called; one already
      // running is finished before the join returns.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run outside the lock, so Push does not wait for a decode or the disk.
    job();
  }
}

void MoreCache::Check(std::string file, Done done) {
  Push([file = std::move(file), done = std::move(done)] {
    std::string bytes;
    auto found = eng::AtomicFile::Load(file, bytes);
    bool good = found == eng::AtomicFile::Found::kRead && IsSanePicture(bytes);
    if (!good && found != eng::AtomicFile::Found::kMissing) {
      eng::Log::Warning("MoreManager - the cached picture '{0}' is broken; it is fetched again", file);
      std::error_code ec;
      std::filesystem::remove(file, ec);
    }
    eng::MainThread::Post([done, good] { done(good); });
  });
}

void MoreCache::Store(std::string file, std::string bytes, Done done) {
  Push([file = std::move(file), bytes = std::move(bytes), done = std::move(done)] {
    bool good = IsSanePicture(bytes);
    if (!good)
      eng::Log::Warning(
          "MoreManager - the picture for '{0}' is not a PNG of at most {1} bytes and {2} pixels a side; "
          "it is not kept",
          file, kMaxBytes, kMaxSide);
    else if (!eng::AtomicFile::Write(file, bytes))
      good = false;
    eng::MainThread::Post([done, good] { done(good); });
  });
}

}  // namespace VZ
