/*
 * Sends log lines to stderr, an optional file and the registered sinks, all held in one
 * process-wide state behind a mutex. Write does the stderr and file output under the lock, copies
 * the sink list, then calls the sinks unlocked. LogCapture uses the same path: it keeps a private
 * sink registered while it lives and answers queries from copies of that sink's records.
 */
#include "engine/core/debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
  std::ofstream file;
};

// Built on first use, so even logging from a static initialiser finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
    case LogLevel::Log: break;
  }
  return "";
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  LogRecord record{level, std::string(text)};
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
      // A string_view need not end in a null byte, so its length is passed as the precision.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (state.file.is_open()) {
      state.file << Prefix(level) << text << '\n';
      state.file.flush();
    }
    // The copied shared pointers keep each sink alive through the calls below, even if it is
    // removed meanwhile; such a sink can still receive this line.
    sinks = state.sinks;
  }
  // Sinks run outside the lock so a sink may itself log or register another sink.
  for (auto& sink : sinks) sink->Write(record);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}

// Removes every entry for this sink. AddSink keeps duplicates, so a sink added twice gets each
// line twice.
void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

bool Debug::StderrEnabled() {
  std::lock_guard lock(State().mutex);
  return State().stderrEnabled;
}

bool Debug::OpenLogFile(const std::filesystem::path& path) {
  std::lock_guard lock(State().mutex);
  // The old file is closed first, so a failed open leaves no log file. Closing with none open sets
  // the fail bit, which clear() resets.
  State().file.close();
  State().file.clear();
  State().file.open(path, std::ios::out | std::ios::app);
  return State().file.is_open();
}

void Debug::CloseLogFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

struct LogCapture::Sink : LogSink {
  // Sinks run outside the log's lock, so several threads can be in Write at once and the records
  // need their own lock.
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
  void Write(const LogRecord& record) override {
    std::lock_guard lock(mutex);
    records.push_back(record);
  }
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Debug::AddSink(sink_); }
LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->records;
}

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> lines;
  for (auto& r : Records()) lines.push_back(r.text);
  return lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& r : Records())
    if (r.level == level && r.text == text) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& r : Records())
    if (r.text == text) ++n;
  return n;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  for (auto& r : Records())
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->records.clear();
}

}  // namespace engine
