#!/usr/bin/env bash
# Builds the game and starts it in a portrait window. Without a display the autoplayer plays the
# first level headless and prints how it ended. Extra arguments go to the game (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release

game=build/release/apps/battery-hole/battery-hole
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "play: no display found, the autoplayer plays the first level headless"
  # A data folder of its own, so the demonstration neither starts from nor changes the player's
  # saved progress. The frame budget (about 17 minutes of game time) only stops a run that could
  # not end.
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  "$game" --headless --fixed-dt 0.0166667 --autoplay --autoplay-levels 1 --level 1 \
    --frames 60000 --data-dir "$data"
  exit
fi
exec "$game" "$@"
