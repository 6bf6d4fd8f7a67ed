#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the windowed runs need.
# Only missing packages are installed, so a second run does nothing and prints nothing.
# GoogleTest for the clang-libcxx preset is built once into ~/.cache (scripts/gtest-libcxx.sh).
set -euo pipefail

packages=(
  cmake ninja-build ccache pkg-config g++
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth
  libstb-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libcli11-dev libfmt-dev fonts-dejavu-core fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
  # The clang-libcxx preset (GoogleTest is built for it from googletest's sources).
  clang libc++-dev libc++abi-dev googletest
  # The web build and its browser test (scripts/web.sh): emscripten, the tools that build
  # SQLite's single source file, and the browser.
  emscripten tcl make xz-utils dpkg-dev chromium ca-certificates
)
# node and npm may come from elsewhere than Debian (a newer release): any will do.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi

  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # The web build's packages are optional: where this Debian has none, the web checks in
  # scripts/test.sh say they were skipped.
  available=()
  for p in "${missing[@]}"; do
    if [[ "$p" == emscripten || "$p" == chromium ]] && ! apt-cache show "$p" >/dev/null 2>&1; then
      echo "setup: there is no Debian package '$p' here; the web checks that need it are skipped" >&2
      continue
    fi
    available+=("$p")
  done
  if [ ${#available[@]} -gt 0 ]; then
    echo "setup: installing ${available[*]}"
    $sudo apt-get install -y -qq --no-install-recommends "${available[@]}" >/dev/null
  fi
fi

# GoogleTest for libc++, into a cache outside the tree (only when missing).
bash "$(dirname "$0")/gtest-libcxx.sh"
