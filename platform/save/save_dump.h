#pragma once
// The save inspector behind `halohorns --dump-save`: prints the whole save as one JSON object,
// {"StageNum":{"type":"int","value":3},"CardDB":{"type":"records","value":[...]},...}.
#include <filesystem>
#include <ostream>

namespace platform {

// Opens `file` read-only (it never repairs, moves or creates anything). Returns 0 after printing
// to `out`; 1 with a message on `err` if the file is missing, damaged or cannot be read.
int DumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace platform
