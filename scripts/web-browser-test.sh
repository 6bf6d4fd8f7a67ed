#!/usr/bin/env bash
# The web build in a real browser (tests/web/browser_test.mjs): Debian's chromium, headless, on
# SwiftShader's WebGL 2, driven by playwright-core as a phone with touch. playwright-core comes
# from npm into ~/.cache/halohorns-web/playwright once (it drives the system's chromium and
# downloads no browser). Run scripts/web.sh first. Screenshots go to $1 (default
# build/web/browser-test).
set -euo pipefail
cd "$(dirname "$0")/.."

shots="${1:-build/web/browser-test}"
chromium="${HH_CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$chromium" ] || ! command -v npm >/dev/null; then
  echo "web browser test: skipped: chromium or npm is not installed (Debian's chromium and npm packages)"
  exit 0
fi

playwright="${XDG_CACHE_HOME:-$HOME/.cache}/halohorns-web/playwright"
version=1.66.1
if [ ! -f "$playwright/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$playwright/node_modules/playwright-core/package.json"; then
  echo "web browser test: installing playwright-core $version into $playwright"
  mkdir -p "$playwright"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$playwright" --no-audit --no-fund --silent \
    "playwright-core@$version"
fi

HH_PLAYWRIGHT="$playwright/node_modules/playwright-core" HH_CHROMIUM="$chromium" \
  node tests/web/browser_test.mjs build/web "$shots"
