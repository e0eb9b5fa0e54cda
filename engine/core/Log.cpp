/*
 * Formats messages and sends each one to stderr, an optional file and the registered sinks. One
 * mutex guards the shared state, created on first use, while every capture has its own mutex for
 * its lines. A capture registers itself as a sink on construction and leaves on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace eng {
namespace detail {
// Makes one pass over the format and never rescans inserted arguments, so braces inside an
// argument are printed as they are.
std::string FormatIndexed(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = fmt.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = fmt.substr(i + 1, close - i - 1);
        size_t idx = 0;
        // One to three digits are accepted: "{12}" builds 1, then 12. An empty, longer or
        // non-numeric index, or one past the arguments, falls through and the brace is copied
        // literally.
        bool ok = !inner.empty() && inner.size() < 4;
        for (char d : inner) {
          if (d < '0' || d > '9') {
            ok = false;
            break;
          }
          idx = idx * 10 + static_cast<size_t>(d - '0');
        }
        if (ok && idx < args.size()) {
          out += args[idx];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}
}  // namespace detail

namespace {
struct LogState {
  std::mutex mu;
  FILE* file = nullptr;
  bool toStderr = true;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& St() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    default:
      return "error";
  }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  auto& s = St();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lk(s.mu);
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
      std::time_t t = std::time(nullptr);
      char stamp[32];
      std::tm tmv{};
      gmtime_r(&t, &tmv);
      std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tmv);
      std::fprintf(s.file, "%s [%s] %s\n", stamp, LevelName(level), text.c_str());
      // Flushing each line keeps it in the file even if the process crashes right after.
      std::fflush(s.file);
    }
    sinks = s.sinks;
  }
  // Sinks run from a copy after the lock is released. The mutex is not recursive, so a sink that
  // logs or adds or removes sinks would otherwise deadlock.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::SetFile(const std::string& path) {
  auto& s = St();
  std::lock_guard lk(s.mu);
  if (s.file) std::fclose(s.file);
  // Append mode keeps earlier contents. If opening fails, file stays null and the other outputs
  // carry on.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetStderr(bool on) {
  std::lock_guard lk(St().mu);
  St().toStderr = on;
}

int Log::AddSink(Sink sink) {
  auto& s = St();
  std::lock_guard lk(s.mu);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lk(St().mu);
  St().sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address until its destructor removes the
  // sink. The lock is needed because lines can arrive from any thread that logs.
  id_ = Log::AddSink([this](LogLevel l, const std::string& t) {
    std::lock_guard lk(mu_);
    lines_.push_back({l, t});
  });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lk(mu_);
  return lines_;
}
bool LogCapture::Contains(std::string_view part, LogLevel level) const {
  std::lock_guard lk(mu_);
  for (auto& l : lines_)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lk(mu_);
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}
size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lk(mu_);
  size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& l : lines_) n += l.level == level;
  return n;
}
void LogCapture::clear() {
  std::lock_guard lk(mu_);
  lines_.clear();
}

}  // namespace eng
