// halohorns: the game's entry point. Parses the command line, sets up the log, registers the
// scenes and runs the loop, in the desktop window or headless.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/cli.h"
#include "app/debug_triggers.h"
#include "app/desk/service_showcase.h"
#include "app/desktop/preview_scene.h"
#ifdef __EMSCRIPTEN__
#include "app/web/web_runner.h"
#else
#include "app/desktop/desktop_runner.h"
#endif
#include "app/headless_runner.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/bot/stage_bot.h"
#include "game/bot/trade_bot.h"
#include "game/cards/collection_opener.h"
#include "game/content/ad_panels.h"
#include "game/content/asset_paths.h"
#include "game/content/game_scene.h"
#include "game/content/shooter_run_scene.h"
#include "game/content/shooter_tracks.h"
#include "game/content/prepared_cards.h"
#include "game/content/shell_screens.h"
#include "game/content/trade_scene.h"
#include "game/content/stage_templates.h"
#include "game/content/art/contact_sheet.h"
#include "game/content/card_data_loader.h"
#include "game/shell/ad_mob.h"
#include "game/shell/ad_unit_config.h"
#include "game/shell/shell_services.h"
#include "game/stage/game_manager.h"
#include "game/shell/game_services.h"
#include "platform/app_info/local_services.h"
#include "platform/reachability/reachability_feed.h"
#include "platform/save/save_dump.h"
#include "platform/save/save_lock.h"
#include "platform/save/save_store.h"

namespace {

// Opens the save store; a damaged file has been moved aside by then and the game starts fresh.
// A save another running game holds is only read: both writing it would lose one's progress.
std::shared_ptr<platform::SaveStore> OpenSave(const std::filesystem::path& path, const platform::SaveLock& lock) {
  const bool inUse = lock.state() == platform::SaveLock::State::InUse;
  if (inUse) {
    std::fprintf(stderr, "halohorns: %s (%s); playing it without saving\n", platform::kSaveInUseMessage,
                 path.string().c_str());
  }
  platform::SaveOpenResult opened =
      inUse ? platform::SaveStore::OpenForReading(path, platform::kSaveInUseMessage) : platform::SaveStore::Open(path);
  if (!opened) {
    engine::Debug::LogError(fmt::format("The save file {} cannot be opened ({}); progress is kept in memory only",
                                        path.string(), opened.error));
    return nullptr;
  }
  // A damaged file has been reported by the store itself, with where it was kept.
  return std::make_shared<platform::SaveStore>(std::move(*opened.store));
}

// Headless runs drive the local services on the game's own clock, so a seeded run repeats.
class LocalServicesClock : public engine::FrameSystem {
 public:
  explicit LocalServicesClock(std::shared_ptr<platform::LocalServices> services) : services_(std::move(services)) {}
  void AfterUpdate(engine::World& world) override { services_->AdvanceTime(world.time.unscaledDeltaTime()); }

 private:
  std::shared_ptr<platform::LocalServices> services_;
};

std::shared_ptr<platform::LocalServices> MakeDevices(const app::Options& o, const std::filesystem::path& savePath) {
  platform::LocalServiceOptions opts;
  // Screenshots run the services on the game's clock too, so the same frame shows the same ad.
  // The web build has no threads: its services always run on the game's clock.
#ifdef __EMSCRIPTEN__
  opts.mode = platform::ServiceMode::Synchronous;
#else
  opts.mode = o.headless || !o.screenshot.empty() ? platform::ServiceMode::Synchronous : platform::ServiceMode::Threaded;
#endif
  opts.seed = o.seed;
  opts.ads.fillRate = o.adsFill;
  opts.ads.loadLatencySeconds = o.adsLatency;
  opts.ads.viewer = o.adsViewer == "close"    ? platform::ViewerBehaviour::Close
                    : o.adsViewer == "random" ? platform::ViewerBehaviour::Random
                                              : platform::ViewerBehaviour::Watch;
  opts.offline = o.offline;
  // The consent module keeps its own file beside the save.
  opts.dataFolder = savePath.parent_path();
  return std::make_shared<platform::LocalServices>(platform::MakeLocalServices(opts));
}

void DeliverPush(platform::LocalServices& devices, const std::string& message) {
  if (message.empty() || !devices.local.push) return;
  const auto bar = message.find('|');
  std::string title = message.substr(0, bar);
  std::string body = bar == std::string::npos ? std::string() : message.substr(bar + 1);
  devices.local.push->InjectMessage("halohorns --push", title, body);
}

// The track database is checked against the stage's object templates before anything runs.
std::shared_ptr<const game::TrackDatabase> LoadTracks(std::string& error) {
  engine::World templates(engine::WorldOptions{1, true});
  game::content::RegisterStageTemplates(templates);
  game::TrackDatabase::LoadResult loaded =
      game::TrackDatabase::Load(game::content::AssetPath("tracks.json"), templates.resources);
  if (!loaded.database) {
    error = loaded.error;
    return nullptr;
  }
  return std::make_shared<const game::TrackDatabase>(std::move(*loaded.database));
}

void RegisterScenes(engine::World& world, std::shared_ptr<const game::TrackDatabase> tracks,
                    std::shared_ptr<const game::TrackDatabase> shooterTracks,
                    std::shared_ptr<game::PreparedCards> cards, const app::Options& o) {
  // The cards are painted while the game scene prepares in the background, behind the loading bar.
  auto assets = [tracks, cards] { return game::content::GameSceneAssets{tracks, cards->Get()}; };
  // The build order: the loading scene 0, the game scene 1, the trading scene 2.
  world.sceneManager.Register({game::content::kLoadingSceneName, 0, game::content::BuildLoadingScene, nullptr});
  world.sceneManager.Register({game::GameManager::kGameSceneName, 1,
                               [assets](engine::World& w) { game::content::BuildGameScene(w, assets()); },
                               [cards](const std::function<void(float)>& report) { cards->Get(report); }});
  game::content::TradeSceneAssets trade;
  trade.applyCards = [cards](game::CardManager& manager) {
    if (auto content = cards->Get()) content->ApplyTo(manager);
  };
  world.sceneManager.Register({game::GameManager::kTradeSceneName, 2,
                               [trade](engine::World& w) { game::content::BuildTradeScene(w, trade); },
                               [cards](const std::function<void(float)>& report) { cards->Get(report); }});
  // Out of the build order, reached only with --scene: the running spine alone, and a look at
  // the road and the HUD for checking the renderer.
  const int stage = o.stage;
  const bool autoplay = o.autoplay;
  world.sceneManager.Register({game::content::kRunTestSceneName, 98,
                               [assets, stage, autoplay](engine::World& w) {
                                 game::content::BuildRunTestScene(w, assets(), stage, autoplay);
                               },
                               nullptr});
  world.sceneManager.Register({game::content::kShooterRunSceneName, 97,
                               [shooterTracks, assets, stage, autoplay](engine::World& w) {
                                 game::content::BuildShooterRunScene(w, shooterTracks, assets().cards, stage, autoplay);
                               },
                               [cards](const std::function<void(float)>& report) { cards->Get(report); }});
  world.sceneManager.Register({app::desktop::kPreviewSceneName, 99, app::desktop::BuildPreviewScene, nullptr});
}

game::StageBot::SidePolicy BotSide(const std::string& side) {
  if (side == "angel") return game::StageBot::SidePolicy::Angel;
  if (side == "devil") return game::StageBot::SidePolicy::Devil;
  return game::StageBot::SidePolicy::Random;
}

}  // namespace

namespace {

int RunGame(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const app::Options& options = parsed.options;

  if (options.quiet) engine::Debug::SetStderrEnabled(false);
  if (!options.logFile.empty() && !engine::Debug::OpenLogFile(options.logFile)) {
    std::fprintf(stderr, "halohorns: cannot open the log file %s\n", options.logFile.c_str());
    return 1;
  }

  const std::filesystem::path savePath =
      options.savePath.empty() ? platform::SaveStore::DefaultPath() : std::filesystem::path(options.savePath);
  if (options.dumpSave) return platform::DumpSave(savePath, std::cout, std::cerr);
  // Held until the process ends: a second game on this save only reads it (see OpenSave).
  const platform::SaveLock saveLock = platform::SaveLock::Acquire(savePath);

  // Broken design data stops the game here, with the file, the entry and the field named.
  game::CardDataLoader::Result cards = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
  if (!cards.data) {
    std::fprintf(stderr, "halohorns: %s\n", cards.error.c_str());
    return 1;
  }
  if (const std::string adsError = game::AdUnitConfig::Check(game::content::AssetPath("ads.json")); !adsError.empty()) {
    std::fprintf(stderr, "halohorns: %s\n", adsError.c_str());
    return 1;
  }
  if (!options.cardSheet.empty()) {
    if (!game::WriteCardContactSheet(options.cardSheet)) {
      std::fprintf(stderr, "halohorns: cannot write the card sheet %s\n", options.cardSheet.c_str());
      return 1;
    }
    std::printf("card sheet written to %s\n", options.cardSheet.c_str());
    return 0;
  }

  std::string tracksError;
  std::shared_ptr<const game::TrackDatabase> tracks = LoadTracks(tracksError);
  if (!tracks) {
    std::fprintf(stderr, "halohorns: %s\n", tracksError.c_str());
    return 1;
  }
  // The shooter runs of the same file, checked against the shooter templates.
  game::TrackDatabase::LoadResult shooterRuns = game::content::LoadShooterTracks(game::content::AssetPath("tracks.json"));
  if (!shooterRuns.database) {
    std::fprintf(stderr, "halohorns: %s\n", shooterRuns.error.c_str());
    return 1;
  }
  // The window paints the pictures ahead on spare cores; a headless run paints only what it reads.
  auto preparedCards = std::make_shared<game::PreparedCards>(std::move(*cards.data), !options.headless);

  engine::World world(engine::WorldOptions{options.seed, true});
  // The window prepares scenes in the background as a phone does (the loading bar shows the real
  // work); headless runs wait for it, so a seeded run repeats exactly.
  world.sceneManager.deterministicLoads = options.headless;
  game::GameServices& services = game::GameServices::Attach(world);
  services.set_save(OpenSave(savePath, saveLock));
  std::shared_ptr<platform::LocalServices> devices = MakeDevices(options, savePath);
  services.set_devices(*devices);
  if (devices->reachability) world.AddSystem<platform::ReachabilityFeed>(world, devices->reachability);
  if (devices->mode == platform::ServiceMode::Synchronous) world.AddSystem<LocalServicesClock>(devices);
  game::content::RegisterAdTemplates(world);
  DeliverPush(*devices, options.push);
  // The advertisement manager lives for the whole session, across every scene load.
  world.CreateGameObject("ADMob")->AddComponent<game::ADMob>();
  game::content::RegisterShellTemplates(world);
  game::StartShellServices(world);
  RegisterScenes(world, tracks, std::make_shared<const game::TrackDatabase>(std::move(*shooterRuns.database)),
                 preparedCards, options);
  app::StartDebugTriggers(world, options.pauseAfter, options.offlineAfter, devices->local.reachability);
  // The developer scenes bring their own pilots.
  if (options.autoplay && options.scene != game::content::kRunTestSceneName &&
      options.scene != game::content::kShooterRunSceneName) {
    game::StageBot* bot = game::StageBot::Spawn(world, options.seed, BotSide(options.botSide));
    bot->stagesToPlay = options.stages;
    bot->SetSkill(static_cast<float>(options.botSkill));
    bot->helpsItsSide = options.botAim != "harm";
    bot->adPolicy = options.botAds == "always" ? game::StageBot::AdPolicy::Always
                    : options.botAds == "never" ? game::StageBot::AdPolicy::Never
                                                : game::StageBot::AdPolicy::Random;
    // The trade bot plays the table; with a number of trades to play they decide the end.
    game::TradeBot* trader = game::TradeBot::Spawn(world, options.seed);
    trader->tradesToPlay = options.trades;
    trader->adPolicy = options.botAds == "always" ? game::TradeBot::AdPolicy::Always
                       : options.botAds == "never" ? game::TradeBot::AdPolicy::Never
                                                   : game::TradeBot::AdPolicy::Random;
    if (options.trades > 0) bot->stagesToPlay = 0;
  }
  if (!options.open.empty()) game::CollectionOpener::Spawn(world, options.open);
  if (options.scene.empty()) {
    world.sceneManager.LoadScene(0);
  } else if (!world.sceneManager.Find(options.scene)) {
    std::fprintf(stderr, "halohorns: there is no scene named '%s'\n", options.scene.c_str());
    return 2;
  } else {
    world.sceneManager.LoadScene(options.scene);
  }

  for (const std::string& item : {options.showTestAd, options.showTestDialog})
    if (!item.empty()) app::desk::StartShowcase(world, *app::desk::ParseShowcaseItem(item));

  if (options.headless) {
    if (!options.screenshot.empty()) {
      std::fprintf(stderr, "halohorns: --screenshot needs the window; run it without --headless\n");
      return 2;
    }
    return app::RunHeadless(world, options);
  }
#ifdef __EMSCRIPTEN__
  // Hands the loop to the browser and does not come back.
  return app::web::RunWeb(world, options, devices->local);
#else
  return app::desktop::RunDesktop(world, options, devices->local);
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // The web build's main loop leaves main by a JavaScript "unwind" with the world still on the
  // stack; a try block here would release that stack on the way out.
  return RunGame(argc, argv);
#else
  // Whatever a check missed ends with a message and exit 1, never an abort with a core dump.
  try {
    return RunGame(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "halohorns: %s\n", e.what());
  }
  return 1;
#endif
}
