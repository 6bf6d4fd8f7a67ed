#!/usr/bin/env bash
# Sets everything up, builds the release game and runs it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target halohorns
# Until the desktop window lands the game runs its loop headless.
exec ./build/release/app/halohorns --headless --seconds 10 --print-state-hash "$@"
