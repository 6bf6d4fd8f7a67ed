#pragma once
// What every game-level test rig sets up the same way: a save store it owns, and the local ad
// network in its synchronous mode (answers come inside the calls, so tests stay deterministic).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "game/content/ad_panels.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "platform/ads/local_ad_network.h"
#include "platform/save/save_store.h"

namespace rig_services {

/// Opens (or creates) the save at `path`; a failure fails the test that asked.
inline std::shared_ptr<platform::SaveStore> OpenSave(const std::filesystem::path& path) {
  auto opened = platform::SaveStore::Open(path);
  EXPECT_TRUE(opened.store.has_value()) << opened.error;
  if (!opened.store) return nullptr;
  return std::make_shared<platform::SaveStore>(std::move(*opened.store));
}

/// Gives `services` a synchronous local ad network (with `options`' knobs) and registers the ad
/// panels' templates; returns the network so tests can turn its knobs.
inline std::shared_ptr<platform::LocalAdNetwork> AttachSyncAds(engine::World& world, game::GameServices& services,
                                                               platform::AdNetworkOptions options = {}) {
  options.mode = platform::ServiceMode::Synchronous;
  auto network = std::make_shared<platform::LocalAdNetwork>(options);
  platform::Services devices;
  devices.ads = network;
  services.set_devices(devices);
  game::content::RegisterAdTemplates(world);
  return network;
}

/// The advertisement manager on an object that survives scene loads, as the game's does.
inline void AddPersistentAdMob(engine::World& world) {
  engine::GameObject* ads = world.CreateGameObject("ADMob");
  world.DontDestroyOnLoad(ads);
  ads->AddComponent<game::ADMob>();
}

}  // namespace rig_services
