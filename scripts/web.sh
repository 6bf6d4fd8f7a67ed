#!/usr/bin/env bash
# The WebAssembly build: builds Bullet, SQLite and stb with Debian's emscripten from Debian's
# source packages (scripts/web-deps.sh, cached in ~/.cache/halohorns-web), then the game into
# build/web: halohorns.js + halohorns.wasm (the design data embedded) and index.html.
#
#   bash scripts/web.sh              build
#   bash scripts/web.sh --serve      build, then serve build/web on http://localhost:8080
#                                    (PORT=... for another port)
#   node --no-experimental-fetch build/web/halohorns.js --headless ...   the headless game
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
for arg in "$@"; do
  case "$arg" in
    --serve) serve=true ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

export NODE_PATH=/usr/share/nodejs  # emscripten's own JavaScript tools need acorn from there
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
deps=$(bash scripts/web-deps.sh | tail -n1)

echo "== web: configure and build"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DHH_WERROR=ON -DHH_WEB_DEPS="$deps" >/dev/null
cmake --build build/web -j "${HH_WEB_JOBS:-4}" --target halohorns
ls -l build/web/halohorns.js build/web/halohorns.wasm | awk '{print "web: " $5 " bytes  " $9}'

if $serve; then
  port="${PORT:-8080}"
  echo "web: serving build/web on http://localhost:$port (Ctrl-C stops)"
  cd build/web && exec python3 -m http.server "$port" --bind 127.0.0.1
fi
