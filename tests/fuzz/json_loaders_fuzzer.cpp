// Every JSON loader on any bytes. The first byte picks the loader: 't' tracks.json,
// 'c' cards.json, 'a' ads.json, 's' the consent settings file beside the save, 'g' the game's
// settings as saved; the rest is the file. A loader either loads or returns one
// message: no exception, no hang, no crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/content/card_data_loader.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/ad_unit_config.h"
#include "game/shell/game_settings.h"
#include "platform/consent/local_consent_module.h"

namespace {

engine::World& Templates() {
  static engine::World* world = [] {
    engine::Debug::SetStderrEnabled(false);
    auto* w = new engine::World(engine::WorldOptions{1, true});
    game::content::RegisterStageTemplates(*w);
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0]) {
    case 't': game::TrackDatabase::Parse(text, "tracks.json", Templates().resources); break;
    case 'c': game::CardDataLoader::Parse(text, "cards.json"); break;
    case 'a': {
      static const auto file =
          std::filesystem::temp_directory_path() / ("hh-fuzz-ads-" + std::to_string(getpid()) + ".json");
      {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
      }
      game::AdUnitConfig::Check(file);
      game::AdUnitConfig::Load(file);
      break;
    }
    case 's': {
      static const auto file =
          std::filesystem::temp_directory_path() / ("hh-fuzz-consent-" + std::to_string(getpid()) + ".json");
      {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
      }
      platform::LocalConsentModule consent(
          platform::ConsentOptions{platform::ServiceMode::Synchronous, file, {}, nullptr});
      consent.GetConsentStatus();
      break;
    }
    case 'g': game::GameSettings::Decode(text); break;
    default: break;
  }
  return 0;
}
