#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite under AddressSanitizer +
# UndefinedBehaviorSanitizer (a debug build with the sanitizers; the benchmarks are compiled
# too, so they never rot), then the unit tests again in the clang/libc++ build, then checks
# that seeded runs end in the same state in every build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== asan: configure and build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

echo "== asan: tests"
ctest --preset asan -j "$jobs"

# A seeded bot run of stage 1 must end in the same state in the sanitizer build and in the
# release build, and twice in a row: the game loop is deterministic.
# The same code with clang and libc++: a second compiler and standard library catch what one
# lets through (GoogleTest for it comes from scripts/setup.sh).
echo "== clang-libcxx: configure, build and unit tests"
cmake --preset clang-libcxx >/dev/null
cmake --build --preset clang-libcxx -j "$jobs"
ctest --preset clang-libcxx -j "$jobs" -L unit

echo "== determinism: the same seeded stage 1 in the asan and release builds"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target halohorns
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_stage_one() {
  rm -f "$scratch/save.db"*
  ASAN_OPTIONS=detect_leaks=0 "$1" --headless --autoplay --scene GameScene --stages 1 --seconds 120 --seed 7 \
    --save "$scratch/save.db" --quiet --print-state-hash | grep '^state-hash'
}
asan_hash=$(run_stage_one build/asan/app/halohorns)
asan_again=$(run_stage_one build/asan/app/halohorns)
release_hash=$(run_stage_one build/release/app/halohorns)
echo "asan: $asan_hash, again: $asan_again, release: $release_hash"
if [[ "$asan_hash" != "$asan_again" || "$asan_hash" != "$release_hash" ]]; then
  echo "determinism check failed: the runs ended in different states" >&2
  exit 1
fi

# The same for a seeded trade at the table, hashed at the table once the deal is done (15 s in):
# the thrown cards are rigid bodies, so this also pins the physics of the throws.
echo "== determinism: the same seeded trade in the asan and release builds"
run_trade() {
  rm -f "$scratch/save.db"*
  ASAN_OPTIONS=detect_leaks=0 "$1" --headless --autoplay --scene TradeScene --frames 900 --seed 7 \
    --save "$scratch/save.db" --quiet --print-state-hash | grep '^state-hash'
}
asan_trade=$(run_trade build/asan/app/halohorns)
asan_trade_again=$(run_trade build/asan/app/halohorns)
release_trade=$(run_trade build/release/app/halohorns)
echo "asan: $asan_trade, again: $asan_trade_again, release: $release_trade"
if [[ "$asan_trade" != "$asan_trade_again" || "$asan_trade" != "$release_trade" ]]; then
  echo "determinism check failed: the trades ended in different states" >&2
  exit 1
fi

# Three seeded stages end in the same state with g++/libstdc++ and with clang/libc++.
echo "== determinism: the same seeded 3 stages in the release and clang-libcxx builds"
cmake --build --preset clang-libcxx -j "$jobs" --target halohorns >/dev/null
run_three_stages() {
  rm -f "$scratch/save.db"*
  "$1" --headless --autoplay --scene GameScene --stages 3 --seed 7 --save "$scratch/save.db" --quiet \
    --print-state-hash | grep '^state-hash'
}
release_three=$(run_three_stages build/release/app/halohorns)
clang_three=$(run_three_stages build/clang-libcxx/app/halohorns)
echo "release: $release_three, clang-libcxx: $clang_three"
if [[ "$release_three" != "$clang_three" ]]; then
  echo "determinism check failed: the g++ and clang builds ended in different states" >&2
  exit 1
fi

# The WebAssembly build plays the same three stages and the same trade in node and must end in
# the same states.
echo "== web: the same seeded 3 stages and trade in the WebAssembly build, in node"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
  echo "web: skipped: emscripten or node is not installed (Debian's emscripten and nodejs packages)"
else
  HH_WEB_JOBS="$jobs" bash scripts/web.sh
  web_three=$(node --no-experimental-fetch build/web/halohorns.js --headless --autoplay --scene GameScene --stages 3 \
    --seed 7 --quiet --print-state-hash | grep '^state-hash')
  web_trade=$(node --no-experimental-fetch build/web/halohorns.js --headless --autoplay --scene TradeScene --frames 900 \
    --seed 7 --quiet --print-state-hash | grep '^state-hash')
  echo "release: $release_three, web: $web_three; the trade: release: $release_trade, web: $web_trade"
  if [[ "$release_three" != "$web_three" || "$release_trade" != "$web_trade" ]]; then
    echo "determinism check failed: the native and WebAssembly builds ended in different states" >&2
    exit 1
  fi
fi

# The web page in headless chromium as a phone: tap to run, steer stage 1 with a finger to its
# end panel, go on, reload, and find the next stage kept.
echo "== web: the page in a phone-sized headless browser"
if [[ -f build/web/halohorns.wasm ]]; then
  bash scripts/web-browser-test.sh build/web/browser-test
else
  echo "web browser test: skipped: no web build"
fi
