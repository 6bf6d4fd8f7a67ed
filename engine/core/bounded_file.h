#pragma once
// Reading a file that comes from outside the program: only a regular file (a FIFO, a device or a
// folder would block the start or never end) and only up to a size, with a message naming the
// file when it is refused.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The whole file, or nothing with `error` set ("<file>: is not a regular file", "<file>: is
/// 20000000 bytes, more than the 4194304 this game reads").
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

}  // namespace engine
