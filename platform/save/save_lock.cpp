/*
 * Opens the lock file beside the save, making it if needed, and tries an exclusive flock on it
 * without waiting; the returned object owns the descriptor, and with it the lock, until it is
 * destroyed or assigned over.
 */
#include "platform/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace platform {

SaveLock SaveLock::Acquire(const std::filesystem::path& saveFile) {
  SaveLock lock;
  std::filesystem::path lockFile = saveFile;
  lockFile += ".lock";
  std::error_code ignored;
  if (saveFile.has_parent_path()) std::filesystem::create_directories(saveFile.parent_path(), ignored);
  lock.fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // An existing lock file that may not be written can still be locked, since flock works on a
  // read-only descriptor too.
  if (lock.fd_ < 0) lock.fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (lock.fd_ < 0) {
    lock.error_ = fmt::format("cannot open {}: {}", lockFile.string(), std::strerror(errno));
    return lock;
  }
  if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
    lock.state_ = State::Held;
    return lock;
  }
  // Kept at once, since the formatting and the close below may change errno.
  const int why = errno;
  lock.state_ = why == EWOULDBLOCK ? State::InUse : State::Unavailable;
  lock.error_ = why == EWOULDBLOCK ? std::string(kSaveInUseMessage)
                                   : fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(why));
  ::close(lock.fd_);
  lock.fd_ = -1;
  return lock;
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(std::move(other.error_)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // The -1 left in the source keeps its destructor from closing this descriptor.
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
    error_ = std::move(other.error_);
  }
  return *this;
}

SaveLock::~SaveLock() {
  // Closing the last descriptor of the open file lets go of the flock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
