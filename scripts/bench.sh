#!/usr/bin/env bash
# Builds the release binaries and runs every benchmark, then prints one table: benchmark, what it
# measures, its target and the figure measured now.
#
#   every program in build/release/bench/   (one per bench/*.cpp: a new file joins by itself;
#                                           give it a line in DESCRIBED below for its text)
#   every script bench/*.sh                 (a script benchmark, e.g. a start-up timing: it gets
#                                           the release build folder as $1 and prints rows of
#                                           "name<TAB>what<TAB>target<TAB>figure")
#   the timed command-line runs below       (the 12-stage bot run: real-time factor, peak memory;
#                                           with perf, the main thread's shares)
#
# Usage: scripts/bench.sh [--no-build] [--quick] [--seeds "1 2 3"]
#   --no-build  use the release build as it is
#   --quick     shorter benchmark runs (noisier), one seed
# Timings on a shared machine are noisy: compare figures from the same run of this script.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
min_time=0.3
seeds="1 2 3"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-build) build=0 ;;
    --quick) min_time=0.05; seeds="1" ;;
    --seeds) seeds="$2"; shift ;;
    *) echo "usage: $0 [--no-build] [--quick] [--seeds \"1 2 3\"]" >&2; exit 2 ;;
  esac
  shift
done

if [[ $build == 1 ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-4}" >/dev/null
fi
bin=build/release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The Google Benchmark programs.
# A program that a script below runs (start-up needs one core and a display) is left to it.
scripted=" startup_bench "
for program in "$bin"/bench/*; do
  [[ -f $program && -x $program ]] || continue
  name=$(basename "$program")
  [[ $scripted == *" $name "* ]] && continue
  echo "running $name" >&2
  "$program" --benchmark_min_time="$min_time" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1 || echo "$name failed (see its output above)" >&2
done

# The script benchmarks.
for script in bench/*.sh; do
  [[ -f $script ]] || continue
  echo "running $script" >&2
  bash "$script" "$bin" >>"$out/scripts.tsv" || echo "$script failed" >&2
done

# The timed command-line runs and the table.
BIN="$bin" OUT="$out" SEEDS="$seeds" python3 - <<'PY'
import json, os, re, resource, shutil, statistics, subprocess, sys, tempfile, time

bin_dir, out, seeds = os.environ["BIN"], os.environ["OUT"], os.environ["SEEDS"].split()
game = os.path.join(bin_dir, "app", "halohorns")

# program -> (what it measures, target); a benchmark name prefix after a colon narrows a line.
DESCRIBED = {
    "run_speed_bench:BM_GameSceneStageWithBot": ("game scene, first stage, played by the bot: start tap to end panel", ">= 1000x real time"),
    "run_speed_bench:BM_GameSceneStageRunningStraight": ("the same stage, the character running straight (no bot)", "(for the bot's share)"),
    "ui_frame_bench:BM_UiFrame/300": ("a UI frame: scroll grid of 300 cards laid out", "< 0.3 ms"),
    "ui_frame_bench": ("a UI frame: scroll grid of N cards laid out", ""),
    "track_build_bench:BM_BuildTrackCold": ("the same with the caches cold, as after a stage's play (256 MiB written between rounds)", "(the game's case)"),
    "track_build_bench": ("building (build_ms) and freeing (free_ms) a track of N pieces of the shipped stages", "10,000 vs 1,000 pieces within 10x, freeing included"),
    "frame_bench": ("World::Frame with N behaviours (Update + FixedUpdate)", ""),
    "tween_bench": ("a frame of N track items' bob-and-spin looks", ""),
    "physics_bench": ("one physics step against the number of colliders", "about flat in N"),
    "save_store_bench": ("saves and start-up loads against whole-file JSON rewrites", ""),
    "card_art_bench": ("painting the card pictures", "whole set well under 1 s"),
    "shooter_bench": ("a shooter step; 10,000 shots fired and expired", ""),
    "collection_screens_bench": ("building the collection screens; a page turn", "build a few ms; page turn << 16 ms"),
}

def describe(program, bench):
    for key in (f"{program}:{bench}",):
        if key in DESCRIBED:
            return DESCRIBED[key]
    best = None
    for key, value in DESCRIBED.items():
        prog, _, prefix = key.partition(":")
        if prog == program and bench.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, value)
    return best[1] if best else ("(add a line to DESCRIBED in scripts/bench.sh)", "")

def number(v):
    if v != 0 and abs(v) < 1e-3:
        for scale, prefix in ((1e-3, "m"), (1e-6, "u"), (1e-9, "n")):
            if abs(v) >= scale:
                return f"{v / scale:.3g}{prefix}"
        return f"{v:.3g}"
    return f"{v:.3g}" if abs(v) < 1000 else f"{v:,.0f}"

rows = []
SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "aggregate_unit",
        "error_occurred", "error_message", "big_o", "rms", "label", "cpu_coefficient", "real_coefficient"}
for file in sorted(f for f in os.listdir(out) if f.endswith(".json")):
    program = file[:-5]
    try:
        data = json.load(open(os.path.join(out, file)))
    except ValueError:
        rows.append((program, "(no output: the program failed)", "", "failed"))
        continue
    for b in data.get("benchmarks", []):
        name = b["name"]
        what, target = describe(program, name)
        if b.get("error_occurred"):
            figure = "error: " + b.get("error_message", "")
        elif "big_o" in b:
            figure = f"fits {b['big_o']}"
        elif "real_time" not in b:
            continue  # the fit's error (rms)
        else:
            figure = f"{number(b['real_time'])} {b['time_unit']}"
            extra = [f"{k}={number(v)}" for k, v in b.items() if k not in SKIP and isinstance(v, (int, float))]
            if extra:
                figure += " (" + ", ".join(extra) + ")"
        rows.append((f"{program} {name}", what, target, figure))

# The 12-stage bot run on the command line: game-clock seconds (from the bot's closing line) per
# wall second, start-up included, and the peak resident memory; medians over the seeds.
def run(args):
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    return os.waitstatus_to_exitcode(status), time.monotonic() - start, usage.ru_maxrss / 1024.0

factors, peaks, failures = [], [], []
for seed in seeds:
    scratch = tempfile.mkdtemp()
    log = os.path.join(scratch, "log.txt")
    code, wall, peak = run([game, "--headless", "--autoplay", "--stages", "12", "--seed", seed, "--save",
                            os.path.join(scratch, "save.db"), "--quiet", "--log-file", log])
    text = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
    played = re.search(r"Bot: \d+ stages played in \d+ frames \(([0-9.]+) s on the game's clock\)", text)
    shutil.rmtree(scratch, ignore_errors=True)
    if code != 0 or not played:
        failures.append(f"seed {seed}: exit {code}")
        continue
    factors.append(float(played.group(1)) / wall)
    peaks.append(peak)
seeds_text = f"seeds {' '.join(seeds)}"
if factors:
    rows.append(("halohorns --headless --autoplay --stages 12", f"12 stages played by the bot, start-up included ({seeds_text}, median)",
                 ">= 1000x real time", f"{statistics.median(factors):.0f}x real time"))
    rows.append(("peak memory, 12-stage run", f"maximum resident set of that run ({seeds_text}, median)", "< 60 MiB",
                 f"{statistics.median(peaks):.1f} MiB"))
for failure in failures:
    rows.append(("halohorns --headless --autoplay --stages 12", "the bot run", "exit 0", "failed: " + failure))

# Where the main thread's time goes in that run (needs perf): the share of the main thread's
# samples with a part of the game on their call stack.
SHARES = [
    ("the bot", ("game::StageBot::", "game::CollectionTour::"), "(was 40 % measured this way; 47.5 % in the issue)"),
    ("tweens", ("engine::TweenSystem::",), "halved vs 13.9 %"),
    ("the run's progress bar", ("game::RunProgressBar::",), ""),
    ("UI events (pointer)", ("engine::EventSystem::",), ""),
    ("UI canvases (layout, draw lists)", ("engine::UISystem::",), ""),
    ("physics", ("engine::PhysicsSystem::",), ""),
]

def profile():
    if not shutil.which("perf"):
        return None
    scratch = tempfile.mkdtemp()
    data = os.path.join(scratch, "perf.data")
    try:
        subprocess.run(["perf", "record", "-q", "--call-graph", "dwarf,16384", "-F", "500", "-o", data, game,
                        "--headless", "--autoplay", "--stages", "12", "--seed", seeds[0], "--save",
                        os.path.join(scratch, "save.db"), "--quiet"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        script = subprocess.run(["perf", "script", "-i", data, "-F", "tid,ip,sym"], capture_output=True, text=True,
                                check=True).stdout
    except (subprocess.CalledProcessError, OSError):
        return None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    samples = {}
    for sample in script.split("\n\n"):
        lines = sample.strip().split("\n")
        if not lines[0].strip():
            continue
        samples.setdefault(lines[0].split()[0], []).append("\n".join(lines[1:]))
    if not samples:
        return None
    main = max(samples.values(), key=len)  # the thread with the most samples runs the loop
    return [(label, 100.0 * sum(any(m in s for m in marks) for s in main) / len(main), target)
            for label, marks, target in SHARES]

shares = profile()
for label, share, target in shares or []:
    rows.append((f"main thread: {label}", "share of the 12-stage bot run's main thread (perf samples)", target,
                 f"{share:.1f} %"))

script_rows = []
if os.path.exists(os.path.join(out, "scripts.tsv")):
    for line in open(os.path.join(out, "scripts.tsv")):
        parts = line.rstrip("\n").split("\t")
        if len(parts) == 4:
            script_rows.append(tuple(parts))
rows += script_rows
# Targets whose benchmark is a script (or a --stats run) not in bench/ yet: shown so the table
# lists every target; a script row of the same name replaces the line.
PENDING = [
    ("start-up (headless)", "launch to the first frame of the loading scene, headless, on 1 core (bench/startup.sh)", "< 100 ms"),
    ("first frame (windowed)", "launch to the first frame on the screen (bench/startup.sh, needs xvfb-run)", "< 0.5 s"),
    ("render submission", "median time to submit a frame of the game scene (--stats)", "< 3 ms"),
    ("whole frame p95", "95th percentile of the windowed game scene's frame time (--stats)", "< 16.7 ms"),
]
for name, what, target in PENDING:
    if not any(r[0] == name for r in script_rows):
        rows.append((name, what, target, "not measured here yet"))

print("| benchmark | what it measures | target | measured |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(c.replace("|", "/") for c in r) + " |")
PY
