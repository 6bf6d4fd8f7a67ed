#include "app/web/save_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>

// Writes the persistent folders back to IndexedDB unless a write-back is running; returns 1 when
// one started. The page's script (persist.js) keeps the in-flight flag and the retry.
EM_JS(int, hh_web_sync_save, (), {
  if (typeof Module['hhSyncSave'] !== 'function') return 0;
  return Module['hhSyncSave']() ? 1 : 0;
});

// 1 once after a write-back failed (the flag is taken).
EM_JS(int, hh_web_take_save_failure, (), {
  if (typeof Module['hhTakeSaveFailure'] !== 'function') return 0;
  return Module['hhTakeSaveFailure']() ? 1 : 0;
});

// A file's modification time in milliseconds (0 when it cannot be read). stat() gives whole
// seconds here, and a save file often keeps its size: two saves within one second looked the same.
// The browser storage's write-back compares these same milliseconds.
EM_JS(double, hh_web_modified_ms, (const char* path), {
  try {
    return FS.stat(UTF8ToString(path)).mtime.getTime();
  } catch (e) {
    return 0;
  }
});

// 1 while a write-back runs.
EM_JS(int, hh_web_save_writing, (), {
  if (typeof Module['hhSaveWriting'] !== 'function') return 0;
  return Module['hhSaveWriting']() ? 1 : 0;
});

namespace app::web {

namespace {
// After a failed write-back (storage full or briefly unavailable) the folder goes again this
// much later, not every frame.
constexpr double kRetryAfterFailureMs = 2000;
}  // namespace

std::uint64_t SaveSync::Fingerprint() const {
  // Names, sizes and modification times (to the millisecond) of the folder's files: any write
  // changes one.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ull;
  };
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat info {};
    if (stat(it->path().c_str(), &info) != 0) continue;
    for (char c : it->path().filename().string()) mix(static_cast<unsigned char>(c));
    mix(static_cast<std::uint64_t>(info.st_size));
    mix(static_cast<std::uint64_t>(hh_web_modified_ms(it->path().c_str())));
  }
  return hash;
}

void SaveSync::Poll() {
  if (hh_web_take_save_failure()) {
    // What that write-back carried is not in the browser's storage: write it all again.
    last_ = 0;
    retryAt_ = emscripten_get_now() + kRetryAfterFailureMs;
  }
  if (retryAt_ != 0) {
    if (emscripten_get_now() < retryAt_) return;
    retryAt_ = 0;
  }
  const std::uint64_t now = Fingerprint();
  if (now == last_) return;
  if (hh_web_sync_save()) {
    last_ = now;
    ++started_;
  }
}

bool SaveSync::settled() const { return !hh_web_save_writing() && retryAt_ == 0 && Fingerprint() == last_; }

}  // namespace app::web
