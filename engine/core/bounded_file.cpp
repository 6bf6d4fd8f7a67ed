/*
 * Opens the file first, then checks type and size on the descriptor before reading to the end in
 * blocks.
 */
#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
  // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // fstat looks at the opened file, not the path, so a path replaced in between cannot change what
  // was checked.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("{}: is not a regular file", file.string());
    return std::nullopt;
  }
  // Refuses a large file before reading any of it.
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = fmt::format("{}: is {} bytes, more than the {} this game reads", file.string(), info.st_size, maxBytes);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  // Reads until end of file instead of relying on st_size. An empty file gives an empty string,
  // not nullopt. The bound can be passed by at most one 65536-byte block before the refusal.
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = fmt::format("{}: cannot be read ({})", file.string(), std::strerror(errno));
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > maxBytes) {
      error = fmt::format("{}: is more than the {} bytes this game reads", file.string(), maxBytes);
      return std::nullopt;
    }
  }
  return bytes;
}

}  // namespace engine
