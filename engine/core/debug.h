#pragma once
// The log: plain text lines (UTF-8) with three levels, written to every registered sink.
// Sinks are process-wide like stderr itself, and the log may be written from any thread.
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogRecord& record) = 0;
};

class Debug {
 public:
  static void Log(std::string_view text) { Write(LogLevel::Log, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Write(LogLevel::Error, text); }

  /// Positional formatting: Debug::LogFormat("{0} / {1}", a, b).
  template <class... Args>
  static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Log, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  /// The stderr sink is on by default; tests and the bot may silence it.
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
  /// Appends every line to a file (one at a time); returns false if it cannot be opened.
  static bool OpenLogFile(const std::filesystem::path& path);
  static void CloseLogFile();
};

/// Keeps every line written while it lives; tests read it to match the game's fixed texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  std::vector<std::string> Lines() const;
  /// True if some line equals `text` exactly (at the given level, if one is given).
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  /// How many lines equal `text` exactly.
  int Count(std::string_view text) const;
  /// True if some line contains `fragment`.
  bool ContainsFragment(std::string_view fragment) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
