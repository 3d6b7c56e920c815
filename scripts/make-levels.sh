#!/usr/bin/env bash
# Makes every level that has a design (assets/levels/designs/*.design.json) again, after a change
# to a design, the level frame or a template the levels use. KORVANE_TOOL names the tool to run
# (default: the dev build's, then the release build's).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${KORVANE_TOOL:-}
if [[ -z "$tool" ]]; then
  for candidate in build/dev/apps/korvane-tool/korvane-tool build/release/apps/korvane-tool/korvane-tool; do
    if [[ -x "$candidate" ]]; then tool=$candidate; break; fi
  done
fi
if [[ -z "$tool" ]]; then
  echo "make-levels.sh: no korvane-tool built; run cmake --build --preset dev first" >&2
  exit 2
fi
for design in assets/levels/designs/*.design.json; do
  "$tool" make-level "$design"
done
