#!/usr/bin/env bash
# Regenerates the look's gallery: builds look-gallery (the release preset, or PRESET=dev) and
# draws the look demo (assets/scenes/LookDemo.scene.json) through the OpenGL renderer on SDL's
# offscreen driver into docs/look/*.png (540x960, one picture per camera of the scene's "Views").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-release}"

./scripts/bootstrap.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target look-gallery
# The GL driver keeps allocations until the process ends, which a sanitizer build would report.
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ASAN_OPTIONS=detect_leaks=0 \
  "build/$preset/apps/look-gallery/look-gallery" docs/look
