#!/usr/bin/env python3
"""Soak run: the bot plays many stages headless while the process is killed (SIGKILL) at random
moments and restarted from the same save. After every run the save must open and pass the
store's integrity check (--dump-save exits 0), the game must resume at the saved stage, the stage
number must never go backwards and no card count may ever decrease (there is no trade yet).

  tools/soak/soak.py --binary build/release/app/halohorns --stages 200 --kills 5
"""
import argparse
import json
import os
import random
import resource
import signal
import subprocess
import sys
import tempfile
import time

CARD_LISTS = ("CardDB", "cardDBs_Angel", "cardDBs_Devil")


def dump(binary, save):
    out = subprocess.run([binary, "--dump-save", "--save", save], capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"soak: the save does not open cleanly after a run:\n{out.stderr}")
    return json.loads(out.stdout)


def progress(saved):
    stage = saved.get("StageNum", {}).get("value", 0)
    counts = {}
    for key in CARD_LISTS:
        records = saved.get(key, {}).get("value", [])
        counts[key] = [list(r.get("currentCardAmount", [])) for r in records]
    return stage, counts


def check_not_less(before, after):
    for key in CARD_LISTS:
        for i, (b, a) in enumerate(zip(before[key], after[key])):
            for level, (x, y) in enumerate(zip(b, a)):
                if y < x:
                    raise SystemExit(f"soak: {key}[{i}] level {level} fell from {x} to {y}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/app/halohorns")
    parser.add_argument("--stages", type=int, default=200)
    parser.add_argument("--kills", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--save", default="")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="hh_soak_")
    save = args.save or os.path.join(folder, "save.db")
    stage, counts = 0, {k: [] for k in CARD_LISTS}
    kills_left = args.kills
    stuck_runs = []
    runs = 0
    started = time.monotonic()
    while stage < args.stages:
        runs += 1
        kill = kills_left > 0 and rng.random() < 0.5
        # A run that is not killed plays a batch of stage ends and exits on its own; the save is
        # never read while the game writes it.
        batch = "0" if kill else str(min(25, args.stages - stage))
        cmd = [args.binary, "--headless", "--autoplay", "--scene", "GameScene", "--stages", batch,
               "--seconds", str(120 * (int(batch) if batch != "0" else 1000)), "--seed", str(args.seed + runs), "--save", save, "--quiet",
               "--ads-fill", "0.5", "--ads-viewer", "random", "--bot-ads", "random"]
        log_path = os.path.join(folder, f"run{runs}.log")
        log = open(log_path, "w")
        proc = subprocess.Popen(cmd + ["--log-file", log_path], stdout=subprocess.DEVNULL, stderr=log)
        killed = False
        if kill:
            # Somewhere in the next few stages: mid-run, mid-panel or mid-save.
            time.sleep(rng.uniform(0.3, 5.0))
            proc.send_signal(signal.SIGKILL)
            killed = True
            kills_left -= 1
            proc.wait()
        elif proc.wait() != 0:
            raise SystemExit(f"soak: run {runs} exited with {proc.returncode}")
        log.close()
        with open(log_path, errors="replace") as f:
            first_start = None
            for line in f:
                if first_start is None and line.startswith("Bot: stage ") and " starts" in line:
                    first_start = int(line.split()[2])
                    # The game resumes at the saved stage (the screen counts from 1).
                    if first_start != stage + 1:
                        raise SystemExit(f"soak: run {runs} began at stage {first_start}, the save was at {stage + 1}")
                if "Bot: nothing to press" in line:
                    print(f"run {runs}: the bot got stuck: {line.strip()}", flush=True)
                    stuck_runs.append(runs)
                    break
        saved = dump(args.binary, save)
        new_stage, new_counts = progress(saved)
        if new_stage < stage:
            raise SystemExit(f"soak: the stage went back from {stage} to {new_stage}")
        check_not_less(counts, new_counts)
        print(f"run {runs}: {'killed' if killed else 'ended'} at stage {new_stage} "
              f"(cards {sum(sum(sum(r) for r in v) for v in new_counts.values())})", flush=True)
        stage, counts = new_stage, new_counts
    peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    if stuck_runs:
        print(f"soak: the bot got stuck in runs {stuck_runs}")
    print(f"soak: {stage} stages in {runs} runs, {time.monotonic() - started:.0f} s, "
          f"peak memory {peak_kb / 1024:.0f} MiB, save {save}")


if __name__ == "__main__":
    sys.exit(main())
