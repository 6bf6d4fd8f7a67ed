#pragma once
// Writing an output file so that it is either the whole new file or not there at all: the bytes
// go to a temporary file beside it, are flushed and synced, and replace the target by a rename.
// A failure at any step (a full disk, /dev/full, a missing folder) is reported, never "written".
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// False with `error` set ("<file>: ...") when the file was not written. Refuses to replace
/// anything that is not a regular file (a device, a FIFO, a folder).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
