#pragma once
// One running game per save: two games writing the same save would each overwrite the other's
// progress (the last writer wins). The lock is an flock on "<save>.lock" beside the save, so
// the system lets go of it when the game ends, however it ends.
#include <filesystem>
#include <string>

namespace platform {

class SaveLock {
 public:
  enum class State {
    Held,         // this process holds the save
    InUse,        // another running game holds it
    Unavailable,  // the lock file cannot be made (a read-only folder): nothing can write there
  };

  // Takes the lock for `saveFile` without waiting.
  static SaveLock Acquire(const std::filesystem::path& saveFile);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  State state() const { return state_; }
  // Why the lock is not held; empty when it is.
  const std::string& error() const { return error_; }

 private:
  SaveLock() = default;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

// The message a second game shows before it exits.
inline constexpr const char* kSaveInUseMessage = "this save is in use by another running game";

}  // namespace platform
