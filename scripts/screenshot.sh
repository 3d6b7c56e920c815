#!/usr/bin/env bash
# Draws the README's picture of a level, docs/level.png: builds the game (the release preset, or
# PRESET=dev) and lets the autoplayer play the first level in a 540x960 window on SDL's offscreen
# driver (no display needed), in a data folder of its own, writing frame FRAME (default 1000:
# the hole among batteries, the first station ahead).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-release}"
frame="${FRAME:-1000}"

./scripts/bootstrap.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target battery-hole
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The GL driver keeps allocations until the process ends, which a sanitizer build would report.
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ASAN_OPTIONS=detect_leaks=0 \
  "build/$preset/apps/battery-hole/battery-hole" --level 1 --autoplay --fixed-dt 0.02 \
  --data-dir "$data" --frames "$frame" --screenshot docs/level.png
