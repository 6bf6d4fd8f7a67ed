#pragma once
// Helpers for the device-service tests: a quiet log capture, a thread-safe journal with a
// deadline wait (threaded services answer on their own threads), and a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/debug.h"
#include "platform/ads/full_screen_ad.h"

namespace service_test {

/// Captures the log and keeps stderr quiet while it lives.
class QuietLog {
 public:
  QuietLog() : stderrWas_(engine::Debug::StderrEnabled()) { engine::Debug::SetStderrEnabled(false); }
  ~QuietLog() { engine::Debug::SetStderrEnabled(stderrWas_); }
  engine::LogCapture& capture() { return capture_; }

 private:
  bool stderrWas_;
  engine::LogCapture capture_;
};

/// Lines appended from any thread, with the thread each came from.
class Journal {
 public:
  void Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    threads_.push_back(std::this_thread::get_id());
    // Under the lock: a waiter may destroy the journal as soon as it sees the line.
    changed_.notify_all();
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  /// Waits (up to a generous deadline, for loaded sanitizer runs) until `count` lines are in.
  bool WaitForSize(std::size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(10)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return lines_.size() >= count; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::vector<std::thread::id> threads_;
};

/// Writes every event of a full-screen ad into a journal.
inline void Record(platform::FullScreenAd& ad, Journal& journal) {
  ad.OnAdFullScreenContentOpened.Add([&journal] { journal.Add("opened"); });
  ad.OnAdImpressionRecorded.Add([&journal] { journal.Add("impression"); });
  ad.OnAdPaid.Add([&journal](const platform::AdValue& v) {
    journal.Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
  });
  ad.OnAdClicked.Add([&journal] { journal.Add("clicked"); });
  ad.OnAdFullScreenContentClosed.Add([&journal] { journal.Add("closed"); });
  ad.OnAdFullScreenContentFailed.Add([&journal](const platform::AdError& e) {
    journal.Add("failed " + std::to_string(e.code) + " " + e.message);
  });
}

/// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("hh_services_") + info->test_suite_name() + "_" + info->name() + "_" +
                       std::to_string(getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace service_test
