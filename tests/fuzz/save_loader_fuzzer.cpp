// The save loader on a whole database file of any bytes: opening it (or moving it aside), every
// key loaded as every type, the card lists as the game loads them, and the inspector's dump.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "game/cards/card_db.h"
#include "game/cards/opponent_card_db.h"
#include "platform/save/save_dump.h"
#include "platform/save/save_store.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    engine::Debug::SetStderrEnabled(false);
    auto path = std::filesystem::temp_directory_path() / ("hh-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "save.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream dumped, errors;
  platform::DumpSave(file, dumped, errors);
  platform::SaveStoreOptions options;
  options.checkpointInterval = std::chrono::hours(1);
  platform::SaveOpenResult opened = platform::SaveStore::Open(file, options);
  if (opened) {
    platform::SaveStore& store = *opened.store;
    for (const platform::KeyInfo& info : store.Keys()) {
      store.Load<int>(info.key);
      store.Load<float>(info.key);
      store.Load<bool>(info.key);
      store.Load<std::string>(info.key);
      store.Load<std::vector<game::CardDB>>(info.key);
      store.Load<std::vector<game::OpponentCardDB>>(info.key);
      store.LoadRawText(info.key);
    }
    store.Save("StageNum", 1);
  }
  return 0;
}
