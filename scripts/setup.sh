#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the windowed runs need.
# Only missing packages are installed, so a second run does nothing and prints nothing.
set -euo pipefail

packages=(
  cmake ninja-build ccache pkg-config g++
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth
  libstb-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libcli11-dev libfmt-dev fonts-dejavu-core fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
