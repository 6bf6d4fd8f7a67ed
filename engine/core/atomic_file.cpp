/*
 * Writes the bytes to a uniquely named sibling file, syncs and closes it, then renames it over the
 * target. Each failure after its creation removes the sibling and leaves the target as it was.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code failure;
  const auto status = std::filesystem::status(file, failure);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = fmt::format("{}: is not a regular file", file.string());
    return false;
  }
  // The temporary file shares the target's folder because rename cannot cross file systems.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp fills in the X's in place, so `temp` holds the real name afterwards.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = fmt::format("{}: cannot be written ({})", file.string(), std::strerror(errno));
    return false;
  }
  // Takes the code as an argument because close and unlink can overwrite errno.
  auto failWith = [&](int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = fmt::format("{}: cannot be written ({})", file.string(), std::strerror(code));
    return false;
  };
  // write may accept only part of the bytes, so the loop continues from `done`.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return failWith(wrote < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  // mkstemp creates the file for its owner alone; 0644 lets others read it. Syncing must precede
  // the rename.
  if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return failWith(errno);
  // Does not use failWith, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    error = fmt::format("{}: cannot be written ({})", file.string(), std::strerror(code));
    return false;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    error = fmt::format("{}: cannot be written ({})", file.string(), std::strerror(code));
    return false;
  }
  return true;
}

}  // namespace engine
