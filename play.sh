#!/usr/bin/env bash
# Builds the game and starts it in a portrait window. Without a display it plays the first level
# headless and prints what happened. Extra arguments go to the game (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release

game=build/release/apps/battery-hole/battery-hole
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "play: no display found, running headless"
  exec "$game" --headless --frames 600 --fixed-dt 0.0166667
fi
exec "$game" "$@"
