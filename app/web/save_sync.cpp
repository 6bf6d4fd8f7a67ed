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

namespace app::web {

std::uint64_t SaveSync::Fingerprint() const {
  // Names, sizes and modification times of the folder's files: any write changes one.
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
    mix(static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
  }
  return hash;
}

void SaveSync::Poll() {
  const std::uint64_t now = Fingerprint();
  if (now == last_) return;
  if (hh_web_sync_save()) {
    last_ = now;
    ++started_;
  }
}

}  // namespace app::web
