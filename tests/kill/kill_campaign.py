#!/usr/bin/env python3
"""Kill campaign: seeded bot runs are SIGKILLed at random moments (during the start-up, mid-run,
mid-panel, mid-save) and restarted on the same save. After every kill the save must pass SQLite's
integrity_check (on a copy, so the check itself changes nothing), open in the game's inspector
(--dump-save exits 0), never be moved aside or lose its WAL as foreign, and its progress must
never go back: neither the stage number nor any card count.

  tests/kill/kill_campaign.py --binary build/release/app/halohorns --kills 200
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

CARD_LISTS = ("CardDB", "cardDBs_Angel", "cardDBs_Devil", "OpponentCardDB")


def fail(message):
    raise SystemExit(f"kill campaign: {message}")


def integrity(save, scratch):
    """integrity_check of a copy of the save and its WAL."""
    copy = os.path.join(scratch, "check.db")
    for suffix in ("", "-wal"):
        if os.path.exists(copy + suffix):
            os.remove(copy + suffix)
        if os.path.exists(save + suffix):
            shutil.copyfile(save + suffix, copy + suffix)
    if not os.path.exists(copy):
        return "ok"  # killed before the file was made
    db = sqlite3.connect(copy)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        db.close()


def progress(binary, save):
    if not os.path.exists(save):
        return 0, {}
    out = subprocess.run([binary, "--dump-save", "--save", save], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"the save does not open cleanly:\n{out.stderr}")
    saved = json.loads(out.stdout)
    stage = saved.get("StageNum", {}).get("value", 0)
    counts = {k: [list(r.get("currentCardAmount", [])) for r in saved.get(k, {}).get("value", [])] for k in CARD_LISTS}
    return stage, counts


def check_not_less(before, after):
    for key, records in before.items():
        if key not in after or not after[key]:
            if records:
                fail(f"{key} disappeared")
            continue
        for i, (b, a) in enumerate(zip(records, after[key])):
            for level, (x, y) in enumerate(zip(b, a)):
                if y < x:
                    fail(f"{key}[{i}] level {level} fell from {x} to {y}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/app/halohorns")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=4.0, help="latest moment of a kill, in seconds")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="hh_kills_")
    save = os.path.join(folder, "save", "save.db")
    stage, counts = 0, {}
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        cmd = [args.binary, "--headless", "--autoplay", "--stages", "0", "--seconds", "100000",
               "--seed", str(args.seed + kill), "--save", save, "--quiet",
               "--ads-fill", "0.5", "--ads-viewer", "random", "--bot-ads", "random"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A tenth of the kills land in the first 0.2 s: the first start and its first saves.
        moment = rng.uniform(0.0, 0.2) if rng.random() < 0.1 else rng.uniform(0.2, args.longest)
        time.sleep(moment)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        verdict = integrity(save, folder)
        if verdict != "ok":
            fail(f"kill {kill} at {moment:.2f} s: integrity_check says {verdict}")
        aside = glob.glob(save + ".damaged-*") + glob.glob(save + "-wal.foreign-*")
        if aside:
            fail(f"kill {kill} at {moment:.2f} s: the save was moved aside: {aside}")
        new_stage, new_counts = progress(args.binary, save)
        if new_stage < stage:
            fail(f"kill {kill}: the stage went back from {stage} to {new_stage}")
        check_not_less(counts, new_counts)
        stage, counts = new_stage, new_counts
        if kill % 20 == 0:
            print(f"{kill} kills: stage {stage}, {time.monotonic() - started:.0f} s", flush=True)
    print(f"kill campaign: {args.kills} kills, integrity ok after every one, progress never went back; "
          f"reached stage {stage} in {time.monotonic() - started:.0f} s ({folder})")


if __name__ == "__main__":
    sys.exit(main())
