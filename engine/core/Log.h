#pragma once
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace detail {
template <class T>
std::string ToText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << v;
    return os.str();
  }
}
std::string FormatIndexed(std::string_view fmt, const std::vector<std::string>& args);
}  // namespace detail

// Formats "{0} - {1}" style texts (numbers in the invariant form, booleans as True/False).
// "{{" and "}}" stand for braces; a missing argument stays as written.
template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
  return detail::FormatIndexed(fmt, {detail::ToText(args)...});
}

// The engine's log: stderr, a file in the data folder once it is set, and any sinks
// (tests capture with LogCapture).
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void Write(LogLevel level, const std::string& text);
  template <class... Args>
  static void Info(std::string_view fmt, const Args&... a) {
    Write(LogLevel::Info, Format(fmt, a...));
  }
  template <class... Args>
  static void Warning(std::string_view fmt, const Args&... a) {
    Write(LogLevel::Warning, Format(fmt, a...));
  }
  template <class... Args>
  static void Error(std::string_view fmt, const Args&... a) {
    Write(LogLevel::Error, Format(fmt, a...));
  }

  static void SetFile(const std::string& path);  // empty: no file
  static void SetStderr(bool on);
  static int AddSink(Sink s);
  static void RemoveSink(int id);
};

// Collects log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines() const;
  bool Contains(std::string_view part, LogLevel level) const;
  bool Contains(std::string_view part) const;
  size_t Count(LogLevel level) const;
  void clear();

 private:
  mutable std::mutex mu_;
  std::vector<Line> lines_;
  int id_;
};

}  // namespace eng
