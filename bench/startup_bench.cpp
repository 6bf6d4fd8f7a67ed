// Start-up: the game's process from its start to the end of its first frame, as a player (or a
// test run) waits for it. Each run spawns build/<preset>/app/halohorns with a fresh save file and
// times it to its exit (the first frame and the shutdown after it).
//
//   Headless/LoadingScene   --headless --frames 1 (the build order's first scene)
//   Headless/GameScene      --headless --scene GameScene --frames 1 (the first frame with cards)
//   Windowed/LoadingScene   --screenshot <tmp> --frames 1 (needs a display: run under xvfb-run)
//   Windowed/GameScene      the same in the game scene
//
// Targets: headless under 100 ms on one core (taskset -c 0), windowed under 0.5 s to the
// screenshot. The game is found next to this program's build folder, or set HH_GAME=<path>.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/startup_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GamePath() {
  if (const char* set = std::getenv("HH_GAME")) return set;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("build/release/app/halohorns") : self.parent_path().parent_path() / "app" / "halohorns";
}

// Runs the game once with `args` (stdout and stderr to /dev/null); false when it failed.
bool RunGame(const std::vector<std::string>& args) {
  const std::string game = GamePath().string();
  std::vector<char*> argv{const_cast<char*>(game.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, game.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, bool windowed, const char* scene) {
  if (!fs::exists(GamePath())) {
    state.SkipWithError(("no game at " + GamePath().string() + " (set HH_GAME)").c_str());
    return;
  }
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const fs::path scratch = fs::temp_directory_path() / ("hh-startup-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  for (auto _ : state) {
    fs::remove(scratch / "save.db");  // a first start every time
    std::vector<std::string> args{"--frames", "1", "--quiet", "--save", (scratch / "save.db").string()};
    if (windowed) args.insert(args.end(), {"--screenshot", (scratch / "first.png").string()});
    else args.push_back("--headless");
    if (scene) args.insert(args.end(), {"--scene", scene});
    const auto started = std::chrono::steady_clock::now();
    const bool ok = RunGame(args);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!ok) {
      state.SkipWithError("the game failed");
      break;
    }
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

void Configure(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK_CAPTURE(StartUp, Headless/LoadingScene, false, nullptr)->Apply(Configure);
BENCHMARK_CAPTURE(StartUp, Headless/GameScene, false, "GameScene")->Apply(Configure);
BENCHMARK_CAPTURE(StartUp, Windowed/LoadingScene, true, nullptr)->Apply(Configure);
BENCHMARK_CAPTURE(StartUp, Windowed/GameScene, true, "GameScene")->Apply(Configure);

BENCHMARK_MAIN();
