// How much faster than real time the game runs headless: the real game scene on a fresh save
// (the stage screen, the first designed stage with its start gates, gates, items, pads, gems and
// traps, the character, the finish rush, the stage-end panel) on the fixed 1/60 s frame, from the
// tap on the start button to the stage-end panel. Once played by the bot (its side, its lane
// choices and drags every frame), once with the character running straight down the middle.
// Reported as simulated seconds per wall-clock second (x_real_time) and wall milliseconds per
// simulated second; the scene's build is not timed, the card pictures are painted once before.
//
// Target: the game scene with the bot at least 1,000x real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/bot/stage_bot.h"
#include "game/bot/start_tap.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/running_manager.h"
#include "game/shell/game_services.h"
#include "game/stage/ui_manager.h"
#include "platform/save/save_store.h"

namespace {

using namespace engine;
using namespace game;

constexpr double kFrame = 1.0 / 60.0;
// A stage takes about a minute; a run that has not ended in five is reported as broken.
constexpr int kMaxFrames = 5 * 60 * 60;

const content::GameSceneAssets& Assets() {
  static const content::GameSceneAssets assets = [] {
    World scratch;
    content::RegisterStageTemplates(scratch);
    auto tracks = TrackDatabase::Load(content::AssetPath("tracks.json"), scratch.resources);
    auto cards = CardDataLoader::Load(CardDataLoader::DefaultFile());
    if (!tracks.database || !cards.data) return content::GameSceneAssets{};
    return content::GameSceneAssets{std::make_shared<const TrackDatabase>(*tracks.database),
                                    std::make_shared<const CardContent>(CardContent::Prepare(*cards.data))};
  }();
  return assets;
}

bool StageEnded() {
  const UIManager* ui = UIManager::Instance();
  return ui && ((ui->EndingUI && ui->EndingUI->activeInHierarchy()) ||
                (ui->EndingUITwo && ui->EndingUITwo->activeInHierarchy()));
}

// One stage in a fresh world on a fresh save: frames and wall seconds from the start tap to the
// stage-end panel.
struct PlayedStage {
  long frames = 0;
  double wall = 0;
  bool ended = false;
};

PlayedStage PlayStage(bool withBot) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "halohorns-run-speed-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayedStage played;
  {
    auto opened = platform::SaveStore::Open(dir / "save.db");
    if (!opened.store) return played;
    World world(WorldOptions{7, true});
    GameServices::Attach(world).set_save(std::make_shared<platform::SaveStore>(std::move(*opened.store)));
    const content::GameSceneAssets assets = Assets();
    world.sceneManager.Register({"GameScene", 1, [assets](World& w) { content::BuildGameScene(w, assets); }, nullptr});
    world.sceneManager.LoadScene("GameScene");
    StageBot* bot = withBot ? StageBot::Spawn(world, 7, StageBot::SidePolicy::Random) : nullptr;
    if (bot) bot->adPolicy = StageBot::AdPolicy::Never;
    StartTap tap;
    // The stage screen until the run starts (the bot reads it first; without it, a tap).
    RunningManager* run = nullptr;
    for (int i = 0; i < kMaxFrames; ++i) {
      run = world.FindObjectOfType<RunningManager>();
      if (run && run->GameState() == RunningGameState::Running) break;
      if (!bot && run) tap.Step(world, *run);
      world.Frame(kFrame);
    }
    if (!run || run->GameState() != RunningGameState::Running) return played;
    const auto start = std::chrono::steady_clock::now();
    for (; played.frames < kMaxFrames && !StageEnded(); ++played.frames) world.Frame(kFrame);
    played.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.ended = StageEnded();
  }
  std::filesystem::remove_all(dir);
  return played;
}

void RunStage(benchmark::State& state, bool withBot) {
  Debug::SetStderrEnabled(false);
  if (!Assets().tracks) {
    state.SkipWithError("the shipped design data did not load");
    return;
  }
  double frames = 0, wall = 0;
  for (auto _ : state) {
    const PlayedStage played = PlayStage(withBot);
    if (!played.ended) {
      state.SkipWithError("the stage did not reach its end panel");
      return;
    }
    frames += static_cast<double>(played.frames);
    wall += played.wall;
    state.SetIterationTime(played.wall);
  }
  const double simulated = frames * kFrame;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = simulated / wall;
  state.counters["ms_per_sim_s"] = 1000.0 * wall / simulated;
}

void BM_GameSceneStageWithBot(benchmark::State& state) { RunStage(state, true); }
void BM_GameSceneStageRunningStraight(benchmark::State& state) { RunStage(state, false); }

}  // namespace

BENCHMARK(BM_GameSceneStageWithBot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameSceneStageRunningStraight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
